/*
 * The panel password stands in for the panel right. allowsQuietlyNow reads the logged-in user's
 * right directly instead of asking allowedNow.
 */
#include "domain/app/PanelAuthority.h"

#include "domain/app/UserLogin.h"

bool PanelAuthority::allowsNow() const { return m_password || UserLogin::allowedNow(&UserRights::allowpanel); }

bool PanelAuthority::allowsQuietlyNow() const
{
    if (m_password)
        return true;
    const std::optional<LoggedInUser> user = UserLogin::loggedInUser();
    return user && user->rights.allowpanel;
}
