/*
 * Forces typed text to capitals through an event filter that is parented to the screen and deleted
 * with it. Any key press whose text changes under toUpper is swallowed and sent again to the same
 * control as a new press carrying the capitals. Key presses that need no change pass straight
 * through.
 */
#include "screens/masters/UpperCaseKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

void UpperCaseKeys::install(QWidget *screen)
{
    auto *filter = new UpperCaseKeys(screen);
    screen->installEventFilter(filter);
    // findChildren searches recursively, so nested controls are watched too; controls created
    // later are not.
    for (QWidget *control : screen->findChildren<QWidget *>())
        control->installEventFilter(filter);
}

bool UpperCaseKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString upper = key->text().toUpper();
    // Keys without text, or whose text is already upper case (for example digits, arrows or "A"),
    // pass untouched. Typing "a" becomes a resent "A".
    if (upper == key->text())
        return false;
    // The same key, carrying the capital; it passes this filter unchanged.
    QKeyEvent capital(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(), ushort(key->count()));
    QCoreApplication::sendEvent(watched, &capital);
    // The original event takes the accepted state of the resent one, so propagation to parent
    // widgets follows the control's real answer.
    key->setAccepted(capital.isAccepted());
    return true;
}
