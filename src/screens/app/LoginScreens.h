#pragma once

#include <QString>

class QWidget;

// The two login screens: the card login while the rfid setting is on, else the password login.
namespace LoginScreens {
// Shows the login screen that the setting asks for (the open one is brought to the front), with the
// words of an unattended weighing that stored nothing, if any.
QWidget *show(const QString &unsavedWords = {});
// Closes the card login, then the password login; one that is not open stays closed.
void closeAll();
}
