/*
 * Keeps one main window, made on first call to instance() and held by a QPointer. Because the
 * window deletes itself on close, the pointer then goes null and the next instance() makes a fresh
 * window. showChild reuses the sub-window that already wraps a screen or adds a new one, then
 * activates it. Each real change of active child goes through subWindowActivated, which calls the
 * screen's Form_Activate() slot when it has one and then emits screenActivated.
 */
#include "app/MDIForm1.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaMethod>

namespace {
QPointer<MDIForm1> theMainWindow;
}

MDIForm1 *MDIForm1::instance()
{
    if (!theMainWindow)
        theMainWindow = new MDIForm1;
    return theMainWindow;
}

MDIForm1 *MDIForm1::existing() { return theMainWindow; }

MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, &MDIForm1::subWindowActivated);
}

QMdiSubWindow *MDIForm1::windowOf(const QWidget *screen) const
{
    for (QMdiSubWindow *w : m_area->subWindowList())
        if (w->widget() == screen)
            return w;
    return nullptr;
}

QMdiSubWindow *MDIForm1::showChild(QWidget *screen)
{
    QMdiSubWindow *window = windowOf(screen);
    if (!window) {
        window = m_area->addSubWindow(screen);
        // The wrapper is destroyed when the user closes it, so windowOf no longer finds it and the
        // next showChild adds a fresh one.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(screen->windowTitle());
    }
    // The main window is shown on first use of a child, so a screen can be opened before the
    // window appears.
    if (!isVisible())
        show();
    screen->show();
    window->show();
    m_area->setActiveSubWindow(window);
    return window;
}

QWidget *MDIForm1::activeScreen() const
{
    QMdiSubWindow *w = m_area->activeSubWindow();
    return w ? w->widget() : nullptr;
}

void MDIForm1::subWindowActivated(QMdiSubWindow *window)
{
    // Null while a box or another program has the focus: not a change of child.
    if (!window || window == m_lastActive)
        return;
    m_lastActive = window;
    QWidget *screen = window->widget();
    if (!screen)
        return;
    // The slot is looked up by signature at run time, so screens need no common base class; a
    // screen without it is just skipped.
    const int slot = screen->metaObject()->indexOfMethod("Form_Activate()");
    if (slot >= 0)
        screen->metaObject()->method(slot).invoke(screen, Qt::DirectConnection);
    emit screenActivated(screen);
}
