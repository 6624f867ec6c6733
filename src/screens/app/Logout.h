#pragma once

#include <QString>

// Logging out from the weighing station: every user marked logged out and the logout time stamped
// on the latest login, every screen closed, the menus that rights open hidden, and the login
// screen that the rfid setting asks for shown. The main window stays open.
namespace Logout {
enum class Notice { Silent, Message };

// A screen whose commands may wait in a box: a logout asked for meanwhile waits for the command's end.
class WaitingScreen
{
public:
    virtual bool busy() const = 0;
    virtual void logOutWhenCommandEnds(Notice notice) = 0;

protected:
    ~WaitingScreen() = default;
};

// Does nothing when nobody is logged in; returns whether somebody was. While the weighing screen
// runs a command, or a screen waits for a box to be answered, it is carried out when that has
// ended (false now). `unsavedWords`, why the unattended weighing stored nothing, go to the login
// screen that follows.
bool run(Notice notice = Notice::Silent, const QString &unsavedWords = {});
}
