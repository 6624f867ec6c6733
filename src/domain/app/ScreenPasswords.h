#pragma once

#include <QString>

// The three screen passwords of table `passwd`, kept as hashes of the password as typed.
namespace ScreenPasswords {

enum class Which { Unlock, Delete, ControlPanel };

struct Check
{
    bool ok = false;   // the read worked
    QString error;
    bool matches = false;   // no row or a Null password never matches
};
Check check(Which which, const QString &typed);
inline bool matches(Which which, const QString &typed) { return check(which, typed).matches; }

enum class Outcome { Changed, OldDoesNotMatch, NewEmpty, Failed };
struct Change
{
    Outcome outcome = Outcome::Failed;
    QString error;
};
// The old password must match; an empty new one is refused and nothing is written.
Change change(Which which, const QString &oldPassword, const QString &newPassword);
}
