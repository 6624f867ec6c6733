/*
 * Tests the main MDI window of the weighing program with Qt Test. The tests cover the menu tree
 * under its bar, which menus the logged-in user's rights and the settings row of table other make
 * visible, the captions set from field names, and what closing, logging out and triggering items
 * do while nobody is logged in. Most slots build a TestStation, write settings with WB_SQL and log
 * a user in through logInUserWithout. They then call applyRightsMenus and/or applySettingsMenus
 * themselves before reading visibility through shows and shown. cleanup deletes every window, so
 * each slot starts from a new main window.
 */
#include "db/Sql.h"
#include "screens/app/Form1.h"
#include "screens/app/Logout.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/dele.h"
#include "screens/app/login.h"
#include "screens/app/portt.h"
#include "screens/app/rfidlogin.h"
#include "screens/masters/Masters.h"
#include "screens/weighing/weightment.h"
#include "support/Clerk.h"
#include "support/MainWindow.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// The menus that a right can hide. A user with every right should see all of them, and
// rightsShowTheirMenus removes from this list the ones the withheld right guards. The order
// matters because shown keeps its input order and QCOMPARE compares lists element by element.
const QStringList rightsMenus{"Report",  "RTR",   "tranrpt",  "delop",      "pts",  "preticket",
                              "Mastrpt", "cpass", "cdelpass", "cpanlepass", "cpan", "color"};

// What the operator sees: the item, and the menu of the bar it is under.
bool shows(const QString &name)
{
    // An item counts as shown only when it exists, is visible and, if it sits inside a menu, that
    // menu's own action is visible too. A hidden parent menu therefore hides every item in it even
    // when the item itself is still marked visible.
    QAction *item = mainWindow()->menuItem(name);
    if (!item || !item->isVisible())
        return false;
    // A top-level menu action has its own QMenu as parent, so menuAction() == item lets it pass on
    // its own visibility. A parent that is not a menu makes the cast null, and then the item alone
    // decides.
    auto *menu = qobject_cast<QMenu *>(item->parent());
    return !menu || menu->menuAction() == item || menu->menuAction()->isVisible();
}

// Filters names down to those shows accepts, in input order. Comparing the result with the input
// checks that all are visible, and comparing it with an empty list checks that none are.
QStringList shown(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names) {
        if (shows(name))
            result << name;
    }
    return result;
}

// A user with every right but those named, logged in now.
void logInUserWithout(const QStringList &withoutRights, const QVariant &withoutValue = 0)
{
    // All eight rights are granted with 1 first, and then each withheld right is appended with
    // withoutValue. The withheld pairs therefore follow the granted ones in the list handed to
    // logInClerk. withoutValue may be 0 or a null QVariant, as the "report Null" row uses.
    QList<QPair<QString, QVariant>> rights;
    for (const char *right : {"allowrpt", "allowdel", "allowunlock", "allowticketsett", "allowmst", "allowpwdchg",
                              "allowpanel", "allowdisplaysett"})
        rights.append({QString::fromLatin1(right), 1});
    for (const QString &right : withoutRights)
        rights.append({right, withoutValue});
    logInClerk(rights);
}

// Ordering by ID descending puts the newest userlog row first, so this is the logout time of the
// latest session.
QVariant lastLogout() { return Sql::run(QStringLiteral("select logouttime from userlog order by ID desc")).scalar(); }
}

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    // The tree lists each bar menu with its item names in bar order. The test checks the bar's
    // order, each menu's item order, and that menuItem(name) returns the same action that
    // findChild finds by objectName.
    void everyMenuIsFoundByItsName()
    {
        TestStation station;
        const QList<QPair<QString, QStringList>> tree{
            {"Mastrpt",
             {"vehtyp", "vhmst", "Customer", "prdmst", "rname", "rcity", "transmst", "sm", "dm", "rfid", "bppp", "fd1",
              "fd2", "fd3", "fd4", "fd5", "fd6", "prebal"}},
            {"Wg", {"FW", "cpan", "cpass", "cdelpass", "cpanlepass", "pts", "preticket"}},
            {"Report", {"Custwise", "datewise", "Slipwise", "Struck", "urtpt", "ulogrep", "mtrpt", "cdb", "rptshift"}},
            {"RTR", {"RTRNAME", "rts"}},
            {"tranrpt", {"trnswise"}},
            {"prerpt", {"prerech", "preusage", "prebalchk"}},
            {"delop", {"dslip"}},
            {"inst", {}},
            {"color", {"bkco", "fcol", "ftsycol", "tbset"}}};
        QStringList bar;
        for (QAction *a : mainWindow()->menuBar()->actions())
            bar << a->objectName();
        QStringList expectedBar;
        for (const auto &[menu, items] : tree) {
            expectedBar << menu;
            QAction *top = mainWindow()->findChild<QAction *>(menu);
            QVERIFY2(top, qPrintable(menu));
            QStringList under;
            // inst has no submenu, so under stays empty and matches its empty entry in the tree.
            if (top->menu()) {
                for (QAction *a : top->menu()->actions())
                    under << a->objectName();
            }
            QCOMPARE(under, items);
            for (const QString &item : items)
                QCOMPARE(mainWindow()->findChild<QAction *>(item), mainWindow()->menuItem(item));
        }
        QCOMPARE(bar, expectedBar);
    }

    // Each row gives the right withheld, the value it gets (0 or null), the transport switch in
    // other, and the menus that must then be hidden. The last row withholds allowunlock, which
    // guards no menu, and sets transport to 0, which alone hides tranrpt even though only
    // applyRightsMenus is called.
    void rightsShowTheirMenus_data()
    {
        QTest::addColumn<QString>("right");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("transport");
        QTest::addColumn<QStringList>("menus");
        QTest::newRow("report") << "allowrpt" << QVariant(0) << 1 << QStringList{"Report", "RTR", "tranrpt"};
        QTest::newRow("report Null") << "allowrpt" << QVariant() << 1 << QStringList{"Report", "RTR", "tranrpt"};
        QTest::newRow("delete") << "allowdel" << QVariant(0) << 1 << QStringList{"delop"};
        QTest::newRow("ticket settings") << "allowticketsett" << QVariant(0) << 1 << QStringList{"pts", "preticket"};
        QTest::newRow("masters") << "allowmst" << QVariant(0) << 1 << QStringList{"Mastrpt"};
        QTest::newRow("password change") << "allowpwdchg" << QVariant(0) << 1
                                         << QStringList{"cpass", "cdelpass", "cpanlepass"};
        QTest::newRow("control panel") << "allowpanel" << QVariant(0) << 1 << QStringList{"cpan"};
        QTest::newRow("display settings") << "allowdisplaysett" << QVariant(0) << 1 << QStringList{"color"};
        QTest::newRow("unlock guards no menu") << "allowunlock" << QVariant(0) << 1 << QStringList{};
        QTest::newRow("report right, transporter switch off")
            << "allowunlock" << QVariant(0) << 0 << QStringList{"tranrpt"};
    }

    void rightsShowTheirMenus()
    {
        QFETCH(QString, right);
        QFETCH(QVariant, value);
        QFETCH(int, transport);
        QFETCH(QStringList, menus);
        TestStation station;
        // The settings live in row ID 1 of other. Transport 1 makes tranrpt depend only on
        // allowrpt in every row but the last.
        WB_SQL("update other set transport = ? where ID = 1", transport);
        logInUserWithout({right}, value);
        mainWindow()->applyRightsMenus();
        // Starts from every rights menu and drops those the withheld right guards. Because shown
        // keeps rightsMenus order, the two lists can be compared directly.
        QStringList expected = rightsMenus;
        for (const QString &menu : menus)
            expected.removeAll(menu);
        QCOMPARE(shown(rightsMenus), expected);
        // Wg, FW and inst stay visible in every row, since no right in the table hides them.
        QCOMPARE(shown({"Wg", "FW", "inst"}), (QStringList{"Wg", "FW", "inst"}));
    }

    void nobodyLoggedInHidesTheRightsMenus()
    {
        TestStation station;
        // The window built by TestStation is checked before anyone logs in.
        QCOMPARE(shown(rightsMenus), QStringList{});   // a main window made with nobody logged in
        QCOMPARE(shown({"Wg", "FW", "inst"}), (QStringList{"Wg", "FW", "inst"}));

        // Transport is set to 1 so that tranrpt is among the menus shown after the login, letting
        // the comparison use the whole rightsMenus list.
        WB_SQL("update other set transport = 1 where ID = 1");
        logInUserWithout({});
        mainWindow()->applyRightsMenus();
        QCOMPARE(shown(rightsMenus), rightsMenus);
        // Logout::run returns true when a session ended. The rights menus go hidden again without
        // another call to applyRightsMenus here.
        QVERIFY(Logout::run());
        QCOMPARE(shown(rightsMenus), QStringList{});
    }

    void settingsSwitchMenus_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("reportRight");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        // These menus are off when their switches are off. The "all off" row sets royalty to NULL
        // and still expects rts and rcity visible, while the "royalty off" row with 0 expects them
        // hidden, so NULL and 0 are not treated alike. The last row writes transport to row ID 2
        // and expects nothing to appear, which shows the settings are read from row ID 1 only.
        const QStringList optional{"transmst", "tranrpt", "sm", "dm", "rfid", "prebal", "prerpt"};
        QTest::newRow("all off") << "update other set royalty = NULL" << true << QStringList{"rts", "rcity"}
                                 << QStringList(optional) + QStringList{"fd1", "cdb", "vehtyp", "vhmst"};
        QTest::newRow("transport with report right") << "update other set transport = 1" << true
                                                     << QStringList{"transmst", "tranrpt", "trnswise"} << QStringList{};
        QTest::newRow("transport without report right")
            << "update other set transport = 1" << false << QStringList{"transmst"} << QStringList{"tranrpt"};
        QTest::newRow("source and destination") << "update other set source = 1, destination = 1" << true
                                                << QStringList{"sm", "dm"} << QStringList{"transmst"};
        QTest::newRow("rfid") << "update other set rfid = 1" << true << QStringList{"rfid"} << QStringList{};
        QTest::newRow("prepaid") << "update other set usecredit = 1" << true
                                 << QStringList{"prebal", "prerpt", "prerech"} << QStringList{};
        QTest::newRow("royalty off") << "update other set royalty = 0" << true << QStringList{}
                                     << QStringList{"rts", "rcity"};
        QTest::newRow("user field 3") << "update other set adfield3 = 1" << true << QStringList{"fd3"}
                                      << QStringList{"fd1", "fd2"};
        QTest::newRow("debit bills") << "update other set chdb = 1" << true << QStringList{"cdb"} << QStringList{};
        QTest::newRow("vehicle types") << "update other set vehtyp = 1" << true << QStringList{"vehtyp", "vhmst"}
                                       << QStringList{};
        QTest::newRow("only the first row counts") << "update other set transport = 1 where ID = 2" << true
                                                   << QStringList{} << QStringList{"transmst", "tranrpt"};
    }

    void settingsSwitchMenus()
    {
        QFETCH(QString, change);
        QFETCH(bool, reportRight);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        TestStation station;
        WB_SQL(change);
        // Without allowrpt and with transport on, transmst must show but tranrpt must stay hidden.
        logInUserWithout(reportRight ? QStringList{} : QStringList{"allowrpt"});
        // Rights are applied first and settings second. The rows are checked after both passes, so
        // the settings pass must not bring back a menu the rights pass hid.
        mainWindow()->applyRightsMenus();
        mainWindow()->applySettingsMenus();
        QCOMPARE(shown(visible), visible);
        QCOMPARE(shown(hidden), QStringList{});
    }

    void showOnlyMenusStayUntilTheWindowIsNew()
    {
        TestStation station;
        logInUserWithout({});
        // vehtyp and usecredit are switched on and then off again. vehtyp and vhmst stay shown,
        // while prebal and prerpt follow the setting both ways.
        WB_SQL("update other set vehtyp = 1, usecredit = 1 where ID = 1");
        mainWindow()->applySettingsMenus();
        WB_SQL("update other set vehtyp = 0, usecredit = 0 where ID = 1");
        mainWindow()->applySettingsMenus();
        QCOMPARE(shown({"vehtyp", "vhmst", "prebal", "prerpt"}), (QStringList{"vehtyp", "vhmst"}));

        // After the delete, the next mainWindow() call is used on a new window. There, vehtyp is
        // still 0, so vehtyp and vhmst are hidden again.
        delete mainWindow();
        mainWindow()->applySettingsMenus();
        QCOMPARE(shown({"vehtyp", "vhmst"}), QStringList{});
    }

    void fieldCaptionsNameTheMenus()
    {
        TestStation station;
        FieldMenuCaptions captions;
        captions.party = QStringLiteral("Customer");
        captions.supplier = QStringLiteral("Vendor");
        captions.material = QStringLiteral("Item");
        captions.vehicleType = QStringLiteral("Vehicle Type");
        // userFields index i names menu fd(i+1): "1" gives "1 Master" for fd2, and the empty entry
        // gives " Master" for fd3 with its leading blank kept. fd1, left unset here, reads "Field1
        // Master". The Report top menu takes the party caption as well.
        captions.userFields[1] = QStringLiteral("1");
        captions.userFields[2] = QString();
        mainWindow()->applyFieldCaptions(captions);
        const QList<QPair<QString, QString>> expected{{"Customer", "Customer Master"},
                                                      {"Custwise", "Customer Report"},
                                                      {"Report", "Customer Report"},
                                                      {"prdmst", "Item Master"},
                                                      {"mtrpt", "Item Report"},
                                                      {"vehtyp", "Vehicle Type Master"},
                                                      {"rname", "Vendor Master"},
                                                      {"RTRNAME", "Vendor Report"},
                                                      {"fd1", "Field1 Master"},
                                                      {"fd2", "1 Master"},
                                                      {"fd3", " Master"}};
        for (const auto &[menu, caption] : expected)
            QCOMPARE(mainWindow()->menuItem(menu)->text(), caption);
    }

    void closingLogsOutToTheLoginScreen_data()
    {
        QTest::addColumn<int>("rfid");
        QTest::addColumn<QString>("loginScreen");
        // rfid 0 should lead back to the password login screen, and rfid 1 to the card login
        // screen.
        QTest::newRow("password login") << 0 << "login";
        QTest::newRow("card login") << 1 << "rfidlogin";
    }

    void closingLogsOutToTheLoginScreen()
    {
        QFETCH(int, rfid);
        QFETCH(QString, loginScreen);
        TestStation station;
        WB_SQL("update other set rfid = ? where ID = 1", rfid);
        logInUserWithout({});
        WB_SQL("update use set stat = 1 where uname = 'ruvel'");   // two marked: one statement clears both
        weightment::showInMainWindow();
        // Three hours pass before the close, so the logout time written differs from the login
        // time. The other test, one minute after the start, reads 09:06, so this one reads 12:05.
        station.clock.advance(3 * 3600LL);

        // The close is accepted. It shows exactly one information box, clears every marked session
        // and writes the logout time.
        QVERIFY(mainWindow()->close());
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("user logout successfully")});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Information);
        QVERIFY(loggedIn().isEmpty());
        QCOMPARE(lastLogout().toString(), QStringLiteral("12:05"));
        QWidget *shownLogin = loginScreen == QLatin1String("login") ? static_cast<QWidget *>(Screens::existing<login>())
                                                                    : Screens::existing<rfidlogin>();
        QVERIFY(shownLogin && shownLogin->isVisible());
        // In the middle of the screen, not over the corner where the screens' first controls stand.
        const QPoint offCentre = shownLogin->geometry().center() - shownLogin->screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
        // The main window is removed through the event loop rather than at once, so the check
        // polls until it is gone.
        QTRY_VERIFY(!MDIForm1::existing());
        QVERIFY(!Screens::existing<weightment>());
        QVERIFY(shownLogin->testAttribute(Qt::WA_QuitOnClose));   // it keeps the program running
    }

    void closingWithAMasterOpenStillCloses()
    {
        TestStation station;
        logInUserWithout({});
        weightment::showInMainWindow();
        QVERIFY(Masters::openFromMenu(QStringLiteral("prdmst")));   // closes the weighing screen

        // Closing is still accepted with a master screen open in the area.
        QVERIFY(mainWindow()->close());
        QVERIFY(loggedIn().isEmpty());
        QTRY_VERIFY(!MDIForm1::existing());
    }

    void logoutKeepsTheMainWindowAndItsCloseSaysNothing()
    {
        TestStation station;
        logInUserWithout({});
        weightment::showInMainWindow();
        station.clock.advance(60);

        // Unlike closing, the logout shows no box, yet it writes the logout time one minute after
        // the station's start.
        QVERIFY(Logout::run());
        QVERIFY(station.dialogs.shown.isEmpty());
        QVERIFY(loggedIn().isEmpty());
        QCOMPARE(lastLogout().toString(), QStringLiteral("09:06"));
        QVERIFY(Screens::existing<login>() && Screens::existing<login>()->isVisible());
        // The weighing screen goes away through the event loop, so the check polls, while the main
        // window stays visible behind the login screen.
        QTRY_VERIFY(!Screens::existing<weightment>());
        QVERIFY(MDIForm1::existing() && MDIForm1::existing()->isVisible());
        QVERIFY(!Logout::run());   // nobody left to log out

        // Closing now ends no session: no message, and the last logout keeps its time.
        station.clock.advance(600);
        // The 600 seconds advanced before this close would change the logout time if the close
        // wrote one. The unchanged 09:06 shows that no session was ended.
        QVERIFY(MDIForm1::existing()->close());
        QVERIFY(station.dialogs.shown.isEmpty());
        QCOMPARE(lastLogout().toString(), QStringLiteral("09:06"));
        // Closing the main window does not hide the login screen.
        QVERIFY(Screens::existing<login>()->isVisible());
    }

    // After a logout no menu item opens anything, or writes anything: the login screen comes forward
    // and stays in front of the main window.
    void nothingOpensWhileNobodyIsLoggedIn()
    {
        TestStation station;
        logInUserWithout({});
        // F7 on the weighing screen logs the user out and closes that screen. The two QTRY checks
        // wait for both.
        weightment::showInMainWindow()->sendFunctionKey(Qt::Key_F7);
        QTRY_VERIFY(loggedIn().isEmpty());
        QTRY_VERIFY(!Screens::existing<weightment>());
        // The colour row is read now, before any item is triggered, to show later that bkco wrote
        // nothing.
        const QVariant colour = Sql::run(QStringLiteral("select color from colour where ID = 1")).scalar();
        station.dialogs.clear();
        // A red colour is queued, so if bkco reached the colour chooser it would get an answer and
        // write it. An unchanged colour therefore means the item did nothing, not that it was
        // cancelled.
        station.dialogs.colors << QColor(Qt::red);

        // The items cover the weighing screen, the instructions, masters, password frames, the
        // panel, the delete slip and the display settings.
        for (const char *item :
             {"FW", "inst", "Customer", "rfid", "bppp", "cpan", "cpass", "pts", "dslip", "bkco", "tbset"})
            mainWindow()->menuItem(QLatin1String(item))->trigger();

        // Screens closed with deleteLater are destroyed here, before the subwindows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(mainWindow()->area()->subWindowList().size(), 0);
        QVERIFY(!Screens::existing<weightment>());
        QVERIFY(station.dialogs.shown.isEmpty());
        QCOMPARE(Sql::run(QStringLiteral("select color from colour where ID = 1")).scalar(), colour);
        login *front = Screens::existing<login>();
        if (!front)
            QFAIL("no login screen in front");
        QVERIFY(front->isVisible());
        // The login screen must stay on top, so the main window cannot cover it.
        QVERIFY(front->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // F7 and the card timer close every screen, a master too without bringing the weighing screen back.
    void logoutClosesEveryScreen_data()
    {
        QTest::addColumn<bool>("cardTimer");
        QTest::newRow("F7") << false;
        QTest::newRow("card timer") << true;
    }

    void logoutClosesEveryScreen()
    {
        QFETCH(bool, cardTimer);
        TestStation station;
        logInUserWithout({});
        // The four subwindows are the Customer master, portt, dele and the weighing screen opened
        // through FW.
        mainWindow()->Customer->trigger();
        portt::showInMainWindow();
        dele::showInMainWindow();
        mainWindow()->FW->trigger();
        QPointer<weightment> w = Screens::existing<weightment>();
        QVERIFY(w);
        QCOMPARE(mainWindow()->area()->subWindowList().size(), 4);

        // A 1 ms single start of Timer4 fires on the next pass of the event loop and drives the
        // same logout as F7.
        if (cardTimer)
            w->Timer4->start(1);
        else
            w->sendFunctionKey(Qt::Key_F7);

        // The logout happens inside the event loop, so each check polls.
        QTRY_VERIFY(loggedIn().isEmpty());
        QTRY_COMPARE(mainWindow()->area()->subWindowList().size(), 0);
        QVERIFY(!Screens::existing<weightment>());
        QVERIFY(!Screens::existing<portt>());
        QVERIFY(!Screens::existing<dele>());
        QVERIFY(Screens::existing<login>() && Screens::existing<login>()->isVisible());
    }

    // A screen whose command waits for its box to be answered is not closed under it: the logout
    // of the card timer follows once the box is gone.
    void logoutWaitsForAnotherScreensBox()
    {
        TestStation station;
        logInUserWithout({});
        QPointer<weightment> w = weightment::showInMainWindow();
        QPointer<dele> screen = dele::showInMainWindow();
        bool keptMeanwhile = false;
        // This runs while dele's box is up. It shows a modal dialog, starts Timer4 and lets 400 ms
        // of events pass. It then records whether dele is still visible and Clerk still logged in,
        // so the timer's logout has not closed the screen under the open box.
        station.dialogs.whileShown = [&](const Dialogs::Box &) {
            QDialog box;   // the box as the operator sees it
            box.setModal(true);
            box.show();
            w->Timer4->start(1);
            QTest::qWait(400);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            keptMeanwhile = screen && screen->isVisible() && loggedIn() == QStringList{QStringLiteral("Clerk")};
        };
        screen->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("x"));
        screen->findChild<QPushButton *>(QStringLiteral("Command1"))->click();   // "not a whole number"

        // keptMeanwhile was set inside the box callback, which click only returns from after the
        // box is answered.
        QVERIFY(keptMeanwhile);
        QTRY_VERIFY(loggedIn().isEmpty());
        // Once the box is gone, the waiting logout closes both screens, so both QPointers become
        // null.
        QTRY_VERIFY(!screen && !w);
    }

    void instructionScreenShowsTheKeysAndRules()
    {
        LoggedInStation station;
        // The stored colour 0x400000 must turn into QColor(0, 0, 0x40) on the labels, so its low
        // byte is red and its high byte blue. 0xFFFFFF gives white text. The font fields in this
        // row do not reach the labels, which keep MS Sans Serif 12 bold.
        WB_SQL("update colour set color = ?, txtcol = ?, foname = 'Courier New', fosize = 20 where ID = 1", 0x400000,
               0xFFFFFF);
        mainWindow()->inst->trigger();
        // A second trigger does not open a second instruction screen: the count stays at one.
        mainWindow()->inst->trigger();
        QCOMPARE(mainWindow()->area()->subWindowList().size(), 1);
        auto *screen = qobject_cast<Form1 *>(mainWindow()->activeScreen());
        QVERIFY(screen);
        QVERIFY(mainWindow()->windowOf(screen)->isMaximized());
        QCOMPARE(screen->windowTitle(), QStringLiteral("Usage Instruction"));

        const QList<QPair<QLabel *, QString>> texts{
            {screen->Label1, "Key board Shortcuts:"},
            {screen->Label2, "New Slip: F3       Cancel: F4      Find: F5       Pending List:F6      Exit:F7"},
            {screen->Label4, "Features:"},
            {screen->Label3,
             "1) For NEW or PASSING Vehicle type NEW-TRUCK in Vehcile no. so it will not displays "
             "in pending list."},
            {screen->Label5,
             "2) For pending vehicles which are 3 days older in pending list system will display "
             "message @ 12:00PM to remove press ok to remove from pending list."},
            {screen->Label6, "3) In party master keep GENERAL as default"}};
        for (const auto &[label, text] : texts) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 0, 0x40));
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
            QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(label->font().pointSizeF(), 12.0);
            QVERIFY(label->font().bold());
        }
    }

    void weighmentItemBringsTheWeighingScreenForward()
    {
        LoggedInStation station;
        weightment *weighing = weightment::showInMainWindow();
        QSignalSpy activations(mainWindow(), &MDIForm1::screenActivated);
        mainWindow()->FW->trigger();
        QCOMPARE(activations.count(), 0);   // already in front
        // inst brings Form1 forward and FW brings the weighing screen back, giving two activations
        // in total.
        mainWindow()->inst->trigger();
        mainWindow()->FW->trigger();
        QCOMPARE(mainWindow()->activeScreen(), weighing);
        QCOMPARE(activations.count(), 2);
        // The signal's first argument is the screen that was activated.
        QCOMPARE(activations.last().first().value<QWidget *>(), weighing);
    }

    void passwordItemsShowTheirFrameOnTheWeighingScreen()
    {
        LoggedInStation station;
        QVERIFY(!Screens::existing<weightment>());
        mainWindow()->cpan->trigger();   // opens the weighing screen first
        weightment *weighing = Screens::existing<weightment>();
        QVERIFY(weighing);

        // With the weighing screen already open, hiding Frame5 and triggering cpan again must show
        // the frame again on that same screen and put focus in Text20.
        weighing->Frame5->hide();
        mainWindow()->cpan->trigger();
        QVERIFY(weighing->Frame5->isVisibleTo(weighing));
        QCOMPARE(weighing->focusWidget(), weighing->Text20);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
