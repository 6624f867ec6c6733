#include "screens/app/Logout.h"

#include "domain/app/UserLogin.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "screens/app/LoginScreens.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"

#include <QWidget>

namespace Logout {

bool run(Notice notice)
{
    // Never under the feet of a Save, Print or key of the weighing screen that waits in a box.
    auto *waiting = dynamic_cast<WaitingScreen *>(Screens::existing("weightment"));
    if (waiting && waiting->busy()) {
        waiting->logOutWhenCommandEnds(notice);
        return false;
    }
    bool wasLoggedIn = false;
    QString error;
    if (!UserLogin::logOutEveryone(Clock::instance().now(), &wasLoggedIn, &error)) {
        boxes().message(error, Dialogs::Icon::Critical);
        return false;
    }
    if (!wasLoggedIn)
        return false;
    if (QWidget *weighing = Screens::existing("weightment"))
        MDIForm1::closeScreen(weighing);
    if (MDIForm1 *main = MDIForm1::existing())
        main->applyRightsMenus();
    if (notice == Notice::Message)
        boxes().message(QStringLiteral("user logout successfully"), Dialogs::Icon::Information);
    LoginScreens::show();
    return true;
}
}
