#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

// There is one instance of each screen: made on first use, found again while it lives.
namespace Screens {
QWidget *find(const char *className);
// Remembers the screen and guards its close (closeAfterWaits).
void remember(const char *className, QWidget *screen);
// A window is never closed under a handler of its own that waits in a box or another wait of the
// station's: a close asked meanwhile is carried out once the wait has ended and the handler returned.
void closeAfterWaits(QWidget *window);
// The screen of that class while it lives, for those that open screens by name and do not include them.
QWidget *existing(const char *className);

template <typename T>
T *existing()
{
    return qobject_cast<T *>(find(T::staticMetaObject.className()));
}

template <typename T>
T *get()
{
    if (T *screen = existing<T>())
        return screen;
    T *screen = new T;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    remember(T::staticMetaObject.className(), screen);
    return screen;
}
}
