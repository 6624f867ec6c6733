#include "screens/app/Logout.h"

#include "domain/app/UserLogin.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "screens/app/LoginScreens.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"

#include <QApplication>
#include <QWidget>

namespace Logout {

namespace {
void closeEveryScreen()
{
    MDIForm1 *main = MDIForm1::existing();
    // A weighing screen outside the main window closes on its own.
    if (QWidget *weighing = Screens::existing("weightment"); weighing && !(main && main->windowOf(weighing)))
        weighing->close();
    if (main)
        main->closeAllScreens();
}
}

bool run(Notice notice, const QString &unsavedWords)
{
    // Never under the feet of a Save, Print or key of the weighing screen that waits in a box.
    auto *waiting = dynamic_cast<WaitingScreen *>(Screens::existing("weightment"));
    if (waiting && waiting->busy()) {
        waiting->logOutWhenCommandEnds(notice);
        return false;
    }
    // Nor under any other screen's handler that waits for its box to be answered (or the modem).
    if (Dialogs::waiting()) {
        Dialogs::afterWaiting(qApp, [notice, unsavedWords] { run(notice, unsavedWords); });
        return false;
    }
    const Result<bool> wasLoggedIn = UserLogin::logOutEveryone(Clock::instance().now());
    if (!wasLoggedIn.ok()) {
        boxes().message(wasLoggedIn.error(), Dialogs::Icon::Critical);
        return false;
    }
    if (!wasLoggedIn.value())
        return false;
    // No screen outlives the login it was opened under.
    closeEveryScreen();
    if (MDIForm1 *main = MDIForm1::existing())
        main->applyRightsMenus();
    if (notice == Notice::Message)
        boxes().message(QStringLiteral("user logout successfully"), Dialogs::Icon::Information);
    LoginScreens::show(unsavedWords);
    return true;
}
}
