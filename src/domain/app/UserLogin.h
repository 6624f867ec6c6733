#pragma once

#include "platform/Result.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The rights of a user: a right counts only when it is stored as true.
struct UserRights
{
    bool allowrpt = false;
    bool allowdel = false;
    bool allowunlock = false;
    bool allowticketsett = false;
    bool allowmst = false;
    bool allowpwdchg = false;
    bool allowpanel = false;
    bool allowdisplaysett = false;
};

struct LoggedInUser
{
    QString name;
    UserRights rights;
};

// Who may log in, who is logged in, and the login log.
namespace UserLogin {
// Whether a user of that name (any capitals) has that login password. A user without a password
// (a card user) never matches. On a match, a hash with fewer rounds than a new one gets is replaced
// by a new hash of the same password.
Result<bool> passwordMatches(const QString &name, const QString &password);

// Whether the tag names a card user: a user without a password whose name is a stored tag.
Result<bool> isCardUser(const QString &tag);

// Marks the user as the one logged in and appends the login, with the name as typed, to the log.
// All or nothing.
Result<void> logIn(const QString &typedName, const QDateTime &at);

// The user marked logged in; the first one if a crash left several.
std::optional<LoggedInUser> loggedInUser();

// Whether the logged-in user may run a command that the right guards (nullptr: any logged-in user
// may), asked again each time the command runs; if not, a box says so (refusal, when given, in place
// of the station's own words). A failing read allows nothing.
bool allowedNow(bool UserRights::*right, const QString &refusal = {});

// Marks every user logged out and stamps the logout time on the latest login. Nothing is written
// when nobody is logged in; the value tells whether somebody was.
Result<bool> logOutEveryone(const QDateTime &at);
}
