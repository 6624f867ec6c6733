#pragma once

#include "domain/app/UserLogin.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// A menu of the main window to show or hide.
struct MenuVisibility
{
    QString menu;
    bool visible = false;

    bool operator==(const MenuVisibility &) const = default;
};

// The settings switches that decide menus of the main window (first row of the settings).
struct MenuSwitches
{
    bool royaltyOff = false;   // only a stored false hides the royalty menus; Null leaves them
    bool transport = false;
    bool source = false;
    bool destination = false;
    bool rfid = false;
    std::array<bool, 6> userFields{};
    bool usecredit = false;
    bool chdb = false;
    bool vehtyp = false;

    static MenuSwitches stored();
};

// Which menus the logged-in user's rights and the settings show or hide. A menu left out of a list
// keeps what it shows: some switches only ever show their menus, the royalty switch only hides.
namespace MenuRules {
// Nobody logged in hides every menu that a right opens. The transporter report needs its switch
// besides the report right, in both lists.
QList<MenuVisibility> forUser(const std::optional<UserRights> &rights, const MenuSwitches &switches);
QList<MenuVisibility> forSwitches(const MenuSwitches &switches, const std::optional<UserRights> &rights);
}
