#pragma once

#include "weighing/MenuRights.h"
#include "weighing/SettingsRow.h"

// The main-window menus that the station's switches (first `other` row) show or hide. A switch that
// acts both ways shows its menus when on and hides them otherwise; one that shows only leaves them
// alone when off.
namespace SwitchMenus {
// Royalty off hides the royalty report and the village/city master; a Null leaves them.
QList<MenuRights::MenuState> royalty(const SettingsRow &other);
// The optional items' menus, in the order the switches are applied.
QList<MenuRights::MenuState> optionalItems(const SettingsRow &other);
}
