#pragma once

#include <QString>

class QWidget;

// Opening the masters from the main window's "&Master A/c" menu.
namespace Masters {
// Shows the master of a menu item, by the item's object name ("transmst", "sm", "dm", "rcity",
// "prdmst", "vehtyp", "fd1" to "fd6", "vhmst", "Customer", "rname", "rfid"): a master that is open
// comes to the front; a new one is loaded (all but the RFID tag master close the weighing screen)
// and shown maximised. Unknown names give nullptr.
QWidget *openFromMenu(const QString &menuItem);
}
