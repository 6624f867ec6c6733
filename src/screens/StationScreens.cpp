// Every screen of the station by its name: the one file that knows them all, so that the screens
// open each other through ScreenOpeners and never include each other.
#include "screens/accounts/Form37.h"
#include "screens/accounts/Form40.h"
#include "screens/accounts/PrepaidReportScreen.h"
#include "screens/app/Form1.h"
#include "screens/app/Form5.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"
#include "screens/app/backup.h"
#include "screens/app/dele.h"
#include "screens/app/portt.h"
#include "screens/bills/billing.h"
#include "screens/masters/Masters.h"
#include "screens/reports/Form3.h"
#include "screens/reports/Form4.h"
#include "screens/reports/materialreport.h"
#include "screens/reports/roysupply.h"
#include "screens/reports/rptcustwise.h"
#include "screens/reports/rptdtwise.h"
#include "screens/reports/rptloyaltyname.h"
#include "screens/reports/rptslipwise.h"
#include "screens/reports/rpttruck.h"
#include "screens/reports/userlog.h"
#include "screens/reports/userrpt.h"
#include "screens/ticket/TicketDesigner.h"
#include "screens/weighing/weightment.h"

#include <QMdiSubWindow>

namespace ScreenOpeners {

// Builds a fresh table on each call, keyed by name. Each value is a lambda that captures nothing
// and shows its screen when called. Several keys reach one screen with different arguments. The
// four password frames all call weightment::showPasswordFrame. Form38 and Form39 both open
// PrepaidReportScreen, with Recharges or Usage. The masters call Masters::openFromMenu with a menu
// item name that need not match the key; for example, veh_type opens through vehtyp.
QHash<QString, Opener> stationOpeners()
{
    using Frame = weightment::PasswordFrame;
    // Each entry only names a function to call, so no screen is built until its opener runs.
    // Adding a screen takes its header above and one entry here.
    return {
        {QStringLiteral("weightment"), [] { weightment::showInMainWindow(); }},
        // The password frames that the main window's menus show on the weighing screen.
        {QStringLiteral("weightment.Frame3"), [] { weightment::showPasswordFrame(Frame::ChangeUnlock); }},
        {QStringLiteral("weightment.Frame4"), [] { weightment::showPasswordFrame(Frame::ChangeDelete); }},
        {QStringLiteral("weightment.Frame5"), [] { weightment::showPasswordFrame(Frame::ControlPanel); }},
        {QStringLiteral("weightment.Frame6"), [] { weightment::showPasswordFrame(Frame::ChangeControlPanel); }},
        {QStringLiteral("Form1"),
         [] {
             // Form1 goes through MDIForm1 directly: Screens::get hands over the screen, showChild
             // puts it in a child window, and the window is maximised only when one comes back.
             if (QMdiSubWindow *window = MDIForm1::instance()->showChild(Screens::get<Form1>()))
                 window->showMaximized();
         }},
        {QStringLiteral("portt"), [] { portt::showInMainWindow(); }},
        // Only after the control-panel password has been given: it is the panel's authority.
        {QStringLiteral("portt.password"), [] { portt::showThroughPassword(); }},
        {QStringLiteral("Form5"), [] { Form5::showInMainWindow(); }},
        {QStringLiteral("dele"), [] { dele::showInMainWindow(); }},
        {QStringLiteral("backup"), [] { backup::showInMainWindow(); }},
        // Prepaid accounts.
        {QStringLiteral("Form37"), [] { Form37::showInMainWindow(); }},
        {QStringLiteral("Form38"), [] { PrepaidReportScreen::showInMainWindow(PrepaidReportScreen::Kind::Recharges); }},
        {QStringLiteral("Form39"), [] { PrepaidReportScreen::showInMainWindow(PrepaidReportScreen::Kind::Usage); }},
        {QStringLiteral("Form40"), [] { Form40::showInMainWindow(); }},
        // Party bills.
        {QStringLiteral("billing"), [] { billing::showInMainWindow(); }},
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
        // Reports.
        {QStringLiteral("rptcustwise"), [] { rptcustwise::showInMainWindow(); }},
        {QStringLiteral("rptdtwise"), [] { rptdtwise::showInMainWindow(); }},
        {QStringLiteral("userrpt"), [] { userrpt::showInMainWindow(); }},
        {QStringLiteral("userlog"), [] { userlog::showInMainWindow(); }},
        {QStringLiteral("Form4"), [] { Form4::showInMainWindow(); }},
        {QStringLiteral("rptslipwise"), [] { rptslipwise::showInMainWindow(); }},
        {QStringLiteral("rpttruck"), [] { rpttruck::showInMainWindow(); }},
        {QStringLiteral("rptloyaltyname"), [] { rptloyaltyname::showInMainWindow(); }},
        {QStringLiteral("roysupply"), [] { roysupply::showInMainWindow(); }},
        {QStringLiteral("materialreport"), [] { materialreport::showInMainWindow(); }},
        {QStringLiteral("Form3"), [] { Form3::showInMainWindow(); }},
    };
}
}
