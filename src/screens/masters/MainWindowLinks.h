#pragma once

#include <QString>
#include <optional>

class QWidget;

// What a master screen needs of the main window and of the weighing screen.
namespace MainWindowLinks {
// A master's Load: the weighing screen goes, and with it what was typed on it and not saved.
void closeWeighingScreen();
// A master's Unload: the weighing screen is loaded again (so its lists are read anew), or only
// repainted when it is still open; not while the main window closes all its screens.
void bringBackWeighingScreen();
// The present caption of a menu item of the main window, found by its object name; nothing while
// the main window has no such item.
std::optional<QString> menuCaption(const QString &menuItem);
// Shows a master as a maximised child window of the main window, or brings it to the front.
void showMaximised(QWidget *screen);
// Closes the screen as the close box of its window does.
void unload(QWidget *screen);
}
