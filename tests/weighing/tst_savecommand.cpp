// The Save button of the weighing screen: checks, store, completion, flags, and what happens when
// the store fails or the number is taken.
#include "db/Connection.h"
#include "db/Database.h"
#include "db/Sql.h"
#include "domain/devices/GsmModem.h"
#include "domain/weighing/SlipGrids.h"
#include "platform/LockableComboBox.h"
#include "platform/Workbook.h"
#include "screens/app/MDIForm1.h"
#include "screens/weighing/ResultGrid.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/FakeModem.h"
#include "support/OtherProgram.h"
#include "support/PortPair.h"
#include "support/Recorders.h"
#include "support/RecordingPrinter.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>

#include <chrono>
#include <future>
#include <thread>

namespace {
// Runs the Save path of the weighing screen end to end against a TestStation database, with
// recorders in place of the dialogs, sound, printer, sendmail and a modem on a port pair. Most
// tests fill the boxes through enterGrossFirst or enterSecondWeighing, then either click Command6
// (Save) or Command8 (Print), or call saveSlip with a SaveOptions preset and read its SaveResult.
// Each then checks the dialog texts, the status label Label44, the rows in weight, veh and
// prepaidusage, the locked entry controls and the six Flags. The rule guarded most often is that a
// refusal or a failed store leaves flags, label, locks and tables as they were, so the same entry
// saves again once mended. The saved and updated texts are what Label44 must show after an insert
// and after an update.
const QString saved = QStringLiteral("Entry Saved Successfully:Press F3 For New Entry");
const QString updated = QStringLiteral("Entry Updated Successfully:Press F3 For New Entry");

// A new slip 41 on weighbridge 1 whose gross was captured and confirmed.
void enterGrossFirst(weightment &s, const QString &slip = QStringLiteral("41"))
{
    // Text23 takes the weighbridge and Combo1 the party; Text3 holds the gross, with Text9 and
    // Text12 as the date and time that confirm it, so the confirmation check passes.
    s.Text1->setText(slip);
    s.Text23->setText(QStringLiteral("1"));
    s.Text2->setText(QStringLiteral("MH12AB1234"));
    s.Combo1->setEditText(QStringLiteral("ACME"));
    s.Text3->setText(QStringLiteral("25000"));
    s.Text9->setText(QStringLiteral("03/03/2026"));
    s.Text12->setText(QStringLiteral("09:05"));
    // Tare and net at 0: the slip is stored waiting for its tare, the notare state.
    s.Text4->setText(QStringLiteral("0"));
    s.Text5->setText(QStringLiteral("0"));
    // The charge of 50 is what a prepaid booking takes off the balance: 500 becomes 450 in
    // theSecondWeighingUpdatesAndCompletesTheSlip.
    s.Text8->setText(QStringLiteral("50"));
    s.Text28->setText(QStringLiteral("0"));
    s.Text29->setText(QStringLiteral("0"));
    s.Label27->setText(QStringLiteral("ADMIN"));
    // A new slip with a gross capture running; the Flags checks below show a Save clearing both.
    s.slipMode.startNew();
    s.capturing.start(WeightCapture::Side::Gross);
}

// The same slip back for its tare: picked from the pending list.
void enterSecondWeighing(weightment &s)
{
    enterGrossFirst(s);
    // Net 17000 is gross 25000 less tare 8000; Label27 changes so the second weigher is stored as
    // CLERK.
    s.Text4->setText(QStringLiteral("8000"));
    s.Text10->setText(QStringLiteral("03/03/2026"));
    s.Text13->setText(QStringLiteral("11:20"));
    s.Text5->setText(QStringLiteral("17000"));
    s.Label27->setText(QStringLiteral("CLERK"));
    // Editing turns the save into an update of the stored slip, reported with the updated text.
    s.slipMode.startEditing();
    s.capturing.start(WeightCapture::Side::Tare);
}

// The boxes a successful save locks; Text28 and Text29 are kept out because the first weighing
// leaves them open and the second locks them.
QList<QWidget *> entryControls(weightment &s)
{
    return {s.Text2,  s.Text3,  s.Text4,   s.Text5,  s.Text6,   s.Text7,  s.Text8,   s.Text11,  s.Text12,
            s.Text13, s.Text14, s.Combo16, s.Combo1, s.Combo13, s.Combo6, s.Text26,  s.Combo5,  s.Combo7,
            s.Combo4, s.Text27, s.Text25,  s.Combo2, s.Combo8,  s.Combo9, s.Combo10, s.Combo11, s.Combo12};
}

void unlockAll(weightment &s)
{
    // Each control that is not a line edit is cast to LockableComboBox, so the list may hold only
    // those two kinds.
    for (QWidget *w : entryControls(s) + QList<QWidget *>{s.Text28, s.Text29}) {
        if (auto *box = qobject_cast<QLineEdit *>(w))
            box->setReadOnly(false);
        else
            static_cast<LockableComboBox *>(w)->setLocked(false);
    }
    // Enabled first, so the tests can see a successful save disable them and a failed one leave
    // them.
    s.Command1->setEnabled(true);
    s.Command2->setEnabled(true);
}

// The mode and capture switches of the screen plus Check1, compared as a whole through the
// defaulted == to see what a save left or reset.
struct Flags
{
    bool newSlip, editingSlip, capturingGross, capturingTare, cashEntry, ticked;
    bool operator==(const Flags &) const = default;
};
Flags flagsOf(const weightment &s)
{
    return {s.slipMode.isNew(), s.slipMode.isEditing(), s.capturing.gross(),
            s.capturing.tare(), s.slipMode.cashEntry(), s.Check1->isChecked()};
}

// A grid as it shows: the titles, then each row, cells joined by "|".
QStringList gridShown(const QTableWidget *grid)
{
    QStringList titles;
    for (int c = 0; c < grid->columnCount(); ++c)
        titles << grid->horizontalHeaderItem(c)->text();
    // The title row comes first, so the same rows under other titles still differ.
    QStringList shown{titles.join(u'|')};
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(r, c) ? grid->item(r, c)->text() : QStringLiteral("<no item>"));
        shown << cells.join(u'|');
    }
    return shown;
}

// The pending list of the weighbridge as a fresh read shows it.
QStringList freshPendingList(const QString &weighbridge)
{
    // A throwaway grid filled from SlipGrids::pending gives the list a fresh read shows, the
    // reference for the screen's grid.
    QTableWidget grid;
    fillGrid(&grid, SlipGrids::pending(weighbridge));
    return gridShown(&grid);
}

QString pendingSlips(weightment &s)
{
    QStringList ids;
    // Column 0 of each row joined with commas; no rows gives an empty string.
    for (int r = 0; r < s.MSHFlexGrid2->rowCount(); ++r)
        ids << s.MSHFlexGrid2->item(r, 0)->text();
    return ids.join(u',');
}
}

class SaveCommandTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    void theStepsAfterASaveRunInTheirOrder()
    {
        TestStation station;
        FakeSendmail sendmail;
        // The fake modem listens on port 6 of the pair, the port smsport=6 names below.
        PortPair pair(station.folder(), 6);
        FakeModem phone(pair);
        phone.answerLikeAWorkingModem();
        Workbook sheet;
        // The workbook has to exist for the export to write into it; the next test leaves it out
        // so the export fails.
        QVERIFY(sheet.saveAs(station.path(QStringLiteral("sap.xls"))).ok());
        WB_SQL(QStringLiteral(
            "update other set usesap=1, actemail=1, email='office@example.org', subject='Slip ' where ID=1"));
        WB_SQL(QStringLiteral("update smsset set sms=1, smsport=6"));
        weightment screen;
        phone.pace(*screen.modem);
        enterGrossFirst(screen);
        screen.Text4->setText(QStringLiteral("8000"));   // a remembered tare: both weights, so the e-mail goes too
        screen.Text10->setText(QStringLiteral("03/03/2026"));
        screen.Text13->setText(QStringLiteral("09:06"));
        screen.Text24->setText(QStringLiteral("+919800000000"));

        screen.Command6->click();

        // No dialog at all: every step after the store went through without a message.
        QCOMPARE(station.dialogs.texts(), QStringList());
        Workbook written;
        QVERIFY(written.open(station.path(QStringLiteral("sap.xls"))).ok());
        // Row 2, column 1 holds slip number 41 after the export.
        QCOMPARE(written.cell(2, 1).toInt(), 41);
        QCOMPARE(sendmail.messages().size(), 1);
        QVERIFY(phone.commands.contains("AT+CMGF=1"));
        QCOMPARE(screen.txtLog->toPlainText(), QStringLiteral("Message Sent."));
    }

    // sap.xls missing: the failure is shown; Save ends its steps there, Print (its ticket is out)
    // still sends the e-mail and the SMS.
    void aFailedExportEndsTheStepsOfSaveOnly_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("Save") << false;
        QTest::newRow("Print") << true;
    }

    void aFailedExportEndsTheStepsOfSaveOnly()
    {
        QFETCH(bool, print);
        TestStation station;
        RecordingPrinter printer;
        FakeSendmail sendmail;
        PortPair pair(station.folder(), 6);
        FakeModem phone(pair);
        phone.answerLikeAWorkingModem();
        WB_SQL(QStringLiteral("update other set usesap=1, actemail=1, email='office@example.org' where ID=1"));
        WB_SQL(QStringLiteral("update smsset set sms=1, smsport=6"));
        weightment screen;
        phone.pace(*screen.modem);
        // Both weights are filled, and startNew makes it a new slip, so one save stores it
        // complete.
        enterSecondWeighing(screen);
        screen.slipMode.startNew();
        screen.Text24->setText(QStringLiteral("+919800000000"));
        station.dialogs.inputs << QStringLiteral("1");   // Print's copies

        (print ? screen.Command8 : screen.Command6)->click();

        // The export failure is the one dialog in both rows, and the slip is already stored
        // complete by then.
        QCOMPARE(station.dialogs.texts().size(), 1);
        QVERIFY2(station.dialogs.lastText().startsWith(QLatin1String("sap.xls was not updated")),
                 qPrintable(station.dialogs.lastText()));
        QCOMPARE(stateOf(41, QStringLiteral("1")), QStringLiteral("complete"));
        // Ticket, e-mail and SMS all come only for Print.
        QCOMPARE(printer.jobs.size(), print ? 1 : 0);
        QCOMPARE(sendmail.messages().size(), print ? 1 : 0);
        QCOMPARE(phone.commands.contains("AT+CMGF=1"), print);
    }

    void aNewSlipIsStoredReportedAndLocked()
    {
        TestStation station;
        RecordingSoundPlayer sound;
        WB_SQL(QStringLiteral("update other set useaudio=1, usecredit=1 where ID=1"));   // ACME has no balance
        weightment screen;
        enterGrossFirst(screen);
        unlockAll(screen);
        screen.slipMode.setCashEntry(true);   // a cash entry skips the prepaid check and booking
        // Ticked, to see the save untick it.
        screen.Check1->setChecked(true);

        screen.Command6->click();

        QCOMPARE(station.dialogs.texts(), QStringList());
        QCOMPARE(screen.Label44->text(), saved);
        // Gross only: stored as notare and listed as pending.
        QCOMPARE(stateOf(41, "1"), QStringLiteral("notare"));
        QCOMPARE(sound.played, QStringList{station.path("audio.mp3")});
        QCOMPARE(pendingSlips(screen), QStringLiteral("41"));
        // Every entry control is locked, while price per tonne and amount stay open after a first
        // weighing.
        QCOMPARE(lockedNames(entryControls(screen)).size(), entryControls(screen).size());
        QVERIFY(!locked(screen.Text28) && !locked(screen.Text29));
        QVERIFY(!screen.Command1->isEnabled() && !screen.Command2->isEnabled());
        QVERIFY(flagsOf(screen) == (Flags{false, false, false, false, false, false}));
        // No usage booked, as a cash entry, and no veh row is written by this first weighing.
        QCOMPARE(count("prepaidusage"), 0);
        QCOMPARE(count("veh"), 0);

        // Saved again straight away: no mode is set, so nothing is stored, played or booked.
        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 1000)"));
        // With a balance of 1000 the prepaid check would pass, so nothing stored means the save
        // did not run at all.
        screen.Command6->click();
        QCOMPARE(station.dialogs.texts(), QStringList());
        // Still the one row of the first click.
        QCOMPARE(count("weight"), 1);
        QCOMPARE(sound.played.size(), 1);
        QCOMPARE(count("prepaidusage"), 0);
    }

    void theSecondWeighingUpdatesAndCompletesTheSlip()
    {
        TestStation station;
        RecordingSoundPlayer sound;   // useaudio off
        WB_SQL(QStringLiteral("update other set usecredit=1 where ID=1"));
        WB_SQL(QStringLiteral("insert into prepaidbal values (1, 'ACME', 500, '2026-03-01', '10:00')"));
        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 500)"));
        weightment screen;
        enterGrossFirst(screen);
        // The first save is a cash entry: nothing is booked and the balance stays 500.
        screen.slipMode.setCashEntry(true);
        screen.Command6->click();
        QCOMPARE(pendingSlips(screen), QStringLiteral("41"));

        enterSecondWeighing(screen);
        unlockAll(screen);
        // Disabled here to see the completed save enable them again.
        screen.Text3->setEnabled(false);
        screen.Text4->setEnabled(false);
        screen.Command6->click();

        QCOMPARE(station.dialogs.texts(), QStringList());
        QCOMPARE(screen.Label44->text(), updated);
        QCOMPARE(stateOf(41, "1"), QStringLiteral("complete"));
        // secweighby takes the Label27 text of the second weighing.
        QCOMPARE(Sql::run("select secweighby from weight").scalar().toString(), QStringLiteral("CLERK"));
        QCOMPARE(pendingSlips(screen), QString());
        QVERIFY(sound.played.isEmpty());
        QCOMPARE(lockedNames(entryControls(screen)).size(), entryControls(screen).size());
        // After the second weighing price per tonne and amount are locked as well.
        QVERIFY(locked(screen.Text28) && locked(screen.Text29));
        QVERIFY(screen.Text3->isEnabled() && screen.Text4->isEnabled());
        QVERIFY(!screen.Command1->isEnabled() && !screen.Command2->isEnabled());
        // The tare of 8000 is kept for the vehicle in veh.
        QCOMPARE(Sql::run("select twt from veh where vehno='MH12AB1234'").scalar().toDouble(), 8000.0);
        // Not a cash entry this time: the charge is booked and the balance worked out again.
        QCOMPARE(count("prepaidusage"), 1);
        // 500 less the charge of 50 booked by this save.
        QCOMPARE(Sql::run("select balamt from remainbal").scalar().toDouble(), 450.0);
        QVERIFY(flagsOf(screen) == (Flags{false, false, false, false, false, false}));
    }

    void aRefusalChangesNothing_data()
    {
        QTest::addColumn<QString>("balance");   // empty: prepaid off
        QTest::addColumn<QString>("grossTime");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no balance row")
            << "none" << "09:05"
            << "Balance Is Over for Selected Customer or Party Please Recharge Cannot Process For Weightment PRESS F4 "
               "To Cancel or F3 For New Entry";
        QTest::newRow("balance short")
            << "20" << "09:05"
            << "Customer Balance Is Less Then Current Charges   Current Balance Is:'20' Please recharge Cannot Process "
               "For Weightment PRESS F4 To Cancel or F3 For New Entry";
        QTest::newRow("gross unconfirmed") << "" << ""
                                           << "Please confirm Weight by putting cursor on gross weight box "
                                              "and press esc";
    }

    void aRefusalChangesNothing()
    {
        QFETCH(QString, balance);
        QFETCH(QString, grossTime);
        QFETCH(QString, refusal);
        TestStation station;
        // An empty balance leaves usecredit off, so only the confirmation check can refuse.
        if (!balance.isEmpty())
            WB_SQL(QStringLiteral("update other set usecredit=1 where ID=1"));
        if (balance != QLatin1String("none") && !balance.isEmpty())
            WB_SQL(QStringLiteral("insert into remainbal values ('ACME', ?)"), balance.toDouble());
        weightment screen;
        enterGrossFirst(screen);
        // With Text9 cleared the gross is confirmed by Text12 alone, or not at all when grossTime
        // is empty.
        screen.Text9->clear();
        screen.Text12->setText(grossTime);
        unlockAll(screen);
        // A marker, so a cleared or rewritten label would show.
        screen.Label44->setText(QStringLiteral("earlier"));
        const Flags before = flagsOf(screen);

        screen.Command6->click();

        // The refusal is the one dialog, word for word.
        QCOMPARE(station.dialogs.texts(), QStringList{refusal});
        QVERIFY(flagsOf(screen) == before);
        QCOMPARE(count("weight") + count("prepaidusage"), 0);
        QCOMPARE(screen.Label44->text(), QStringLiteral("earlier"));
        // unlockAll opened every entry control and a refusal locks none of them.
        QCOMPARE(lockedNames(entryControls(screen)), QStringList());
    }

    void aTakenNumberIsRefusedAndTheStepsAfterTheStoreRun()
    {
        TestStation station;
        RecordingSoundPlayer sound;
        FakeSendmail sendmail;
        WB_SQL(QStringLiteral("update other set useaudio=1, usecredit=1, actemail=1, email='office@example.org' "
                              "where ID=1"));
        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 1000)"));
        // Slip 41 is already stored on weighbridge 1 as complete, and on weighbridge 2 as well.
        WB_SQL(QStringLiteral("insert into weight (ID, wb, noedit) values (41, '1', 'complete'), (41, '2', 'notare')"));
        weightment screen;
        enterGrossFirst(screen);
        screen.Text4->setText(QStringLiteral("8000"));   // both weights: an e-mail would go for a stored slip
        screen.Text10->setText(QStringLiteral("03/03/2026"));
        screen.Text13->setText(QStringLiteral("09:06"));
        unlockAll(screen);
        // A tare capture running, to see it cleared although nothing is stored.
        screen.capturing.start(WeightCapture::Side::Tare);

        bool modeSeenByTicket = false;
        // saveSlip takes a callback in the ticket's place; this one records the slip mode at the
        // moment it runs.
        const weightment::SaveResult result = screen.saveSlip(weightment::SaveOptions::saveCommand(),
                                                              [&](const SlipValues &) {
                                                                  modeSeenByTicket = screen.slipMode.isNew();
                                                              });

        QCOMPARE(result, weightment::SaveResult::Duplicate);
        QCOMPARE(station.dialogs.texts(), QStringList{"Slip No. already exist"});
        QVERIFY(modeSeenByTicket);   // so the ERP export still runs after it
        QCOMPARE(stateOf(41, "1"), QStringLiteral("complete"));
        // Unlike a refusal, a taken number clears the label and every flag, yet locks nothing and
        // plays, remembers, books and mails nothing.
        QCOMPARE(screen.Label44->text(), QString());
        QVERIFY(sound.played.isEmpty());
        QCOMPARE(lockedNames(entryControls(screen)), QStringList());
        QCOMPARE(count("veh"), 0);
        QCOMPARE(count("prepaidusage"), 0);
        QVERIFY(sendmail.messages().isEmpty());
        QVERIFY(flagsOf(screen) == (Flags{false, false, false, false, false, false}));
    }

    void aFailedStoreIsReportedAndTheEntryCanBeSavedAgain_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("reason");
        // The trigger fails every insert into weight; in the editing row no slip is stored, so the
        // update finds nothing.
        QTest::newRow("insert refused") << false << "the slip could not be written to the database (disk full)";
        QTest::newRow("update finds no slip") << true << "slip 41 of weighbridge 1 is not stored";
    }

    void aFailedStoreIsReportedAndTheEntryCanBeSavedAgain()
    {
        QFETCH(bool, editing);
        QFETCH(QString, reason);
        TestStation station;
        RecordingSoundPlayer sound;
        WB_SQL(QStringLiteral("update other set useaudio=1, usecredit=1 where ID=1"));
        // Aborts every insert into weight with the text disk full, which the dialog must quote.
        WB_SQL(QStringLiteral(
            "create trigger refuse before insert on weight begin select raise(abort, 'disk full'); end"));
        weightment screen;
        if (editing)
            enterSecondWeighing(screen);
        else
            enterGrossFirst(screen);
        unlockAll(screen);
        screen.slipMode.setCashEntry(true);
        screen.Check1->setChecked(true);
        screen.Label44->setText(QStringLiteral("earlier"));
        const Flags before = flagsOf(screen);
        bool ticketPrinted = false;

        // Print's options, with a callback for the ticket that must not run when the store fails.
        const weightment::SaveResult result = screen.saveSlip(weightment::SaveOptions::printCommand(),
                                                              [&](const SlipValues &) { ticketPrinted = true; });

        QCOMPARE(result, weightment::SaveResult::Failed);
        QCOMPARE(station.dialogs.texts().size(), 1);
        QVERIFY2(station.dialogs.lastText().startsWith("Entry could not be saved: " + reason),
                 qPrintable(station.dialogs.lastText()));
        QVERIFY(flagsOf(screen) == before);
        QVERIFY(!ticketPrinted);
        QCOMPARE(screen.Label44->text(), QStringLiteral("earlier"));
        QVERIFY(sound.played.isEmpty());
        QCOMPARE(lockedNames(entryControls(screen)), QStringList());
        // The failed save disabled nothing.
        QVERIFY(screen.Command1->isEnabled());
        // Nothing written in any table: the store is undone as a whole.
        QCOMPARE(count("weight") + count("veh") + count("prepaidusage"), 0);

        // Mended, the same entry saves.
        WB_SQL(QStringLiteral("drop trigger refuse"));
        // An update needs a stored slip, so the one the second weighing expects is put in now.
        if (editing)
            WB_SQL(QStringLiteral("insert into weight (ID, wb, noedit) values (41, '1', 'notare')"));
        // Mode and capture survived the failure, so the Save button finds the same entry to store.
        screen.Command6->click();
        QCOMPARE(screen.Label44->text(), editing ? updated : saved);
        QCOMPARE(count("weight"), 1);
    }

    // Whatever statement another program's lock stops, the save waits once, at most busyWaitMs in
    // all, and then says so; what it wrote before is undone with the rest.
    void aSaveWaitsOnceForADatabaseAnotherProgramHolds_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("stored");
        QTest::newRow("held for writing throughout") << "exclusive" << false;
        // On the write-ahead log a reader, however long it reads, holds no save up.
        QTest::newRow("read throughout") << "reading" << true;
        QTest::newRow("let go after a moment") << "let go" << true;
    }

    void aSaveWaitsOnceForADatabaseAnotherProgramHolds()
    {
        QFETCH(QString, held);
        QFETCH(bool, stored);
        TestStation station;
        // The prepaid booking and the remembered tare: several writes in the one transaction.
        WB_SQL(QStringLiteral("update other set usecredit=1 where ID=1"));
        WB_SQL(QStringLiteral("insert into prepaidbal values (1, 'ACME', 500, '2026-03-01', '10:00')"));
        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 500)"));
        weightment screen;
        enterGrossFirst(screen);
        screen.Text4->setText(QStringLiteral("8000"));
        screen.Text10->setText(QStringLiteral("03/03/2026"));
        screen.Text13->setText(QStringLiteral("09:06"));
        screen.Label44->setText(QStringLiteral("earlier"));
        const Flags before = flagsOf(screen);

        // other holds the database from this thread in the exclusive and reading rows; the let go
        // row holds it from a thread that commits after 300 ms.
        std::optional<OtherProgram> other;
        std::promise<void> holding;   // outlives the thread that sets it
        std::thread letsGo;
        if (held == QLatin1String("let go")) {
            letsGo = std::thread([&holding] {
                OtherProgram briefly(QStringLiteral("other program, briefly"));
                briefly.run(QStringLiteral("begin exclusive"));
                holding.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                briefly.run(QStringLiteral("commit"));
            });
            // The save starts only once the other connection holds its exclusive lock.
            holding.get_future().wait();
        } else {
            other.emplace();
            other->run(held == QLatin1String("exclusive") ? QStringLiteral("begin exclusive")
                                                          : QStringLiteral("begin"));
            // The select starts a read that stays open until other is reset after the save.
            if (held == QLatin1String("reading"))
                other->run(QStringLiteral("select count(*) from weight"));
        }
        QElapsedTimer took;
        took.start();

        screen.Command6->click();

        // Elapsed time is taken before the thread is joined, so only the time the save itself
        // waited counts.
        const qint64 ms = took.elapsed();
        if (letsGo.joinable())
            letsGo.join();
        other.reset();
        // busyWaitMs plus 1500 ms of slack: a save that waited afresh on each of its several
        // statements would go past it.
        QVERIFY2(ms < Sql::busyWaitMs + 1500, qPrintable(QStringLiteral("the save took %1 ms").arg(ms)));
        if (stored) {
            QCOMPARE(station.dialogs.texts(), QStringList());
            QCOMPARE(screen.Label44->text(), saved);
            // One row each: the slip, the remembered tare of 8000 and the booked charge of 50.
            QCOMPARE(count("weight") + count("veh") + count("prepaidusage"), 3);
            return;
        }
        QCOMPARE(station.dialogs.texts(),
                 QStringList{"Entry could not be saved: the database is in use by another program, which holds it "
                             "locked. The slip was not saved: save it again once that program has let go of the "
                             "database."});
        QCOMPARE(count("weight") + count("veh") + count("prepaidusage"), 0);
        // The booking was undone with the rest: the balance is still 500.
        QCOMPARE(balanceOf(QStringLiteral("ACME")), 500.0);
        QCOMPARE(screen.Label44->text(), QStringLiteral("earlier"));
        QVERIFY(flagsOf(screen) == before);

        // The other program gone, the same entry saves, each statement waiting as before.
        screen.Command6->click();
        QCOMPARE(screen.Label44->text(), saved);
        QCOMPARE(count("weight"), 1);
    }

    // Put in place without a read when nothing else changed the database; read again when
    // something did: either way as a fresh read gives it.
    void thePendingListAfterASaveIsWhatAReadGives_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<bool>("bothWeights");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("listed");   // the slips of the fresh read

        QTest::newRow("a new slip goes in its place") << "41" << "MH12AB1234" << false << false << "" << "40,41,43";
        QTest::newRow("a new slip weighed twice stays off") << "41" << "MH12AB1234" << true << false << ""
                                                            << "40,43";
        QTest::newRow("a NEW-TRUCK stays off") << "41" << "new-truck" << false << false << "" << "40,43";
        QTest::newRow("the second weighing takes it off") << "40" << "MH12AB1234" << true << true << "" << "43";
        QTest::newRow("a slip still waiting shows its new vehicle") << "43" << "MH12ZZ9999" << false << true << ""
                                                                    << "40,43";
        QTest::newRow("another program added a slip") << "41" << "MH12AB1234" << false << false << "other program"
                                                      << "40,41,42,43";
        QTest::newRow("the station took one off") << "41" << "MH12AB1234" << false << false << "station"
                                                  << "40,41";
        QTest::newRow("the list was another weighbridge's")
            << "41" << "MH12AB1234" << false << false << "other weighbridge" << "40,41,43";
    }

    void thePendingListAfterASaveIsWhatAReadGives()
    {
        QFETCH(QString, slip);
        QFETCH(QString, vehicle);
        QFETCH(bool, bothWeights);
        QFETCH(bool, editing);
        QFETCH(QString, meanwhile);
        QFETCH(QString, listed);
        TestStation station;
        // Stored charges: the slip loader asks nothing.
        WB_SQL(QStringLiteral("insert into weight (ID, wb, noedit, veh_no, gwt, twt, charge) values "
                              "(39, '1', 'complete', 'A', 20000, 7000, 0), (40, '1', 'notare', 'B', 20000, 0, 0), "
                              "(43, '1', 'notare', 'C', 21000, 0, 0), (44, '1', 'nogross', 'NEW-TRUCK', 0, 7000, 0), "
                              "(41, '2', 'notare', 'D', 22000, 0, 0)"));
        // Weighbridge 1 waits on 40 and 43; 39 is complete, 44 is nogross with a NEW-TRUCK, and 41
        // belongs to weighbridge 2, so slip 41 on weighbridge 1 is no duplicate, and neither 39
        // nor 44 appears in the lists expected.
        weightment screen;
        // The list shown is weighbridge 2's only in the other weighbridge row; the save is always
        // on weighbridge 1.
        const QString shown = meanwhile == QLatin1String("other weighbridge") ? QStringLiteral("2")
                                                                              : QStringLiteral("1");
        // Set to the other number first, so setting the shown one is a change and reads its list.
        screen.Text23->setText(shown == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"));
        screen.Text23->setText(shown);   // choosing the weighbridge reads its pending list
        QCoreApplication::processEvents();   // and the F3 that follows the choice
        QCOMPARE(gridShown(screen.MSHFlexGrid2), freshPendingList(shown));
        {
            // Blocked, so going back to weighbridge 1 reads no list and the grid keeps weighbridge
            // 2's list in the other weighbridge row.
            const QSignalBlocker quiet(screen.Text23);
            screen.Text23->setText(QStringLiteral("1"));
        }
        enterGrossFirst(screen, slip);
        screen.Text2->setText(vehicle);
        if (bothWeights) {
            screen.Text4->setText(QStringLiteral("8000"));
            screen.Text10->setText(QStringLiteral("03/03/2026"));
            screen.Text13->setText(QStringLiteral("11:20"));
        }
        if (editing)
            screen.slipMode.startEditing();
        // A separate connection adds slip 42, which the screen has not seen.
        if (meanwhile == QLatin1String("other program"))
            OtherProgram().run(
                QStringLiteral("insert into weight (ID, wb, noedit, veh_no) values (42, '1', 'notare', 'E')"));
        // Changed through the test's own connection, outside the screen.
        if (meanwhile == QLatin1String("station"))
            WB_SQL(QStringLiteral("update weight set noedit='complete' where ID=43 and wb='1'"));

        QCOMPARE(screen.saveSlip(weightment::SaveOptions::saveCommand()),
                 editing ? weightment::SaveResult::Updated : weightment::SaveResult::Inserted);

        // Read after the save, so the expected list holds both the save and the change made
        // meanwhile.
        const QStringList fresh = freshPendingList(QStringLiteral("1"));
        QCOMPARE(gridShown(screen.MSHFlexGrid2), fresh);
        QCOMPARE(pendingSlips(screen), listed);
    }

    // Every weight and amount box by the one number rule, on a new slip and on a stored one alike.
    void aBoxThatIsNoNumberStopsTheSave_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        // Each box with the name the dialog gives it.
        const QList<QPair<const char *, const char *>> boxes{{"Text3", "gross weight"},     {"Text4", "tare weight"},
                                                             {"Text5", "net weight"},       {"Text8", "charge"},
                                                             {"Text28", "price per tonne"}, {"Text29", "amount"}};
        // Twelve rows: each of the six boxes on an insert and on an update.
        for (const bool editing : {false, true})
            for (const auto &[box, name] : boxes)
                QTest::addRow("%s: %s", editing ? "update" : "insert", name) << editing << box << name;
    }

    void aBoxThatIsNoNumberStopsTheSave()
    {
        QFETCH(bool, editing);
        QFETCH(QString, box);
        QFETCH(QString, name);
        TestStation station;
        weightment screen;
        if (editing) {
            // A stored slip for the update to find, left notare whatever the box.
            WB_SQL(QStringLiteral("insert into weight (ID, wb, gwt, noedit) values (41, '1', 25000, 'notare')"));
            enterSecondWeighing(screen);
        } else {
            enterGrossFirst(screen);
        }
        unlockAll(screen);
        QLineEdit *numberBox = screen.findChild<QLineEdit *>(box);
        {
            // As a text that got past the box's own check.
            const QSignalBlocker quiet(numberBox);
            numberBox->setText(QStringLiteral("25000 KG"));
        }
        const Flags before = flagsOf(screen);

        // A text that is no number makes the save Failed, not Refused, and the dialog quotes the
        // text as written.
        QCOMPARE(screen.saveSlip(weightment::SaveOptions::saveCommand()), weightment::SaveResult::Failed);
        QCOMPARE(station.dialogs.texts(),
                 QStringList{
                     QStringLiteral("Entry could not be saved: the %1 \"25000 KG\" is not a number").arg(name)});
        // On an update the stored slip is untouched; on an insert no row is written.
        QCOMPARE(count("weight"), editing ? 1 : 0);
        QCOMPARE(stateOf(41, "1"), editing ? QStringLiteral("notare") : QString());
        QCOMPARE(count("veh") + count("prepaidusage"), 0);
        QVERIFY(flagsOf(screen) == before);
    }

    void theUnattendedKeySavesWithItsOwnDifferences()
    {
        TestStation station;
        RecordingSoundPlayer sound;
        WB_SQL(QStringLiteral("update other set useaudio=1, usecredit=1 where ID=1"));
        weightment screen;
        enterGrossFirst(screen);
        unlockAll(screen);
        screen.slipMode.setCashEntry(true);   // not looked at by the key
        screen.Check1->setChecked(true);
        screen.capturing.start(WeightCapture::Side::Tare);

        QCOMPARE(screen.saveSlip(weightment::SaveOptions::unattendedKey()), weightment::SaveResult::Refused);
        // No balance row, cash entry or not; told in the status label, as nobody is there to click.
        QCOMPARE(station.dialogs.texts(), QStringList());
        QVERIFY(screen.Label44->text().startsWith(QLatin1String("Entry Not Saved: Balance Is Over")));

        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 1000)"));
        // The balance now covers the charge, so the taken number is what stops the next save.
        WB_SQL(QStringLiteral("insert into weight (ID, wb, noedit) values (41, '1', 'complete')"));
        QCOMPARE(screen.saveSlip(weightment::SaveOptions::unattendedKey()), weightment::SaveResult::Duplicate);
        QCOMPARE(station.dialogs.texts(), QStringList());   // told in the status label: nobody is there to click

        // Filled again as a new slip, numbered 42, which is free.
        enterGrossFirst(screen);
        screen.Text1->setText(QStringLiteral("42"));
        screen.capturing.start(WeightCapture::Side::Tare);   // only a gross capture ends
        QCOMPARE(screen.saveSlip(weightment::SaveOptions::unattendedKey()), weightment::SaveResult::Inserted);
        QCOMPARE(station.dialogs.texts(), QStringList());
        // No sound, although useaudio is on.
        QVERIFY(sound.played.isEmpty());
        // Combo13 is the one entry control the key leaves open.
        QVERIFY(!locked(screen.Combo13));
        QCOMPARE(lockedNames(entryControls(screen)).size(), entryControls(screen).size() - 1);
        QCOMPARE(count("prepaidusage"), 1);   // booked although marked cash
        // The key keeps the tare capture, the cash mark and Check1; only the slip mode is cleared.
        QVERIFY(flagsOf(screen) == (Flags{false, false, false, true, true, true}));
    }

    void aCloseAskedForDuringTheCommandWaitsForItsEnd()
    {
        TestStation station;
        RecordingSpeaker voice;
        WB_SQL(QStringLiteral(
            "insert into weight (ID, wb, noedit, charge) values (41, '1', 'complete', 0)"));   // a stored charge: the loader shows no box
        // Shown in the main window, so a close goes through its sub-window.
        QPointer<weightment> screen = weightment::showInMainWindow();
        enterGrossFirst(*screen);
        int clicksDuringTheBox = 0;
        bool openDuringTheCommand = false;
        // Runs while a dialog box is up, in the middle of the command; only the first box acts.
        station.dialogs.whileShown = [&](const Dialogs::Box &) {
            if (clicksDuringTheBox++ > 0)
                return;
            screen->Command6->click();   // ignored: the command is running
            // Closing the sub-window mid-command leaves the screen up until the command ends, as
            // the flag records.
            MDIForm1::instance()->windowOf(screen)->close();
            openDuringTheCommand = screen->isVisible();
        };

        screen->Command6->click();

        QVERIFY(openDuringTheCommand);
        QCOMPARE(station.dialogs.texts(), QStringList{"Slip No. already exist"});
        // The command ran to its end: the taken number cleared the new-slip mode.
        QVERIFY(!screen->slipMode.isNew());
        // The close asked for earlier happens once the command is done, deleting the screen and
        // its sub-window.
        QTRY_VERIFY(!screen);
        QTRY_VERIFY(MDIForm1::instance()->area()->subWindowList().isEmpty());
    }
};

QTEST_MAIN(SaveCommandTest)
#include "tst_savecommand.moc"
