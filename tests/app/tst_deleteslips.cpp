/*
 * Exercises the slip-deleting screen inside the main window against the test station's database.
 * Each test seeds slips into the weight and axle tables and opens the screen. It types slip
 * numbers and the password, then presses buttons in the order a user would: a number button shows
 * a password frame, and that frame's Ok asks the confirmation question. Dialog answers are queued
 * on the station before the click that raises them. Afterwards the tests check the dialog texts,
 * the remaining rows, the frame and box state, and which screen ended up in front.
 */
#include "db/Sql.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/dele.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/TestStation.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Every test reaches the screen through this, so it always sits in a main-window subwindow, which
// the later windowOf and activeScreen checks depend on.
dele *openScreen() { return dele::showInMainWindow(); }

// Both lookups return null when no child of that type has the name, and the tests then dereference
// it, so a renamed control fails as a crash rather than a comparison.
QPushButton *button(QWidget *s, const char *name) { return s->findChild<QPushButton *>(name); }
QGroupBox *frame(QWidget *s, const char *name) { return s->findChild<QGroupBox *>(name); }

// Slips as (number, weighbridge), each with one axle row.
void addSlips(const QList<QPair<int, QString>> &slips)
{
    // The same (ID, wb) pair goes into both tables, so one expected list can be compared against
    // each table after a delete.
    for (const auto &[id, wb] : slips) {
        Sql::run(QStringLiteral("insert into weight (ID, wb, veh_no) values (?, ?, 'MH12AB1234')"), {id, wb});
        Sql::run(QStringLiteral("insert into axle (ID, axleno, wt, wb) values (?, 1, 8000, ?)"), {id, wb});
    }
}

// Rows come back as "ID/wb" ordered by ID and then wb, so expected lists are written in that
// order, e.g. "12/1" before "12/2".
QStringList left(const QString &table)
{
    // The table name is spliced into the text, so callers pass only literal table names.
    const SqlResult r = Sql::run(QStringLiteral("select ID || '/' || wb from %1 order by ID, wb").arg(table));
    QStringList rows;
    for (int i = 0; i < r.count(); ++i)
        rows << r.value(i, 0).toString();
    return rows;
}

// Used both to unlock every password frame and, in altered form, as the refused inputs below.
const QString password = QString::fromLatin1(TestStation::adminPassword);
const QString question = QStringLiteral("ARE YOU SURE YOU WANT TO DELETE THIS SLIP ENTRY");
const QString deleted = QStringLiteral("Slip record deleted successfully");
}

class DeleteSlipsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, so every row starts without a main window
    // or any screens left over.
    void cleanup() { delete MDIForm1::existing(); }

    void deleteByNumberOnEveryWeighbridge_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");   // empty: the single delete
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<QString>("said");
        // Matches the seven slips seeded in the test body; rows expecting no deletion compare
        // against it unchanged.
        const QStringList all{"9/1", "10/1", "12/1", "12/2", "13/1", "20/2", "21/1"};
        // Slip 12 exists on weighbridges 1 and 2, and both go, leaving five of the seven.
        QTest::newRow("single on both weighbridges")
            << "12" << "" << QStringList{"9/1", "10/1", "13/1", "20/2", "21/1"} << deleted;
        // From 10 to 20 inclusive removes 10, both 12s, 13 and 20, leaving only 9 and 21.
        QTest::newRow("range includes both ends") << "10" << "20" << QStringList{"9/1", "21/1"} << deleted;
        // A number no slip has is no success, and nothing changed for the weighing screen to show.
        QTest::newRow("single matching nothing")
            << "77" << "" << all << "No slip has the number 77: nothing was deleted.";
        // Both ends lie above every seeded number, so the range matches nothing.
        QTest::newRow("range matching nothing")
            << "30" << "40" << all << "No slip has a number from 30 to 40: nothing was deleted.";
    }

    void deleteByNumberOnEveryWeighbridge()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, remaining);
        QFETCH(QString, said);
        LoggedInStation station;
        addSlips({{9, "1"}, {10, "1"}, {12, "1"}, {12, "2"}, {13, "1"}, {20, "2"}, {21, "1"}});
        dele *screen = openScreen();
        // An empty "to" column selects the single-delete controls; otherwise the range boxes and
        // their frame are used.
        const bool single = to.isEmpty();
        if (single) {
            box(screen, "Text1")->setText(from);
            button(screen, "Command1")->click();
        } else {
            box(screen, "Text2")->setText(from);
            box(screen, "Text3")->setText(to);
            button(screen, "Command2")->click();
        }
        // Each delete path has its own password frame and box, so both names switch with the path.
        QGroupBox *passwordFrame = frame(screen, single ? "Frame1" : "Frame2");
        QLineEdit *passwordBox = box(screen, single ? "Text4" : "Text5");
        QVERIFY(!passwordFrame->isHidden());
        passwordBox->setText(password);
        // Queued before the click because the confirmation question is raised inside the Ok's
        // handler.
        station.dialogs.answers << Dialogs::Answer::Yes;
        button(screen, single ? "Command4" : "Command6")->click();

        // Exactly two dialogs appear, the question and then the outcome, and a no-match row's
        // outcome still comes after a Yes.
        QCOMPARE(station.dialogs.texts(), (QStringList{question, said}));
        QCOMPARE(station.dialogs.shown.first().buttons, Dialogs::Buttons::YesNo);
        // Both outcomes leave the frame hidden and its password box emptied.
        QVERIFY(passwordFrame->isHidden());
        QVERIFY(passwordBox->text().isEmpty());
        QCOMPARE(left(QStringLiteral("weight")), remaining);
        QCOMPARE(left(QStringLiteral("axle")), remaining);
        // The weighing screen comes to the front to show the next slip number; this screen stays.
        QCOMPARE(bool(Screens::existing<weightment>()), said == deleted);
        if (said == deleted)
            QCOMPARE(MDIForm1::instance()->activeScreen(), Screens::existing<weightment>());
        QVERIFY(MDIForm1::instance()->windowOf(screen));
        // The typed number stays in its box after the delete.
        QCOMPARE(box(screen, single ? "Text1" : "Text2")->text(), from);
    }

    void deleteAllEmptiesSlipsLogsAndBills()
    {
        LoggedInStation station;
        addSlips({{1, "1"}, {2, "2"}});
        // Seeds the other tables that delete-all empties, plus a vehicle row that it must leave
        // alone.
        WB_SQL("insert into userlog (uname, dat, logintime) values ('ruvel', '2026-03-14', '09:05')");
        WB_SQL("insert into bill (BILLNO, NAME, AMOUNT, PAID) values (1, 'GENERAL', 500, 0)");
        WB_SQL("insert into veh (vehno, twt) values ('MH12AB1234', 7000)");
        dele *screen = openScreen();
        button(screen, "Command3")->click();
        QVERIFY(!frame(screen, "Frame3")->isHidden());
        box(screen, "Text6")->setText(password);
        station.dialogs.answers << Dialogs::Answer::Yes;
        button(screen, "Command9")->click();
        // One question, then one success message per emptied group: slips, user logs, bills.
        QCOMPARE(station.dialogs.texts(),
                 (QStringList{question, QStringLiteral("ALL Slip records deleted successfully"),
                              QStringLiteral("ALL users logs records deleted successfully"),
                              QStringLiteral("ALL Bills records deleted successfully")}));
        for (const char *table : {"weight", "axle", "userlog", "bill"})
            QCOMPARE(Sql::run(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).scalar().toInt(), 0);
        // The vehicle table is not part of delete-all, so its single row survives.
        QCOMPARE(Sql::run(QStringLiteral("select count(*) from veh")).scalar().toInt(), 1);
    }

    void failedDeleteAllKeepsEverything()
    {
        LoggedInStation station;
        addSlips({{1, "1"}});
        WB_SQL("insert into userlog (uname) values ('ruvel')");
        // Without the bill table the bill delete fails, and the slip and log deletes that precede
        // it must not stay applied.
        WB_SQL("drop table bill");
        dele *screen = openScreen();
        button(screen, "Command3")->click();
        box(screen, "Text6")->setText(password);
        station.dialogs.answers << Dialogs::Answer::Yes;
        button(screen, "Command9")->click();
        // Only the question and the failure message appear, with no partial success messages.
        QCOMPARE(station.dialogs.shown.size(), 2);
        QVERIFY(station.dialogs.lastText().startsWith(QLatin1String("Nothing was deleted")));
        QCOMPARE(left(QStringLiteral("weight")), QStringList{"1/1"});
        QCOMPARE(left(QStringLiteral("axle")), QStringList{"1/1"});
        QCOMPARE(Sql::run(QStringLiteral("select count(*) from userlog")).scalar().toInt(), 1);
        QVERIFY(!Screens::existing<weightment>());
    }

    void refusedPasswordDeletesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("storedNull");
        // Each row must be refused the same way, before any confirmation question, so no answer is
        // queued.
        QTest::newRow("other case") << "secret-1" << false;
        QTest::newRow("trailing space") << "Secret-1 " << false;
        QTest::newRow("empty") << "" << false;
        // With the stored delete password NULL, even a typed password is refused.
        QTest::newRow("no stored password") << "Secret-1" << true;
    }

    void refusedPasswordDeletesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, storedNull);
        LoggedInStation station;
        addSlips({{12, "1"}});
        if (storedNull)
            WB_SQL("update passwd set delpass=NULL");
        dele *screen = openScreen();
        box(screen, "Text1")->setText(QStringLiteral("12"));
        button(screen, "Command1")->click();
        box(screen, "Text4")->setText(typed);
        button(screen, "Command4")->click();
        // The refusal is the only dialog; the question never appears.
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("wrong password")});
        // A refused password still hides the frame and clears the box, so the user starts again
        // from the number.
        QVERIFY(frame(screen, "Frame1")->isHidden());
        QVERIFY(box(screen, "Text4")->text().isEmpty());
        QCOMPARE(left(QStringLiteral("weight")), QStringList{"12/1"});
    }

    void answeringNoDeletesNothing()
    {
        LoggedInStation station;
        addSlips({{12, "1"}});
        dele *screen = openScreen();
        button(screen, "Command3")->click();
        box(screen, "Text6")->setText(password);
        station.dialogs.answers << Dialogs::Answer::No;
        button(screen, "Command9")->click();
        // Answering No stops after the question and shows no outcome message.
        QCOMPARE(station.dialogs.texts(), QStringList{question});
        QVERIFY(box(screen, "Text6")->text().isEmpty());
        QCOMPARE(left(QStringLiteral("axle")), QStringList{"12/1"});
        QVERIFY(!Screens::existing<weightment>());
    }

    void slipNumberMustBeWhole_data()
    {
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("single with letters") << "12a" << "" << "";
        QTest::newRow("single fraction") << "1.5" << "" << "";
        QTest::newRow("range from letters") << "" << "ten" << "20";
        // A lone space is enough to enable the range button, yet is not a whole number.
        QTest::newRow("range to blank") << "" << "10" << " ";
    }

    void slipNumberMustBeWhole()
    {
        QFETCH(QString, single);
        QFETCH(QString, from);
        QFETCH(QString, to);
        LoggedInStation station;
        dele *screen = openScreen();
        box(screen, "Text1")->setText(single);
        box(screen, "Text2")->setText(from);
        box(screen, "Text3")->setText(to);
        // An empty single column selects the range boxes and buttons.
        const bool range = single.isEmpty();
        // The button is enabled despite the bad text, so the whole-number rule is checked on
        // click, not by enabling.
        QVERIFY(button(screen, range ? "Command2" : "Command1")->isEnabled());
        button(screen, range ? "Command2" : "Command1")->click();
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Slip No. must be a whole number")});
        // Rejected input never shows the password frame.
        QVERIFY(frame(screen, range ? "Frame2" : "Frame1")->isHidden());
    }

    void buttonsFollowTheirBoxes()
    {
        LoggedInStation station;
        dele *screen = openScreen();
        QPushButton *single = button(screen, "Command1");
        QPushButton *range = button(screen, "Command2");
        // Both number buttons start disabled; delete-all needs no number and starts enabled.
        QVERIFY(!single->isEnabled());
        QVERIFY(!range->isEnabled());
        QVERIFY(button(screen, "Command3")->isEnabled());
        box(screen, "Text1")->setText(QStringLiteral("5"));
        QVERIFY(single->isEnabled());
        // Typing in the range's first box switches the single button off, even though its own box
        // holds 5.
        box(screen, "Text2")->setText(QStringLiteral("1"));
        QVERIFY(!single->isEnabled());
        box(screen, "Text1")->clear();
        box(screen, "Text2")->clear();
        QVERIFY(single->isEnabled());   // follows the range box, whatever the single box holds
        // The range button follows only the last box: typed in reverse it stays off.
        box(screen, "Text3")->setText(QStringLiteral("20"));
        box(screen, "Text2")->setText(QStringLiteral("10"));
        QVERIFY(!range->isEnabled());
        box(screen, "Text3")->setText(QStringLiteral("21"));
        QVERIFY(range->isEnabled());
    }

    void cancelHidesTheFrameAndEmptiesItsBox()
    {
        LoggedInStation station;
        dele *screen = openScreen();
        button(screen, "Command3")->click();
        box(screen, "Text6")->setText(QStringLiteral("half typed"));
        // Cancelling hides the delete-all frame, empties its box and shows no dialog at all.
        button(screen, "Command8")->click();
        QVERIFY(frame(screen, "Frame3")->isHidden());
        QVERIFY(box(screen, "Text6")->text().isEmpty());
        QVERIFY(station.dialogs.shown.isEmpty());
    }
};

// Builds the application and runs every private slot in declaration order, with cleanup after
// each.
QTEST_MAIN(DeleteSlipsTest)
#include "tst_deleteslips.moc"
