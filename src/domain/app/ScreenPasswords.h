#pragma once

#include "platform/Result.h"

#include <QString>

// The three screen passwords of table `passwd`, kept as hashes of the password as typed.
namespace ScreenPasswords {

enum class Which { Unlock, Delete, ControlPanel };

// Whether the typed password matches; no row or a Null password never matches.
Result<bool> check(Which which, const QString &typed);
inline bool matches(Which which, const QString &typed) { return check(which, typed).valueOr(false); }

enum class Outcome { Changed, OldDoesNotMatch, NewEmpty };
// The old password must match; an empty new one is refused and nothing is written.
Result<Outcome> change(Which which, const QString &oldPassword, const QString &newPassword);
}
