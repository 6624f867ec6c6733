#include "screens/app/LoginScreens.h"

#include "screens/app/Screens.h"
#include "screens/app/Startup.h"
#include "screens/app/login.h"
#include "screens/app/rfidlogin.h"

namespace LoginScreens {

QWidget *show()
{
    QWidget *screen = Startup::rfidLoginWanted() ? static_cast<QWidget *>(Screens::get<rfidlogin>())
                                                 : static_cast<QWidget *>(Screens::get<login>());
    screen->show();
    screen->raise();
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
