/*
 * Lets reports through only for a logged-in user with the report right; otherwise shows an
 * exclamation box and returns false.
 */
#include "domain/reports/ReportAccess.h"

#include "domain/app/UserLogin.h"
#include "platform/Dialogs.h"

namespace ReportAccess {

bool allowed()
{
    const std::optional<LoggedInUser> user = UserLogin::loggedInUser();
    if (user && user->rights.allowrpt)
        return true;
    boxes().message(QStringLiteral("Reports are for a logged-in user with the report right."), Dialogs::Icon::Exclamation);
    return false;
}
}
