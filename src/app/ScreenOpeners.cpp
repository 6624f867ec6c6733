/*
 * Maps screen names to openers in one table, built on the first call. open, exists and replace all
 * reach that same table through openers(). A replace therefore changes what every later open does
 * for the rest of the process. An unknown name, or one whose opener was removed, makes open return
 * false and run nothing.
 */
#include "app/ScreenOpeners.h"

#include "app/Form1.h"
#include "app/Form5.h"
#include "app/backup.h"
#include "app/dele.h"
#include "app/portt.h"
#include "masters/Masters.h"
#include "screens/ticket/TicketDesigner.h"
#include "app/MDIForm1.h"
#include "app/Screens.h"
#include "weighing/weightment.h"

#include <QHash>
#include <QMdiSubWindow>

namespace {
QHash<QString, ScreenOpeners::Opener> &openers()
{
    // A function-local static: built once, on first use, then changed only by replace.
    static QHash<QString, ScreenOpeners::Opener> table{
        {QStringLiteral("weightment"), [] { weightment::showInMainWindow(); }},
        {QStringLiteral("Form1"),
         [] {
             // Form1 is maximized each time it is opened, even when its window already existed.
             if (QMdiSubWindow *window = MDIForm1::instance()->showChild(Screens::get<Form1>()))
                 window->showMaximized();
         }},
        {QStringLiteral("portt"), [] { portt::showInMainWindow(); }},
        {QStringLiteral("Form5"), [] { Form5::showInMainWindow(); }},
        {QStringLiteral("dele"), [] { dele::showInMainWindow(); }},
        {QStringLiteral("backup"), [] { backup::showInMainWindow(); }},
        // Masters, found by the menu item that opens each.
        {QStringLiteral("veh_type"), [] { Masters::openFromMenu(QStringLiteral("vehtyp")); }},
        {QStringLiteral("rate_master"), [] { Masters::openFromMenu(QStringLiteral("vhmst")); }},
        {QStringLiteral("cust_master"), [] { Masters::openFromMenu(QStringLiteral("Customer")); }},
        {QStringLiteral("Prod_list"), [] { Masters::openFromMenu(QStringLiteral("prdmst")); }},
        {QStringLiteral("royname"), [] { Masters::openFromMenu(QStringLiteral("rname")); }},
        {QStringLiteral("roycity"), [] { Masters::openFromMenu(QStringLiteral("rcity")); }},
        {QStringLiteral("Form2"), [] { Masters::openFromMenu(QStringLiteral("transmst")); }},
        {QStringLiteral("city"), [] { Masters::openFromMenu(QStringLiteral("sm")); }},
        {QStringLiteral("desti"), [] { Masters::openFromMenu(QStringLiteral("dm")); }},
        {QStringLiteral("rptdtslip"), [] { Masters::openFromMenu(QStringLiteral("rfid")); }},
        {QStringLiteral("Form7"), [] { Masters::openFromMenu(QStringLiteral("fd1")); }},
        {QStringLiteral("Form8"), [] { Masters::openFromMenu(QStringLiteral("fd2")); }},
        {QStringLiteral("Form9"), [] { Masters::openFromMenu(QStringLiteral("fd3")); }},
        {QStringLiteral("Form10"), [] { Masters::openFromMenu(QStringLiteral("fd4")); }},
        {QStringLiteral("Form11"), [] { Masters::openFromMenu(QStringLiteral("fd5")); }},
        {QStringLiteral("Form12"), [] { Masters::openFromMenu(QStringLiteral("fd6")); }},
        // Ticket layouts.
        {QStringLiteral("Form6"), [] { Form6::showInMainWindow(); }},
        {QStringLiteral("Form13"), [] { Form13::showInMainWindow(); }},
        // Screens still to come; each gets its opener here.
        // Reports: rptcustwise, rptdtwise, rptslipwise, rpttruck, userrpt, userlog, materialreport, Form4,
        // rptloyaltyname, roysupply, Form3.
        // Bills and prepaid: billing, Form37, Form38, Form39, Form40.
    };
    // Returned by reference, so insertions and removals in replace last.
    return table;
}
}

namespace ScreenOpeners {

bool open(const QString &screenName)
{
    // For a name not in the table, value() returns an empty std::function, which converts to
    // false.
    const Opener opener = openers().value(screenName);
    if (!opener)
        return false;
    opener();
    return true;
}

// Tests the table only; the opener is not run.
bool exists(const QString &screenName) { return bool(openers().value(screenName)); }

void replace(const QString &screenName, Opener opener)
{
    // An empty opener removes the entry, so both open and exists then report the name as missing.
    if (opener)
        openers().insert(screenName, std::move(opener));
    else
        openers().remove(screenName);
}
}
