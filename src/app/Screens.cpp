/*
 * Maps class names to guarded widget pointers; an unknown name or destroyed widget reads back
 * null.
 */
#include "app/Screens.h"

namespace {
QHash<QByteArray, QPointer<QWidget>> &registry()
{
    static QHash<QByteArray, QPointer<QWidget>> screens;
    return screens;
}
}

namespace Screens {
QWidget *find(const char *className) { return registry().value(QByteArray(className)); }

void remember(const char *className, QWidget *screen) { registry().insert(QByteArray(className), screen); }
}
