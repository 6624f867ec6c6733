#include "app/ScreenOpeners.h"

#include "app/Form1.h"
#include "app/Form5.h"
#include "app/backup.h"
#include "app/dele.h"
#include "app/portt.h"
#include "app/MDIForm1.h"
#include "app/Screens.h"
#include "weighing/weightment.h"

#include <QHash>
#include <QMdiSubWindow>

namespace {
template <typename T>
void showChild()
{
    MDIForm1::instance()->showChild(Screens::get<T>());
}

QHash<QString, ScreenOpeners::Opener> &openers()
{
    static QHash<QString, ScreenOpeners::Opener> table{
        {QStringLiteral("weightment"), [] { weightment::showInMainWindow(); }},
        {QStringLiteral("Form1"),
         [] {
             if (QMdiSubWindow *window = MDIForm1::instance()->showChild(Screens::get<Form1>()))
                 window->showMaximized();
         }},
        {QStringLiteral("portt"), [] { portt::showInMainWindow(); }},
        {QStringLiteral("Form5"), [] { Form5::showInMainWindow(); }},
        {QStringLiteral("dele"), [] { dele::showInMainWindow(); }},
        {QStringLiteral("backup"), [] { backup::showInMainWindow(); }},
        // Screens still to come; each gets its opener here, e.g. showChild<cust_master>.
        // Masters: veh_type, rate_master, cust_master, Prod_list, royname, roycity, Form2, city, desti,
        // rptdtslip, Form7 .. Form12.
        // Ticket layouts: Form6, Form13.
        // Reports: rptcustwise, rptdtwise, rptslipwise, rpttruck, userrpt, userlog, materialreport, Form4,
        // rptloyaltyname, roysupply, Form3.
        // Bills and prepaid: billing, Form37, Form38, Form39, Form40.
    };
    return table;
}
}

namespace ScreenOpeners {

bool open(const QString &screenName)
{
    const Opener opener = openers().value(screenName);
    if (!opener)
        return false;
    opener();
    return true;
}

bool exists(const QString &screenName) { return bool(openers().value(screenName)); }

void replace(const QString &screenName, Opener opener)
{
    if (opener)
        openers().insert(screenName, std::move(opener));
    else
        openers().remove(screenName);
}
}
