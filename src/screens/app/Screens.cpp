#include "screens/app/Screens.h"

namespace {
QHash<QByteArray, QPointer<QWidget>> &registry()
{
    static QHash<QByteArray, QPointer<QWidget>> screens;
    return screens;
}
}

namespace Screens {
QWidget *find(const char *className) { return registry().value(QByteArray(className)); }

QWidget *existing(const char *className)
{
    QWidget *screen = find(className);
    return screen && screen->inherits(className) ? screen : nullptr;
}

void remember(const char *className, QWidget *screen) { registry().insert(QByteArray(className), screen); }
}
