#pragma once

#include "platform/LockableComboBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

// A control of a screen by its name; the test program ends when there is none.
template <typename T>
T *control(QWidget *screen, const QString &name)
{
    T *found = screen->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

template <typename T>
T *control(QWidget *screen, const char *name)
{
    return control<T>(screen, QString::fromLatin1(name));
}

inline QLineEdit *box(QWidget *screen, const QString &name) { return control<QLineEdit>(screen, name); }
inline QLineEdit *box(QWidget *screen, const char *name) { return control<QLineEdit>(screen, name); }

// A click of the operator on a button (or check box, or option button) of the screen.
inline void click(QWidget *screen, const QString &button) { control<QAbstractButton>(screen, button)->click(); }
inline void click(QWidget *screen, const char *button) { control<QAbstractButton>(screen, button)->click(); }

// One beat of the screen's timer, as the toolkit's timer gives it.
inline void tick(QObject *screen) { QVERIFY(QMetaObject::invokeMethod(screen, "Timer1_Timer")); }

// An entry picked from the list, as a click or the arrow keys do.
inline void pick(QComboBox *list, const QString &entry)
{
    const int index = list->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

inline QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// What a grid shows in one column, top to bottom; a cell without an item shows nothing.
inline QStringList columnOf(const QTableWidget *grid, int col = 0)
{
    QStringList values;
    for (int r = 0; r < grid->rowCount(); ++r)
        values << (grid->item(r, col) ? grid->item(r, col)->text() : QString());
    return values;
}

// A box that cannot be typed into: a read-only text box or a locked list.
inline bool locked(QWidget *w)
{
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->isReadOnly();
    return static_cast<LockableComboBox *>(w)->isLocked();
}

inline QStringList lockedNames(const QList<QWidget *> &controls)
{
    QStringList names;
    for (QWidget *w : controls)
        if (locked(w))
            names << w->objectName();
    return names;
}
