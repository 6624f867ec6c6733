#pragma once

#include <QPushButton>
#include <QWidget>

// A control of a screen by its name; the test program ends when there is none.
template <typename T>
T *control(QWidget *screen, const char *name)
{
    T *found = screen->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// A click of the operator on a button of the screen.
inline void click(QWidget *screen, const char *button) { control<QPushButton>(screen, button)->click(); }
