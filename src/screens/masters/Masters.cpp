/*
 * Maps main-window menu items to master screens and opens each screen at most once at a time. open
 * looks the screen up by name in Screens. Only when no screen is found does it build one, mark it
 * for deletion on close, register it and run its Form_Load. Either way the screen is then shown
 * maximised. The list masters are found through ListMasterKind; the others are matched by fixed
 * item names.
 */
#include "screens/masters/Masters.h"

#include "domain/masters/ListMasterKind.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/cust_master.h"
#include "screens/masters/list_master.h"
#include "screens/masters/rate_master.h"
#include "screens/masters/royname.h"
#include "screens/masters/rptdtslip.h"

#include <QMetaMethod>
#include <functional>

namespace {

void runLoad(QWidget *screen)
{
    // The slot is looked up by its signature string. A screen whose class declares no Form_Load()
    // slot is only registered and shown. DirectConnection runs the slot at once, before the screen
    // is shown.
    const int load = screen->metaObject()->indexOfMethod("Form_Load()");
    if (load >= 0)
        screen->metaObject()->method(load).invoke(screen, Qt::DirectConnection);
}

QWidget *open(const QString &screenName, const std::function<QWidget *()> &make)
{
    // The screen name is converted to Latin-1 because the Screens registry takes a char string.
    QWidget *screen = Screens::find(screenName.toLatin1().constData());
    if (!screen) {
        screen = make();
        // Once closed, the screen is deleted, so the next open from the menu builds and loads a
        // fresh one.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        Screens::remember(screenName.toLatin1().constData(), screen);
        runLoad(screen);
    }
    MainWindowLinks::showMaximised(screen);
    return screen;
}
}

namespace Masters {

QWidget *openFromMenu(const QString &menuItem)
{
    // The list-master kinds are checked first, so an item that ListMasterKind knows is never
    // matched against the fixed names below.
    if (const ListMasterKind *kind = ListMasterKind::byMenuItem(menuItem))
        return open(kind->screen, [kind] { return new list_master(*kind); });
    if (menuItem == QLatin1String("Customer"))
        return open(QStringLiteral("cust_master"), [] { return new cust_master; });
    if (menuItem == QLatin1String("rname"))
        return open(QStringLiteral("royname"), [] { return new royname; });
    if (menuItem == QLatin1String("vhmst"))
        return open(QStringLiteral("rate_master"), [] { return new rate_master; });
    if (menuItem == QLatin1String("rfid"))
        return open(QStringLiteral("rptdtslip"), [] { return new rptdtslip; });
    // No screen is opened or shown for an unknown item.
    return nullptr;
}
}
