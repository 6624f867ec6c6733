/*
 * Chooses the card or the password login by Startup::rfidLoginWanted, and closes whichever one
 * exists.
 */
#include "screens/app/LoginScreens.h"

#include "screens/app/Screens.h"
#include "screens/app/Startup.h"
#include "screens/app/login.h"
#include "screens/app/rfidlogin.h"

namespace LoginScreens {

QWidget *show(const QString &unsavedWords)
{
    // Both screens derive from LoginWindow, so either one is shown through the same calls.
    LoginWindow *screen = Startup::rfidLoginWanted() ? static_cast<LoginWindow *>(Screens::get<rfidlogin>())
                                                     : static_cast<LoginWindow *>(Screens::get<login>());
    screen->showUnsavedWords(unsavedWords);
    screen->show();
    screen->raise();
    // Raising and activating also bring an already open screen to the front with focus.
    screen->activateWindow();
    return screen;
}

void closeAll()
{
    if (rfidlogin *card = Screens::existing<rfidlogin>())
        card->close();
    if (login *password = Screens::existing<login>())
        password->close();
}
}
