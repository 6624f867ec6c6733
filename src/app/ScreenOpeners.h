#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Opens a screen by its name as a child of the main window (or brings it to the front).
// The one place where the menus and the login screens find the screens they open.
namespace ScreenOpeners {
using Opener = std::function<void()>;

// False when the station has no such screen yet.
bool open(const QString &screenName);
bool exists(const QString &screenName);
// Every screen the station can open this way, by name.
QStringList names();
// Puts an opener in place of the one the station has (empty: none), e.g. a stand-in in tests.
void replace(const QString &screenName, Opener opener);
}
