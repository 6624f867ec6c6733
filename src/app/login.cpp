/*
 * Constructs the widget and sets its object name and window title.
 */
#include "app/login.h"

login::login(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("login"));
    setWindowTitle(QStringLiteral("LOGIN"));
}
