#pragma once

// Only for tests linked with the screens' layer: the support library itself does not see it.
#include "screens/app/MDIForm1.h"

#include <QAction>
#include <QMdiArea>

inline MDIForm1 *mainWindow() { return MDIForm1::instance(); }

// The screen a menu item opens, as the operator's choice of it does.
inline QWidget *openFromMenu(const char *menuItem)
{
    mainWindow()->menuItem(QString::fromLatin1(menuItem))->trigger();
    return mainWindow()->activeScreen();
}

// The screen becomes the active child window, as a click on it makes it.
inline void activate(QWidget *screen) { mainWindow()->area()->setActiveSubWindow(mainWindow()->windowOf(screen)); }
