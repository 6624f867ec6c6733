// The party bill screen as the office uses it: the selection, Add, Edit, Save, Cancel and Print,
// opened from the main window's menu.
#include "bills/BillFixture.h"
#include "platform/AppPaths.h"
#include "platform/LockableComboBox.h"
#include "screens/app/MDIForm1.h"
#include "screens/bills/billing.h"
#include "screens/reports/ReportGrid.h"
#include "support/Clerk.h"
#include "support/Controls.h"
#include "support/MainWindow.h"
#include "support/Windows.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {
using BillFixture::billRow;
using BillFixture::bills;

// A station on 20 January 2025 with the bill fixture's slips, the parties, and the administrator logged in.
struct Station : LoggedInStation
{
    // The clock is set after the fixture's period, so date pickers that start on today show 20
    // January 2025, as the tests expect.
    Station()
    {
        clock.set(QDateTime(QDate(2025, 1, 20), QTime(10, 0)));
        BillFixture::addSlips();
        // Both parties exist in the customer table for the party box.
        WB_SQL("insert into customer (name) values ('BETA'), ('ACME')");
    }
};

// The screen and its controls by their names.
struct Screen
{
    // Members are initialised in declaration order, so screen must stay first: every control
    // lookup below uses it.
    billing *screen = qobject_cast<billing *>(openFromMenu("cdb"));
    QLineEdit *Text4 = control<QLineEdit>(screen, "Text4");
    LockableComboBox *Combo1 = control<LockableComboBox>(screen, "Combo1");
    QComboBox *Combo2 = control<QComboBox>(screen, "Combo2");
    QComboBox *Combo3 = control<QComboBox>(screen, "Combo3");
    QDateEdit *from = control<QDateEdit>(screen, "DTPicker1");
    QDateEdit *to = control<QDateEdit>(screen, "DTPicker2");
    QLineEdit *Text3 = control<QLineEdit>(screen, "Text3");
    QCheckBox *Check1 = control<QCheckBox>(screen, "Check1");
    ReportGrid *grid = control<ReportGrid>(screen, "MSHFlexGrid1");

    // The leading :: calls the free helper; without it this member would call itself.
    void click(const char *button) { ::click(screen, button); }
    // Sets the fixture's period and the given type, then presses Ok (Command1) to list the
    // matching slips.
    void select(const QString &type)
    {
        from->setDate(BillFixture::from);
        to->setDate(BillFixture::to);
        Combo2->setEditText(type);
        click("Command1");
    }
    QString total(const char *name) const { return control<QLineEdit>(screen, name)->text(); }
    QStringList totals() const
    {
        // The order is count, gross, tare, net and amount, as the worked totals in the tests show.
        return {total("Text5"), total("Text6"), total("Text2"), total("Text1"), Text3->text()};
    }
    QStringList slips() const
    {
        QStringList ids;
        for (int r = 0; r < grid->rows(); ++r)
            ids << grid->text(r, 0);
        return ids;
    }
    bool fieldsLocked() const
    {
        // Text4's read-only state is the reference. Text3 and Combo1 must agree with it, and
        // Check1 must be enabled exactly when the fields are not locked. A mismatch stops the
        // whole run through qFatal.
        const bool locked = Text4->isReadOnly();
        if (Text3->isReadOnly() != locked || Combo1->isLocked() != locked || Check1->isEnabled() == locked)
            qFatal("the bill fields are not locked alike");
        return locked;
    }
    // Back to this screen from another child window.
    void activateAgain()
    {
        // Opening another screen from the menu moves activation away, so setting this window
        // active again runs the screen's activation.
        openFromMenu("prebalchk");
        mainWindow()->area()->setActiveSubWindow(mainWindow()->windowOf(screen));
        QCOMPARE(mainWindow()->activeScreen(), screen);
    }
};

QStringList billFile()
{
    QStringList lines = QString::fromUtf8(fileContents(AppPaths::inProgramFolder(QStringLiteral("billing.doc"))))
                            .split(QStringLiteral("\r\n"));
    // Splitting on CRLF leaves an empty item after the last CRLF when the file ends with one; it
    // is dropped here.
    lines.removeLast();
    return lines;
}
}

class BillScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    void theMenuItemOpensTheScreenWithTheBillFieldsLocked()
    {
        Station station;
        Screen s;
        QVERIFY(s.screen);
        QCOMPARE(s.screen->objectName(), QStringLiteral("billing"));
        QVERIFY(mainWindow()->windowOf(s.screen)->isMaximized());
        QVERIFY(s.fieldsLocked());
        QVERIFY(s.Combo3->isHidden());
        // DEBIT is the preset type, and the period starts on the station's day.
        QCOMPARE(s.Combo2->currentText(), QStringLiteral("DEBIT"));
        QCOMPARE(s.from->date(), QDate(2025, 1, 20));
        s.click("Command1");   // the party box is empty: nothing listed
        QCOMPARE(s.slips(), QStringList{});
        QCOMPARE(s.totals(), (QStringList{"0", "0", "0", "0", "0"}));
        QVERIFY(station.dialogs.texts().isEmpty());
    }

    void aBillIsAddedOnItsSelectionAndSavedOnce()
    {
        Station station;
        Screen s;
        s.click("Command3");
        // With no bills stored, Add proposes 1.
        QCOMPARE(s.Text4->text(), QStringLiteral("1"));
        QVERIFY(!s.fieldsLocked());
        QVERIFY(s.screen->isAddingBill());
        s.Combo1->setEditText(QString());
        // The party is typed in lower case, but the bill is stored as ACME, and slip 3 of party
        // Acme is listed too.
        QTest::keyClicks(s.Combo1, "acme");
        s.Combo2->setEditText(QString());
        QTest::keyClicks(s.Combo2, "both");
        QCOMPARE(s.Combo2->currentText(), QStringLiteral("BOTH"));
        s.from->setDate(BillFixture::from);
        s.to->setDate(BillFixture::to);
        s.click("Command1");
        // Slips 1 to 3 of weighbridge 1 are listed, and slip 3 counts although it was tared after
        // the period. Slips 4 and 8 of weighbridge 2, slip 5 from before the period, slip 6 of
        // BETA and slip 7 without a first-weighing day are not listed.
        QCOMPARE(s.slips(), (QStringList{"1", "2", "3"}));
        // From slips 1 to 3: gross 20000 + 15000 + 18000.5 = 53000.5, tare 7500 + 7500 + 6000 =
        // 21000, net 12500 + 7500 + 12000.5 = 32000.5, and charge 50 + 40.5 + 60 = 150.5, which
        // also fills the amount.
        QCOMPARE(s.totals(), (QStringList{"3", "53000.5", "21000", "32000.5", "150.5"}));

        s.click("Command5");
        QCOMPARE(station.dialogs.texts(), QStringList{"Saved successfully"});
        // The row holds the number, the party, the period, the amount and 0 for the unticked
        // Check1.
        QCOMPARE(billRow(1), (QStringList{"1", "ACME", "2024-12-28", "2025-01-05", "150.5", "0"}));
        QVERIFY(s.fieldsLocked());
        QVERIFY(!s.screen->isAddingBill());
        // After a save the screen is idle, so a second Save stores nothing and shows no message.
        s.click("Command5");   // nothing is being added any more
        QCOMPARE(station.dialogs.texts().size(), 1);
        QCOMPARE(bills(), 1);

        s.click("Command3");
        // The next proposal is one above the stored bill, and the amount is emptied.
        QCOMPARE(s.Text4->text(), QStringLiteral("2"));
        QCOMPARE(s.Text3->text(), QString());
        s.Text4->setText(QStringLiteral("1"));
        s.Text3->setText(QStringLiteral("99"));
        // A number already stored is refused; the screen stays in adding with its fields open.
        s.click("Command5");
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Bill No. already exist"));
        QVERIFY(s.screen->isAddingBill());
        QVERIFY(!s.fieldsLocked());
        QCOMPARE(bills(), 1);
        s.Text4->setText(QStringLiteral("2"));
        // An amount that is not a number is refused as well, and still only one bill is stored.
        s.Text3->setText(QStringLiteral("1.2.3"));
        s.click("Command5");
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("The bill amount (Total) must be a number."));
        QCOMPARE(bills(), 1);
    }

    void anEditedBillSavedTickedTurnsTheSelectedSlipsToCash()
    {
        Station station;
        WB_SQL("insert into bill values (4, 'ACME', '2024-12-28', '2025-01-05', 110, 0)");
        QMap<QString, QString> expected = BillFixture::types();
        // Only the DEBIT slips that the selection lists, 1 and 3, are to become CASH. Slip 4 on
        // weighbridge 2 and slips 5 to 7 keep their type.
        expected["1/1"] = expected["1/3"] = QStringLiteral("CASH");
        Screen s;
        // The queued answer fills the number prompt. 04 finds bill 4, while Text4 keeps the text
        // as typed.
        station.dialogs.inputs.enqueue(QStringLiteral("04"));
        s.click("Command4");
        QCOMPARE(station.dialogs.inputPrompts, QStringList{"Enter Party Bill No"});
        QCOMPARE(s.Text4->text(), QStringLiteral("04"));
        QCOMPARE(s.Combo1->currentText(), QStringLiteral("ACME"));
        QCOMPARE(s.from->date(), BillFixture::from);
        QCOMPARE(s.to->date(), BillFixture::to);
        QCOMPARE(s.Text3->text(), QStringLiteral("110"));
        QVERIFY(!s.Check1->isChecked());
        QVERIFY(!s.fieldsLocked());
        QVERIFY(s.screen->isEditingBill());

        s.select(QStringLiteral("DEBIT"));
        QCOMPARE(s.slips(), (QStringList{"1", "3"}));
        // Saving with Check1 ticked stores the flag as 1 and converts the listed slips, giving
        // both messages in that order.
        s.Check1->setChecked(true);
        s.click("Command5");
        QCOMPARE(station.dialogs.texts(),
                 (QStringList{"Updated successfully", "Transaction for the party converted to CASH"}));
        QCOMPARE(billRow(4), (QStringList{"4", "ACME", "2024-12-28", "2025-01-05", "110", "1"}));
        QCOMPARE(BillFixture::types(), expected);
        QVERIFY(!s.screen->isEditingBill());
        QVERIFY(s.fieldsLocked());
        // The grid shows the slips as they now are, without another Ok; the amount stays the bill's.
        QCOMPARE(s.slips(), QStringList{});
        QCOMPARE(s.totals(), (QStringList{"0", "0", "0", "0", "110"}));
    }

    // Print writes the paid bill with the slips it covers, then the grid follows the marking.
    void aPaidBillPrintsItsSlipsThenTheGridShowsThemAsCash()
    {
        Station station;
        WB_SQL("insert into bill values (4, 'ACME', '2024-12-28', '2025-01-05', 110, 0)");
        Screen s;
        station.dialogs.inputs.enqueue(QStringLiteral("4"));
        s.click("Command4");
        s.select(QStringLiteral("DEBIT"));
        s.Check1->setChecked(true);
        // Print (Command6) saves the edit as Save does and also writes billing.doc.
        s.click("Command6");
        QCOMPARE(station.dialogs.texts(),
                 (QStringList{"Updated successfully", "Transaction for the party converted to CASH"}));
        const QStringList lines = billFile();
        QCOMPARE(lines.size(), 21);
        QVERIFY(lines.at(16).startsWith(QStringLiteral("  1      MH12AB1001")));
        QVERIFY(lines.at(17).startsWith(QStringLiteral("  3      TN09Z3003")));
        QCOMPARE(s.slips(), QStringList{});
        QCOMPARE(s.Text3->text(), QStringLiteral("110"));
        s.select(QStringLiteral("CASH"));
        // Slips 1 and 3 are now CASH and are listed beside slip 2.
        QCOMPARE(s.slips(), (QStringList{"1", "2", "3"}));
    }

    void aBillAddedOverAnEditIsStoredThenTheEditIsSaved()
    {
        Station station;
        WB_SQL("insert into bill values (4, 'ACME', '2024-12-28', '2025-01-05', 110, 0)");
        Screen s;
        station.dialogs.inputs.enqueue(QStringLiteral("4"));
        s.click("Command4");
        s.click("Command3");
        // Add during an edit proposes 5, one above the highest stored bill 4.
        QCOMPARE(s.Text4->text(), QStringLiteral("5"));
        s.Combo1->setEditText(QStringLiteral("BETA"));
        s.Text3->setText(QStringLiteral("20"));
        s.click("Command5");
        QCOMPARE(station.dialogs.texts(), QStringList{"Saved successfully"});
        QVERIFY(s.fieldsLocked());
        // The fields lock after the new bill is saved, but the edit of bill 4 is still pending.
        QVERIFY(s.screen->isEditingBill());
        s.click("Command5");   // the pending edit, on the bill the screen shows
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Updated successfully"));
        QVERIFY(!s.screen->isEditingBill());
        QCOMPARE(bills(), 2);
    }

    void editOfAnUnknownNumberSaysSoAndEditsNothing()
    {
        Station station;
        WB_SQL("insert into bill values (4, 'ACME', '2024-12-28', '2025-01-05', 110, 0)");
        Screen s;
        station.dialogs.inputs.enqueue(QStringLiteral("12"));
        s.click("Command4");
        // An unknown number is reported; the fields stay locked and the number box is left empty.
        QCOMPARE(station.dialogs.texts(), QStringList{"No bill has Bill No. 12."});
        QVERIFY(s.fieldsLocked());
        QVERIFY(!s.screen->isEditingBill());
        QCOMPARE(s.Text4->text(), QString());
        // Save then has nothing to store and adds no message.
        s.click("Command5");
        QCOMPARE(station.dialogs.texts().size(), 1);

        s.click("Command4");   // cancelled: nothing said
        QCOMPARE(station.dialogs.texts().size(), 1);
        QVERIFY(s.fieldsLocked());
        QVERIFY(!s.screen->isEditingBill());
    }

    void anEditThatChangesNoBillStaysInEditing()
    {
        Station station;
        WB_SQL("insert into bill values (4, 'ACME', '2024-12-28', '2025-01-05', 110, 0)");
        const QMap<QString, QString> before = BillFixture::types();
        Screen s;
        station.dialogs.inputs.enqueue(QStringLiteral("4"));
        s.click("Command4");
        // The number is changed to 9, which matches no bill, so Save updates nothing. Check1 and
        // BOTH convert no slips, bill 4 keeps flag 0, and the screen stays in editing.
        s.Text4->setText(QStringLiteral("9"));
        s.Check1->setChecked(true);
        s.Combo2->setEditText(QStringLiteral("BOTH"));
        s.click("Command5");
        QCOMPARE(station.dialogs.texts(), QStringList{"No bill has Bill No. 9: nothing was updated."});
        QVERIFY(s.screen->isEditingBill());
        QVERIFY(!s.fieldsLocked());
        QCOMPARE(BillFixture::types(), before);
        QCOMPARE(billRow(4).last(), QStringLiteral("0"));
    }

    void anActivationKeepsThePeriodOfABillInTheMaking()
    {
        Station station;
        Screen s;
        s.click("Command3");
        s.from->setDate(BillFixture::from);
        // While a bill is being added, activation keeps the period the user set.
        s.activateAgain();
        QCOMPARE(s.from->date(), BillFixture::from);
        QVERIFY(s.screen->isAddingBill());

        // Cancel (Command7) ends the adding, after which activation resets the start date to the
        // station's day.
        s.click("Command7");
        s.from->setDate(BillFixture::from);
        s.activateAgain();
        QCOMPARE(s.from->date(), QDate(2025, 1, 20));
        QVERIFY(s.fieldsLocked());
    }

    void cancelShowsTheHighestBillOrEmptiesTheFields()
    {
        Station station;
        Screen s;
        s.click("Command3");
        s.Combo1->setEditText(QStringLiteral("BETA"));
        s.Text3->setText(QStringLiteral("12"));
        s.Check1->setChecked(true);
        // With no bills stored, Cancel empties the fields and clears Check1.
        s.click("Command7");
        QCOMPARE((QStringList{s.Text4->text(), s.Combo1->currentText(), s.Text3->text()}), (QStringList{"", "", ""}));
        QVERIFY(!s.Check1->isChecked());
        QVERIFY(!s.screen->isAddingBill());
        QVERIFY(s.fieldsLocked());

        WB_SQL("insert into bill values (10, 'BETA', '2024-11-01', '2024-11-30', 75.5, 1), "
               "(3, 'ACME', '2024-12-01', '2024-12-31', 20, 0)");
        // Of bills 10 and 3, Cancel shows 10, the highest number, with its period and its ticked
        // flag.
        s.click("Command7");
        QCOMPARE((QStringList{s.Text4->text(), s.Combo1->currentText(), s.Text3->text()}),
                 (QStringList{"10", "BETA", "75.5"}));
        QCOMPARE(s.from->date(), QDate(2024, 11, 1));
        QCOMPARE(s.to->date(), QDate(2024, 11, 30));
        QVERIFY(s.Check1->isChecked());
        QVERIFY(s.fieldsLocked());
        QVERIFY(station.dialogs.texts().isEmpty());
    }

    void printWritesTheBillShownAlsoAfterARefusal()
    {
        Station station;
        // With no company name or address stored, the header is expected to show the texts checked
        // below.
        WB_SQL("update other set company = NULL, addr = NULL");
        WB_SQL("insert into bill values (1, 'ACME', '2024-12-28', '2025-01-05', 110, 0)");
        Screen s;
        s.click("Command3");
        s.Text4->setText(QStringLiteral("001"));
        s.Combo1->setEditText(QStringLiteral("ACME"));
        s.select(QStringLiteral("DEBIT"));
        // The number 001 is refused as a duplicate of bill 1, yet Print still writes the file with
        // the number as typed.
        s.click("Command6");
        QCOMPARE(station.dialogs.texts(), QStringList{"Bill No. already exist"});
        QVERIFY(s.screen->isAddingBill());
        QCOMPARE(bills(), 1);
        const QStringList lines = billFile();
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines.at(0), QStringLiteral("                         Weighbridge Demo"));
        QCOMPARE(lines.at(2), QStringLiteral("               Address Not Available"));
        QCOMPARE(lines.at(8), QStringLiteral("Bill No. :   001"));
        QCOMPARE(lines.at(10), QStringLiteral("From Date    28/12/2024   To Date   05/01/2025"));
        QCOMPARE(lines.at(17),
                 QStringLiteral("  3      TN09Z3003    07/01/2025      18000.5    6000   12000.5   60   "));
        // Slips 1 and 3 give gross 20000 + 18000.5 = 38000.5, tare 7500 + 6000 = 13500, net 12500
        // + 12000.5 = 24500.5 and charge 50 + 60 = 110.
        QCOMPARE(lines.at(19), QStringLiteral("TOTAL ENTRY  2                        38000.5  13500  24500.5  110"));

        // Cancel shows the highest bill, 1, so the next Print writes it as 1 without storing
        // anything.
        s.click("Command7");   // idle: Print saves nothing and says nothing
        station.dialogs.clear();
        s.click("Command6");
        QVERIFY(station.dialogs.texts().isEmpty());
        QCOMPARE(billFile().at(8), QStringLiteral("Bill No. :   1"));
        QCOMPARE(bills(), 1);
    }

    void aUserWithoutTheReportRightIsRefused()
    {
        Station station;
        WB_SQL("update use set stat = 0");
        // A clerk is logged in with allowrpt set to 0 after every user's stat is set to 0.
        logInClerk({{QStringLiteral("allowrpt"), 0}});
        Screen s;
        s.click("Command3");
        // Add is refused with one message, and the screen neither starts adding nor opens its
        // fields.
        QCOMPARE(station.dialogs.texts().size(), 1);
        QVERIFY(!s.screen->isAddingBill());
        QVERIFY(s.fieldsLocked());
    }
};

QTEST_MAIN(BillScreenTest)
#include "tst_billscreen.moc"
