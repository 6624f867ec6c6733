/*
 * Constructs the widget and sets its object name and window title.
 */
#include "app/rfidlogin.h"

rfidlogin::rfidlogin(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rfidlogin"));
    setWindowTitle(QStringLiteral("LOGIN"));
}
