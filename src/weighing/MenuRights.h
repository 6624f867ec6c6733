#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

// The main-window menus that follow the logged-in user's rights and the station's switches.
namespace MenuRights {

struct MenuState
{
    QString menu;
    bool visible = false;
};

struct LoggedInUser
{
    QString name;
    QVariantMap row;   // the whole `use` row; rights are read from it
};

struct Loaded
{
    bool ok = false;
    QString error;
    std::optional<LoggedInUser> user;   // none: nobody is logged in
};
// The first `use` row whose stat is true.
Loaded loggedInUser();

// Each right's menus shown or hidden; with nobody logged in all of them are hidden.
QList<MenuState> byRights(const std::optional<LoggedInUser> &user);
}
