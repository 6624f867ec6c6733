// The prepaid screens as the operator uses them: the recharge, the balance check and the two
// reports, opened from the main window's menus.
#include "db/Sql.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"
#include "screens/masters/MasterGrid.h"
#include "support/Clerk.h"
#include "support/Controls.h"
#include "support/MainWindow.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

void logIn(bool masterRight = true)
{
    logInClerk({{QStringLiteral("allowrpt"), 1}, {QStringLiteral("allowmst"), masterRight ? 1 : 0}});
}

// Every prepaid screen opened here names its party box Combo1, so one helper serves the refill,
// the balance check and both reports.
QComboBox *combo(QWidget *screen) { return control<QComboBox>(screen, "Combo1"); }

// recharges counts the rows in prepaidbal. The refused-recharge test runs on a fresh station, so
// it expects 0.
int recharges() { return Sql::run("select count(*) from prepaidbal").scalar().toInt(); }
}

class PrepaidScreensTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test deletes all windows afterwards, so the next test's openFromMenu opens a new screen
    // instead of bringing a leftover one forward.
    void cleanup() { deleteAllWindows(); }

    void everyMenuItemOpensItsScreen()
    {
        TestStation station;
        logIn();
        // Each entry holds the menu action, then the screen's expected object name, then its
        // window title.
        const QList<QStringList> menus{{"prebal", "Form37", "Pre paid Refill"},
                                       {"prerech", "Form38", "Prepaid Recharge Report"},
                                       {"preusage", "Form39", "Prepaid Usage Report"},
                                       {"prebalchk", "Form40", "Prepaid Balance Check"}};
        for (const QStringList &menu : menus) {
            QWidget *screen = openFromMenu(menu[0].toLatin1().constData());
            QVERIFY2(screen, qPrintable(menu[0]));
            QCOMPARE(screen->objectName(), menu[1]);
            QCOMPARE(screen->windowTitle(), menu[2]);
            QVERIFY(mainWindow()->windowOf(screen)->isMaximized());
        }
        // Opening prerech again only activates the report already open, so the sub-window count
        // stays at the four opened by the loop.
        openFromMenu("prerech");   // brought to the front, not opened twice
        QCOMPARE(mainWindow()->activeScreen()->objectName(), QStringLiteral("Form38"));
        QCOMPARE(mainWindow()->area()->subWindowList().size(), 4);
    }

    void aRechargeIsStoredThenAnnounced()
    {
        TestStation station;
        logIn();
        // The customers go in out of alphabetical order. The combo check below expects this same
        // insertion order, so the list is not sorted.
        WB_SQL("insert into customer (name) values ('Zeta'), ('Acme'), ('O''Brien')");
        // One stored recharge with transid 4 makes Text2 show 5. Text2 shows one past the highest
        // transid: after this recharge it shows 6, and on an empty table it shows 1.
        WB_SQL("insert into prepaidbal values (4, 'O''Brien', 100, '2026-03-01', '10:00')");
        // The stale 7 is not used. The balance read while the message is shown is 100 + 150.5 =
        // 250.5, worked out from the stored recharges rather than 7 + 150.5.
        WB_SQL("insert into remainbal values ('O''Brien', 7)");   // stale: worked out again
        QWidget *screen = openFromMenu("prebal");
        QCOMPARE(itemsOf(combo(screen)), (QStringList{"Zeta", "Acme", "O'Brien"}));
        QCOMPARE(box(screen, "Text2")->text(), QStringLiteral("5"));
        QCOMPARE(combo(screen)->currentText(), QString());
        QCOMPARE(box(screen, "Text1")->text(), QStringLiteral("0"));

        // The party is typed in lower case. The message quotes it as typed, while the balance
        // looked up as O'Brien still includes this recharge.
        combo(screen)->setEditText("o'brien");
        box(screen, "Text1")->setText("150.5");
        double balanceWhileShown = 0;
        // whileShown runs while the message box is up, so the balance captured here proves the
        // recharge was stored before it was announced.
        station.dialogs.whileShown = [&](const Dialogs::Box &) { balanceWhileShown = balanceOf("O'Brien"); };
        control<QPushButton>(screen, "Command1")->click();
        QCOMPARE(station.dialogs.texts(), QStringList{"Recharge Successfull for party: 'o'brien'"});
        QCOMPARE(balanceWhileShown, 250.5);
        // Ready for the next one.
        QCOMPARE(box(screen, "Text2")->text(), QStringLiteral("6"));
        QCOMPARE(combo(screen)->currentText(), QString());
        QCOMPARE(box(screen, "Text1")->text(), QStringLiteral("0"));
        QCOMPARE(screen->focusWidget(), combo(screen));
    }

    void refusedRechargesLeaveTheScreenAsItWas_data()
    {
        QTest::addColumn<bool>("masterRight");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        // Each row is one refused click: an amount that is not a number, an empty party, or a
        // clerk without the master right. Each row gives its single expected message.
        QTest::newRow("not a number") << true << "Acme" << "12abc" << "Please enter Prepaid Amount";
        QTest::newRow("no party") << true << "" << "100" << "Please select party to recharge";
        QTest::newRow("no master right") << false << "Acme" << "100"
                                         << "Recharges are for a logged-in user with the master right.";
    }

    void refusedRechargesLeaveTheScreenAsItWas()
    {
        QFETCH(bool, masterRight);
        QFETCH(QString, party);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        TestStation station;
        logIn(masterRight);
        QWidget *screen = openFromMenu("prebal");
        combo(screen)->setEditText(party);
        box(screen, "Text1")->setText(amount);
        control<QPushButton>(screen, "Command1")->click();
        QCOMPARE(station.dialogs.texts(), QStringList{message});
        // After a refusal the typed party and amount stay as they were, Text2 keeps its
        // empty-table value of 1, and no recharge row is written.
        QCOMPARE(combo(screen)->currentText(), party);
        QCOMPARE(box(screen, "Text1")->text(), amount);
        QCOMPARE(box(screen, "Text2")->text(), QStringLiteral("1"));
        QCOMPARE(recharges(), 0);
    }

    void theBalanceCheckShowsTheStoredBalance()
    {
        TestStation station;
        logIn();
        WB_SQL("insert into customer (name) values ('Acme'), ('O''Brien'), ('Nobody')");
        // Acme's balance is stored as ACME, and picking Acme still shows 1250.75. Nobody has no
        // balance row and shows 0. Acme is picked a second time to show that the value comes back
        // after switching away.
        WB_SQL("insert into remainbal values ('ACME', 1250.75), ('O''Brien', -40)");
        QWidget *screen = openFromMenu("prebalchk");
        QLineEdit *balance = box(screen, "Text3");
        QCOMPARE(combo(screen)->currentText(), QString());
        const QList<QPair<QString, QString>> choices{{"Acme", "1250.75"},
                                                     {"O'Brien", "-40"},
                                                     {"Nobody", "0"},
                                                     {"Acme", "1250.75"}};
        for (const auto &[party, shown] : choices) {
            pick(combo(screen), party);
            QCOMPARE(balance->text(), shown);
        }
        // Typing alone does not refresh the balance. Text3 keeps the 1250.75 from the last pick
        // until a party is chosen from the list.
        combo(screen)->setEditText("O'Brien");   // typed: nothing shown until chosen
        QCOMPARE(balance->text(), QStringLiteral("1250.75"));

        // Switching to another screen and back leaves the balance check exactly as it was, with no
        // dialog raised.
        openFromMenu("prerech");
        mainWindow()->area()->setActiveSubWindow(mainWindow()->windowOf(screen));
        QCOMPARE(mainWindow()->activeScreen(), screen);
        QCOMPARE(balance->text(), QStringLiteral("1250.75"));
        QCOMPARE(combo(screen)->currentText(), QStringLiteral("O'Brien"));
        QVERIFY(station.dialogs.texts().isEmpty());
    }

    void theReportsListTheRangeWithTotalAndNumber_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("partyCaption");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        // For O'Brien from 10 to 14 March, the recharge report lists transids 1 and 3 (500 + -50.5
        // = 449.5), and transid 2 on 9 March falls outside the range. The usage report lists slips
        // 9 and 10 (15.25 + 60 = 75.25), and slip 8 belongs to Acme. In both reports the first row
        // is dated 10 March.
        QTest::newRow("recharges") << "prerech" << "Name of Customer :"
                                   << QStringList{"transid", "party", "balamt", "baldate", "baltime"}
                                   << QStringList{"1", "3"} << "449.5";
        QTest::newRow("usage") << "preusage" << "Name of Customer:"
                               << QStringList{"slipno", "party", "usageamt", "usedate", "usetime"}
                               << QStringList{"9", "10"} << "75.25";
    }

    void theReportsListTheRangeWithTotalAndNumber()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, partyCaption);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        TestStation station;
        logIn();
        WB_SQL("insert into customer (name) values ('Acme'), ('O''Brien')");
        WB_SQL("insert into prepaidbal values (1, 'O''Brien', 500, '2026-03-10', '10:00:15'), "
               "(2, 'O''Brien', 80, '2026-03-09', '10:00'), (3, 'O''Brien', -50.5, '2026-03-14', '10:00')");
        WB_SQL("insert into prepaidusage values ('10', 'O''Brien', 60, '2026-03-14', '11:00'), "
               "('9', 'O''Brien', 15.25, '2026-03-10', '10:00:15'), ('8', 'Acme', 5, '2026-03-12', '11:00')");
        QWidget *screen = openFromMenu(menuItem.toLatin1().constData());
        QCOMPARE(control<QLabel>(screen, "Label1")->text(), partyCaption);
        auto *from = control<QDateEdit>(screen, "DTPicker1");
        auto *to = control<QDateEdit>(screen, "DTPicker2");
        // Both pickers start at the station's today. The check after reactivation expects the same
        // date, so both sides agree on it.
        QCOMPARE(from->date(), QDate(2026, 3, 14));
        QCOMPARE(to->date(), QDate(2026, 3, 14));
        auto *grid = control<MasterGrid>(screen, "MSHFlexGrid1");
        auto *ok = control<QPushButton>(screen, "Command1");

        // With no party chosen, the grid stays empty and both total and count show 0. No dialog is
        // raised, as the empty-dialog check later confirms.
        ok->click();   // no party chosen
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(box(screen, "Text3")->text(), QStringLiteral("0"));
        QCOMPARE(box(screen, "Text5")->text(), QStringLiteral("0"));

        pick(combo(screen), "O'Brien");
        from->setDate(QDate(2026, 3, 10));
        ok->click();
        QStringList shownTitles;
        for (int c = 0; c < grid->columnCount(); ++c)
            shownTitles << grid->horizontalHeaderItem(c)->text();
        QCOMPARE(shownTitles, titles);
        QCOMPARE(columnOf(grid), rows);
        // Dates are shown as day/month/year, and times keep their seconds, as stored.
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("10/03/2026"));
        QCOMPARE(grid->item(0, 4)->text(), QStringLiteral("10:00:15"));
        QCOMPARE(box(screen, "Text3")->text(), total);
        QCOMPARE(box(screen, "Text5")->text(), QStringLiteral("2"));

        control<QPushButton>(screen, "Command3")->click();   // Print does nothing
        // Reactivating the report resets the From date to today but keeps the rows, the party and
        // the total already shown.
        openFromMenu("prebalchk");
        mainWindow()->area()->setActiveSubWindow(mainWindow()->windowOf(screen));
        QCOMPARE(from->date(), QDate(2026, 3, 14));   // the days go back to today, the rest stays
        QCOMPARE(columnOf(grid), rows);
        QCOMPARE(combo(screen)->currentText(), QStringLiteral("O'Brien"));
        QCOMPARE(box(screen, "Text3")->text(), total);
        QVERIFY(station.dialogs.texts().isEmpty());

        // Command2 closes the report. Its deletion is deferred, so the posted DeferredDelete
        // events are processed before counting, which leaves only the balance check open.
        control<QPushButton>(screen, "Command2")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(mainWindow()->area()->subWindowList().size(), 1);
    }

    void reportsAndBalancesNeedALogin()
    {
        TestStation station;
        WB_SQL("insert into customer (name) values ('Acme')");
        WB_SQL("insert into remainbal values ('Acme', 10)");
        // The menus open nothing while nobody is logged in; a screen open all the same asks itself.
        ScreenOpeners::open(QStringLiteral("Form40"));
        QWidget *check = mainWindow()->activeScreen();
        pick(combo(check), "Acme");
        // The stored balance of 10 is not shown. The balance check raises a refusal instead, and
        // the report's OK raises a second, identical one.
        QCOMPARE(box(check, "Text3")->text(), QStringLiteral("0"));
        ScreenOpeners::open(QStringLiteral("Form39"));
        QWidget *report = mainWindow()->activeScreen();
        control<QPushButton>(report, "Command1")->click();
        const QString refusal = QStringLiteral("Prepaid balances and reports are for a logged-in user.");
        QCOMPARE(station.dialogs.texts(), (QStringList{refusal, refusal}));
    }
};

QTEST_MAIN(PrepaidScreensTest)
#include "tst_prepaidscreens.moc"
