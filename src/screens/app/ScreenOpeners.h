#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// Opens a screen by its name as a child of the main window (or brings it to the front).
// The one place where the menus and the screens find the screens they open, so that no screen
// includes another one's header. A name "screen.Frame" opens the screen with that frame shown;
// "portt.password" opens the control panel with the control-panel password as its authority.
namespace ScreenOpeners {
using Opener = std::function<void()>;

// False when the station has no such screen yet.
bool open(const QString &screenName);
bool exists(const QString &screenName);
// Every screen the station can open this way, by name.
QStringList names();
// Puts an opener in place of the one the station has (empty: none), e.g. a stand-in in tests.
void replace(const QString &screenName, Opener opener);

// The station's openers, made where every screen is known (screens/StationScreens.cpp).
QHash<QString, Opener> stationOpeners();
}
