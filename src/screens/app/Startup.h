#pragma once

class QWidget;

// Program start: one instance only, the one database connection, the check of the whole database
// (a damaged one ends the program), the leftovers of interrupted writes removed, then the login
// screen that the RFID setting asks for.
namespace Startup {
enum class Outcome { Running, Ended };
Outcome Main();
// The login screen that start-up showed (for the program's own use and for tests).
QWidget *shownLogin();
// Whether the rfid switch of the settings asks for the card login.
bool rfidLoginWanted();
}
