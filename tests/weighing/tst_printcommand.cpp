// The Print button of the weighing screen: the slip saved as Save saves it, its ticket printed from
// what the screen shows, and the steps that follow a save.
#include "db/Sql.h"
#include "domain/ticket/TicketCopies.h"
#include "platform/LockableComboBox.h"
#include "platform/Workbook.h"
#include "screens/app/MDIForm1.h"
#include "screens/weighing/weightment.h"
#include "support/Recorders.h"
#include "support/RecordingPrinter.h"
#include "support/TestStation.h"
#include "support/Windows.h"
#include "ticket/TicketFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace TicketFixture;

namespace {
// Drives the Print button (Command8) of the weighing screen end to end: each test fills the
// screen, queues answers for the copies prompt in the recorded dialogs and clicks. It then checks
// the weight table, the printer's recorded jobs, the dialogs shown, the mail sent and the screen's
// mode flags. A press stores the slip first (an insert for a new slip, an update for one being
// edited, nothing in neither mode), then asks how many copies to print and prints them, then runs
// the export, e-mail and prepaid booking, and at the end clears the modes.
const QString slipPrompt = QStringLiteral("Enter No. of Slip to Print");

// The weighing screen of a station, set up by its activation, printing into a recorder.
struct PrintStation
{
    // Members are built in this order and destroyed in reverse after the destructor body has
    // deleted the main window, so the window goes first while the station, the speaker and the
    // printer still exist.
    TestStation station;
    RecordingSpeaker voices;
    // Records each printed job as placed items, which placed() and texts() read back for the
    // comparisons.
    RecordingPrinter printer;
    weightment *screen = nullptr;

    PrintStation() { MDIForm1::instance()->resize(1366, 768); }
    ~PrintStation() { delete MDIForm1::existing(); }

    // Stops Timer1 so that only the test drives the screen. Label27 is the name a save records
    // ('use' on insert, 'secweighby' on update) and the ticket prints after "Operator:". Clearing
    // the recorded dialogs drops anything shown during opening, so each test sees only what its
    // own press shows.
    weightment *open()
    {
        screen = weightment::showInMainWindow();
        screen->Timer1->stop();
        screen->Label27->setText(QStringLiteral("RUVEL"));   // the logged-in operator
        station.dialogs.clear();
        return screen;
    }
};

// A new slip, both weighings confirmed, every box filled with a value of its own.
void enterCompleteSlip(weightment &s, const QString &slipNo = QStringLiteral("1"))
{
    s.Text1->setText(slipNo);
    s.Text23->setText(QStringLiteral("1"));
    s.Text2->setText(QStringLiteral("KA-06-AB-4321"));
    s.Combo1->setEditText(QStringLiteral("GANESH CRUSHERS"));
    s.Combo17->setEditText(QStringLiteral("HEBBAL QUARRY"));
    s.Combo13->setEditText(QStringLiteral("10 WHEEL"));
    s.Combo3->setEditText(QStringLiteral("20MM JELLY"));
    s.Text3->setText(QStringLiteral("24560"));
    s.Text9->setText(QStringLiteral("14/03/2024"));
    s.Text12->setText(QStringLiteral("09:05"));
    s.Text4->setText(QStringLiteral("8320"));
    s.Text10->setText(QStringLiteral("14/03/2024"));
    s.Text13->setText(QStringLiteral("11:40"));
    s.Text5->setText(QStringLiteral("16240"));
    s.Text8->setText(QStringLiteral("150"));
    s.Text28->setText(QStringLiteral("450"));
    s.Text29->setText(QStringLiteral("7308"));
    s.Text11->setText(QStringLiteral("RY-7781"));
    s.Combo6->setEditText(QStringLiteral("OUT"));
    s.Text26->setText(QStringLiteral("CH-55"));
    s.Combo5->setEditText(QStringLiteral("KAVERI ROADWAYS"));
    s.Combo7->setEditText(QStringLiteral("HEBBAL"));
    s.Combo4->setEditText(QStringLiteral("YELAHANKA"));
    s.Text27->setText(QStringLiteral("12"));
    // The six user boxes get U1 to U6, which the ticket prints under FIELD1 to FIELD6.
    LockableComboBox *const userFields[6] = {s.Combo2, s.Combo8, s.Combo9, s.Combo10, s.Combo11, s.Combo12};
    for (int i = 0; i < 6; ++i)
        userFields[i]->setEditText(QStringLiteral("U%1").arg(i + 1));
    s.Text25->setText(QStringLiteral("/pictures/slip1.jpg"));
    // New-slip mode is set last, so Print stores this slip by insert.
    s.slipMode.startNew();
}

// The screen's mode state held as one value, so a test can check that a press left every mode as
// it found it or cleared them all.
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
// What a completed press leaves: no mode, no capture and Check1 unticked.
const Flags allClear{false, false, false, false, false, false};

// Every test stores on weighbridge '1' (Text23 is "1"), so only the slip number varies. When no
// such row exists, the refusal test expects the result to read as an empty string.
QVariant stored(const QString &column, int id = 1)
{
    return Sql::run(QStringLiteral("select %1 from weight where ID=? and wb='1'").arg(column), {id}).scalar();
}

// Caption and value of an item at its places in the fixture layout.
QStringList itemLines(const char *stem, const QString &caption, const QString &value)
{
    for (const Place &p : places())
        if (qstrcmp(p.stem, stem) == 0)
            return {QStringLiteral("%1,%2 %3").arg(num(p.captionLeft), num(p.captionTop), caption),
                    QStringLiteral("%1,%2 %3").arg(num(p.dataLeft), num(p.dataTop), value)};
    return {};
}

// Installs itself as the printer while it lives. A startJob returning null means there is no
// printer: the screen then shows TicketCopies::notPrinted and still runs its later steps.
class NoPrinter : public Printer
{
public:
    NoPrinter() { Printer::install(this); }
    ~NoPrinter() override { Printer::install(nullptr); }
    std::unique_ptr<PrintJob> startJob() override { return nullptr; }
};
}

class PrintCommandTest : public QObject
{
    Q_OBJECT

private slots:
    // Deletes every window left by the test function just run, so none of them carries over into
    // the next.
    void cleanup() { deleteAllWindows(); }

    // Every optional item is switched on, the camera and multi-axle weighing too, so the ticket
    // carries every line; the expected list follows the order the lines are placed in.
    void aNewSlipIsStoredThenItsTicketPrintsWhatTheScreenShows()
    {
        PrintStation p;
        setStation();
        WB_SQL(QStringLiteral("update other set transport=1, challan=1, source=1, destination=1, inout=1, bags=1, "
                              "royalty=1, usecharge=1, vehtyp=1, usetot=1, adfield1=1, adfield2=1, adfield3=1, "
                              "adfield4=1, adfield5=1, adfield6=1, barcode=1, axle=1 where ID=1"));
        WB_SQL(QStringLiteral("update multiwe set multiweigh=1"));
        WB_SQL(QStringLiteral("update usbset set usbcam=1"));
        WB_SQL(QStringLiteral("insert into axle values (1, 1, 6100, '1'), (1, 2, 8900, '1'), (1, 3, 9560, '1')"));
        weightment *screen = p.open();
        // The three axle rows of slip 1 load into the grid, and their sum 6100 + 8900 + 9560 =
        // 24560 shows in Text32.
        QCOMPARE(screen->MSHFlexGrid3->rowCount(), 3);
        QCOMPARE(screen->Text32->text(), QStringLiteral("24560"));
        enterCompleteSlip(*screen);
        screen->Image1->setPixmap(QPixmap::fromImage(cameraFrame()));   // the camera's last frame
        screen->capturing.start(WeightCapture::Side::Tare);   // the capture still running when Print is pressed

        // While the prompt is open the slip is stored, and neither a reading arriving then nor another
        // press of the button changes anything.
        bool storedBeforePrompt = false;
        // count() runs inside the prompt, so storedBeforePrompt proves the insert came before the
        // question.
        p.station.dialogs.whileAsked = [&](const QString &) {
            storedBeforePrompt = count(QStringLiteral("weight")) == 1;
            screen->Text14->setText(QStringLiteral("30000"));
            screen->Command8->click();   // ignored while this Print runs
        };
        p.station.dialogs.inputs << QStringLiteral("1");
        screen->Command8->click();

        // No message box at all: the copies prompt was the only dialog.
        QCOMPARE(p.station.dialogs.texts(), QStringList());
        QCOMPARE(p.station.dialogs.inputPrompts, QStringList{slipPrompt});
        QVERIFY(storedBeforePrompt);
        // Text4 keeps 8320 although Text14 showed 30000 during the prompt, so the tare capture
        // running at the press took no further reading.
        QCOMPARE(screen->Text4->text(), QStringLiteral("8320"));
        // With both weighings present, the slip is stored as 'complete'.
        QCOMPARE(stored(QStringLiteral("noedit")).toString(), QStringLiteral("complete"));
        QCOMPARE(stored(QStringLiteral("twt")).toDouble(), 8320.0);
        QCOMPARE(stored(QStringLiteral("pic")).toString(), QStringLiteral("/pictures/slip1.jpg"));
        QCOMPARE(stored(QStringLiteral("use")).toString(), QStringLiteral("RUVEL"));
        QCOMPARE(screen->Label44->text(), QStringLiteral("Entry Saved Successfully:Press F3 For New Entry"));
        QVERIFY(flagsOf(*screen) == allClear);

        QCOMPARE(p.printer.jobs.size(), 1);
        // The heading set by setStation comes first, then the caption and value of each item at
        // its fixture place.
        QStringList expected{QStringLiteral("3500,300 Shree Balaji Weighbridge"),
                             QStringLiteral("3500,900 NH-4, Tumkur Road, Bengaluru")};
        expected << itemLines("slip", "SLIP NO.", "1") << itemLines("vehno", "VEHICLE NO.", "KA-06-AB-4321")
                 << itemLines("gross", "GROSS WT. (kg)", "24560") << itemLines("tare", "TARE WT. (kg)", "8320")
                 << itemLines("net", "NET WT. (kg)", "16240") << itemLines("gdate", "Date", "14/03/2024")
                 << itemLines("gtime", "Time", "09:05") << itemLines("tdate", "Date", "14/03/2024")
                 << itemLines("ttime", "Time", "11:40") << itemLines("cust", "PARTY NAME", "GANESH CRUSHERS")
                 << itemLines("inout", "IN/OUT", "OUT") << itemLines("ch", "Challan", "CH-55")
                 << itemLines("trans", "Transporter", "KAVERI ROADWAYS") << itemLines("bag", "Bags ", "12")
                 << itemLines("source", "Source", "HEBBAL") << itemLines("desti", "Destination", "YELAHANKA")
                 << itemLines("roy", "ROYALTY NO.", "RY-7781") << itemLines("charge", "CHARGE", "150")
                 << itemLines("supp", "SUPPLIER", "HEBBAL QUARRY") << itemLines("vtype", "Vehicle Type", "10 WHEEL")
                 << itemLines("product", "MATERIAL", "20MM JELLY") << itemLines("pton", "Price/Tons", "450")
                 << itemLines("amt", "Amount", "7308");
        for (int i = 1; i <= 6; ++i)
            expected << itemLines(QStringLiteral("field%1").arg(i).toLatin1().constData(),
                                  QStringLiteral("FIELD%1").arg(i), QStringLiteral("U%1").arg(i));
        expected << itemLines("wb", "Weighbridge", "1");
        // After the items come the camera picture, the operator's name, the signature line and a
        // second picture across the lower page.
        expected << QStringLiteral("picture 600,5900 3880x940") << QStringLiteral("6000,5900 Operator:")
                 << QStringLiteral("8200,5900 RUVEL") << QStringLiteral("6000,6600 Signature")
                 << QStringLiteral("picture 0,9700 11520x5000");
        // The fixture's axle lines carry 1042 where this ticket carries slip number 1, so that
        // number is replaced before comparing.
        QStringList axles = axleLines();
        for (QString &line : axles)
            line.replace(QStringLiteral("1042"), QStringLiteral("1"));
        expected << axles;
        QCOMPARE(placed(p.printer.jobs.first()), expected);
    }

    // The first press stores a slip with tare and net 0 and no tare date or time, which leaves it
    // 'notare' and in the pending list. The second press, in editing mode, must update that same
    // row rather than add another.
    void completingAPendingSlipUpdatesItThenPrints()
    {
        PrintStation p;   // the delivered station: plain paper, every optional item off
        weightment *screen = p.open();
        enterCompleteSlip(*screen);
        for (QLineEdit *box : {screen->Text4, screen->Text5})
            box->setText(QStringLiteral("0"));
        screen->Text10->clear();
        screen->Text13->clear();
        p.station.dialogs.inputs << QStringLiteral("1");
        screen->Command8->click();
        QCOMPARE(stored(QStringLiteral("noedit")).toString(), QStringLiteral("notare"));
        QCOMPARE(screen->MSHFlexGrid2->rowCount(), 1);

        // Back for its tare: the pending slip is shown again and completed.
        screen->Text1->setText(QString());
        screen->Text1->setText(QStringLiteral("1"));
        screen->Text4->setText(QStringLiteral("8320"));
        screen->Text10->setText(QStringLiteral("15/03/2024"));
        screen->Text13->setText(QStringLiteral("08:10"));
        // A different user completes the slip: 'secweighby' takes this name while 'use' keeps the
        // first, and the second ticket prints it after "Operator:".
        screen->Label27->setText(QStringLiteral("CLERK"));
        screen->slipMode.startEditing();
        p.station.dialogs.inputs << QStringLiteral("1");
        screen->Command8->click();

        QCOMPARE(p.station.dialogs.texts(), QStringList());
        // Still one row: in editing mode the save updates instead of inserting.
        QCOMPARE(count(QStringLiteral("weight")), 1);
        QCOMPARE(stored(QStringLiteral("noedit")).toString(), QStringLiteral("complete"));
        // The screen's day/month/year is stored as year-month-day.
        QCOMPARE(stored(QStringLiteral("twtdate")).toString(), QStringLiteral("2024-03-15"));
        QCOMPARE(stored(QStringLiteral("secweighby")).toString(), QStringLiteral("CLERK"));
        QCOMPARE(stored(QStringLiteral("use")).toString(), QStringLiteral("RUVEL"));
        // Completing the slip also records the tare against the vehicle in the veh table.
        QCOMPARE(Sql::run(QStringLiteral("select twt from veh where vehno='KA-06-AB-4321'")).scalar().toDouble(),
                 8320.0);
        QCOMPARE(screen->Label44->text(), QStringLiteral("Entry Updated Successfully:Press F3 For New Entry"));
        QCOMPARE(screen->MSHFlexGrid2->rowCount(), 0);
        QVERIFY(flagsOf(*screen) == allClear);

        QCOMPARE(p.printer.jobs.size(), 2);
        // Indexes 16 to 19 of the first ticket are the tare date and time, after two heading lines
        // and seven caption-and-value pairs; both values are empty.
        QCOMPARE(p.printer.jobs.first().texts().mid(16, 4),
                 (QStringList{"Date", "", "Time", ""}));   // the tare not weighed yet
        // Only the items every ticket carries, and the supplier, which the screen never hides; no barcode,
        // camera picture or axle table.
        for (const RecordingPrinter::Item &item : p.printer.jobs.last().items)
            QVERIFY(!item.picture);
        QCOMPARE(p.printer.jobs.last().texts(),
                 // clang-format off
                 (QStringList{"Weighbridge Demo", "Address Not Available", "SLIP NO.", "1", "VEHICLE NO.",
                              "KA-06-AB-4321", "GROSS WT. (kg)", "24560", "TARE WT. (kg)", "8320", "NET WT. (kg)",
                              "16240", "Date", "14/03/2024", "Time", "09:05", "Date", "15/03/2024", "Time", "08:10",
                              "PARTY NAME", "GANESH CRUSHERS", "SUPPLIER", "HEBBAL QUARRY", "MATERIAL", "20MM JELLY",
                              "Operator:", "CLERK", "Signature"}));
        // clang-format on
    }

    // Each row names a fault that the test sets up and the message the press must show. The check
    // is a prefix match, so more text may follow the message.
    void aRefusalPrintsNothingAndRunsNoLaterStep_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("balance over") << "no balance row"
                                      << "Balance Is Over for Selected Customer or Party Please Recharge Cannot "
                                         "Process For Weightment PRESS F4 To Cancel or F3 For New Entry";
        QTest::newRow("balance short") << "balance 100"
                                       << "Customer Balance Is Less Then Current Charges   Current Balance Is:'100' "
                                          "Please recharge Cannot Process For Weightment PRESS F4 To Cancel or F3 For "
                                          "New Entry";
        QTest::newRow("weight not confirmed")
            << "gross unconfirmed" << "Please confirm Weight by putting cursor on gross weight box and press esc";
        QTest::newRow("number taken") << "slip 1 stored" << "Slip No. already exist";
        QTest::newRow("store refused")
            << "insert refused"
            << "Entry could not be saved: the slip could not be written to the database (disk full)";
        QTest::newRow("update finds no slip") << "slip 41 edited"
                                              << "Entry could not be saved: slip 41 of weighbridge 1 is not stored";
    }

    // E-mail is switched on, so any later step that ran after a refusal would show up as a sent
    // message.
    void aRefusalPrintsNothingAndRunsNoLaterStep()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        PrintStation p;
        FakeSendmail sendmail;
        WB_SQL(QStringLiteral("update other set actemail=1, email='office@example.org' where ID=1"));
        // Both balance faults need the prepaid system; in "no balance row" the party has no
        // remainbal row at all.
        if (fault.startsWith(QLatin1String("no balance")) || fault.startsWith(QLatin1String("balance")))
            WB_SQL(QStringLiteral("update other set usecredit=1 where ID=1"));
        // A balance of 100 is less than the charge of 150 from enterCompleteSlip, so the press is
        // refused and the balance is quoted.
        if (fault == QLatin1String("balance 100"))
            WB_SQL(QStringLiteral("insert into remainbal values ('GANESH CRUSHERS', 100)"));
        // Slip 1 on weighbridge 1 already exists with vehicle OTHER; the final checks show it is
        // left untouched.
        if (fault == QLatin1String("slip 1 stored"))
            WB_SQL(QStringLiteral("insert into weight (ID, wb, noedit, veh_no, gwt, twt, nwt, charge, ratept, totamt) "
                                  "values (1, '1', 'complete', 'OTHER', 0, 0, 0, 0, 0, 0)"));
        // The trigger aborts every insert into weight with "disk full", and the message is
        // expected to carry that text.
        if (fault == QLatin1String("insert refused"))
            WB_SQL(QStringLiteral(
                "create trigger refuse before insert on weight begin select raise(abort, 'disk full'); end"));
        weightment *screen = p.open();
        enterCompleteSlip(*screen);
        // Slip 41 was never stored, so the update for the slip being edited finds no row.
        if (fault == QLatin1String("slip 41 edited")) {
            enterCompleteSlip(*screen, QStringLiteral("41"));
            screen->slipMode.startEditing();
        }
        // Without its date and time, the gross counts as unconfirmed.
        if (fault == QLatin1String("gross unconfirmed")) {
            screen->Text9->clear();
            screen->Text12->clear();
        }
        // A running capture, cash entry off and a marker in Label44: a refusal must leave all
        // three as they are.
        screen->capturing.start(WeightCapture::Side::Gross);
        screen->slipMode.setCashEntry(false);
        screen->Label44->setText(QStringLiteral("earlier"));
        const Flags before = flagsOf(*screen);
        const int slips = count(QStringLiteral("weight"));
        p.station.dialogs.inputs << QStringLiteral("1");

        screen->Command8->click();

        // Exactly one message, and the queued answer to the copies prompt is never used.
        QCOMPARE(p.station.dialogs.texts().size(), 1);
        QVERIFY2(p.station.dialogs.lastText().startsWith(message), qPrintable(p.station.dialogs.lastText()));
        QVERIFY(p.station.dialogs.inputPrompts.isEmpty());
        QVERIFY(p.printer.jobs.isEmpty());
        QVERIFY(flagsOf(*screen) == before);   // a taken number keeps the new slip for correcting it
        QCOMPARE(count(QStringLiteral("weight")), slips);
        // When nothing was stored beforehand there is no slip 1, so the read gives an empty
        // string; otherwise the old row still has vehicle OTHER.
        QCOMPARE(stored(QStringLiteral("veh_no")).toString(), slips ? QStringLiteral("OTHER") : QString());
        QCOMPARE(screen->Label44->text(), QStringLiteral("earlier"));
        QVERIFY(sendmail.messages().isEmpty());
    }

    void theCopiesAreAskedForOrOneWithRfid_data()
    {
        QTest::addColumn<bool>("rfid");
        QTest::addColumn<bool>("preprinted");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<int>("copies");
        QTest::newRow("two asked for") << false << false << "2" << QStringList{slipPrompt} << 2;
        // An empty answer prints no copy, but the press still completes.
        QTest::newRow("prompt cancelled") << false << false << "" << QStringList{slipPrompt} << 0;
        QTest::newRow("RFID weighing") << true << false << "" << QStringList() << 1;
        // Pre-printed paper asks for copies even in RFID mode, and uses a different prompt text.
        QTest::newRow("pre-printed asks with RFID too")
            << true << true << "2" << QStringList{"Enter No. of Slips To Print"} << 2;
    }

    // Whatever the number of copies, the slip is stored, the e-mail goes and the modes clear.
    void theCopiesAreAskedForOrOneWithRfid()
    {
        QFETCH(bool, rfid);
        QFETCH(bool, preprinted);
        QFETCH(QString, answer);
        QFETCH(QStringList, prompts);
        QFETCH(int, copies);
        PrintStation p;
        FakeSendmail sendmail;
        setStation();
        WB_SQL(QStringLiteral("update other set rfid=?, p1=?, actemail=1, email='office@example.org' where ID=1"),
               int(rfid), int(preprinted));
        weightment *screen = p.open();
        enterCompleteSlip(*screen);
        p.station.dialogs.inputs << answer;
        // The window is made active first, so the focus check after the press means something.
        MDIForm1::instance()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::instance()));
        screen->Command8->setFocus();

        screen->Command8->click();

        QCOMPARE(QApplication::focusWidget(), screen);   // after the last copy, or none
        QCOMPARE(p.station.dialogs.inputPrompts, prompts);
        QCOMPARE(p.printer.jobs.size(), copies);
        // A second copy is placed exactly like the first.
        if (copies == 2)
            QCOMPARE(placed(p.printer.jobs.at(1)), placed(p.printer.jobs.at(0)));
        if (copies > 0)
            QCOMPARE(p.printer.jobs.first().find(QStringLiteral("SLIP NO.")) != nullptr, !preprinted);
        // Whatever the count, the slip is stored and the steps after the ticket run.
        QCOMPARE(stored(QStringLiteral("noedit")).toString(), QStringLiteral("complete"));
        QCOMPARE(sendmail.messages().size(), 1);
        QVERIFY(flagsOf(*screen) == allClear);
    }

    // The finding: Print left the focus on the screen itself, whose own keys went nowhere, so F3 and
    // F6 did nothing until a box was clicked. The keys go to whatever has the focus, as an operator's do.
    void theKeysWorkRightAfterPrint_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("F3, the next slip") << int(Qt::Key_F3);
        QTest::newRow("F6, the pending list") << int(Qt::Key_F6);
        QTest::newRow("Esc hides the pending list") << int(Qt::Key_Escape);
    }

    // For each key, the press must leave the focus on the screen, and the key sent to the focused
    // widget must then take effect.
    void theKeysWorkRightAfterPrint()
    {
        QFETCH(int, key);
        PrintStation p;
        setStation();
        weightment *screen = p.open();
        enterCompleteSlip(*screen);
        p.station.dialogs.inputs << QStringLiteral("1");
        MDIForm1::instance()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::instance()));
        screen->Command8->click();
        QCOMPARE(p.printer.jobs.size(), 1);
        QCOMPARE(QApplication::focusWidget(), screen);
        QVERIFY(flagsOf(*screen) == allClear);
        // Esc is tested by its hiding the pending list, so the list is shown first.
        if (key == Qt::Key_Escape)
            screen->MSHFlexGrid2->show();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        switch (key) {
        case Qt::Key_F3:
            QTRY_VERIFY(screen->slipMode.isNew());
            // Slip 1 was stored, so F3 proposes number 2.
            QCOMPARE(screen->Text1->text(), QStringLiteral("2"));
            break;
        case Qt::Key_F6:
            QTRY_VERIFY(screen->MSHFlexGrid2->isVisible());
            // F6 shows the pending list and puts the screen into editing mode.
            QVERIFY(screen->slipMode.isEditing());
            break;
        default: QVERIFY(screen->MSHFlexGrid2->isHidden()); break;
        }
    }

    // The export, the e-mail and the prepaid booking all follow the ticket. A second press with no
    // mode set prints and mails again but stores, exports and books nothing.
    void theStepsAfterTheTicketRunAndAReprintSavesNothing()
    {
        PrintStation p;
        FakeSendmail sendmail;
        Workbook sheet;
        // An empty workbook named sap.xls in the station folder, into which the export step writes
        // the slip.
        QVERIFY(sheet.saveAs(p.station.path(QStringLiteral("sap.xls"))).ok());
        WB_SQL(QStringLiteral(
            "update other set usesap=1, actemail=1, email='office@example.org', usecredit=1 where ID=1"));
        WB_SQL(QStringLiteral("insert into prepaidbal values (1, 'GANESH CRUSHERS', 1000, '2024-03-01', '10:00')"));
        WB_SQL(QStringLiteral("insert into remainbal values ('GANESH CRUSHERS', 1000)"));
        weightment *screen = p.open();
        enterCompleteSlip(*screen);
        screen->Check1->setChecked(false);
        p.station.dialogs.inputs << QStringLiteral("1");

        screen->Command8->click();

        QCOMPARE(p.station.dialogs.texts(), QStringList());
        Workbook written;
        QVERIFY(written.open(p.station.path(QStringLiteral("sap.xls"))).ok());
        // Row 2, column 1, below the header row, holds slip number 1.
        QCOMPARE(written.cell(2, 1).toInt(), 1);
        QCOMPARE(sendmail.messages().size(), 1);
        QCOMPARE(count(QStringLiteral("prepaidusage")), 1);
        // The charge of 150 is booked against the balance: 1000 - 150 = 850.
        QCOMPARE(Sql::run(QStringLiteral("select balamt from remainbal")).scalar().toDouble(), 850.0);
        QVERIFY(flagsOf(*screen) == allClear);

        // Printed again: no mode is set, so nothing is stored, exported or booked; the e-mail goes again.
        WB_SQL(QStringLiteral("update weight set veh_no='CHANGED ELSEWHERE'"));
        QFile workbook(p.station.path(QStringLiteral("sap.xls")));
        QVERIFY(workbook.open(QIODevice::ReadOnly));
        // The workbook's bytes before the reprint, compared byte for byte afterwards.
        const QByteArray exported = workbook.readAll();
        workbook.close();
        p.station.dialogs.inputs << QStringLiteral("1");

        screen->Command8->click();

        QCOMPARE(p.printer.jobs.size(), 2);
        QCOMPARE(stored(QStringLiteral("veh_no")).toString(), QStringLiteral("CHANGED ELSEWHERE"));
        QVERIFY(workbook.open(QIODevice::ReadOnly));
        QCOMPARE(workbook.readAll(), exported);
        QCOMPARE(sendmail.messages().size(), 2);
        QCOMPARE(count(QStringLiteral("prepaidusage")), 1);
        QCOMPARE(Sql::run(QStringLiteral("select balamt from remainbal")).scalar().toDouble(), 850.0);
    }

    // The answer asks for two copies, but without a printer the slip is still stored, the e-mail
    // still goes and the modes still clear.
    void withoutAPrinterTheSlipStaysStoredAndTheStepsRun()
    {
        PrintStation p;
        NoPrinter none;
        FakeSendmail sendmail;
        WB_SQL(QStringLiteral("update other set actemail=1, email='office@example.org' where ID=1"));
        weightment *screen = p.open();
        enterCompleteSlip(*screen);
        p.station.dialogs.inputs << QStringLiteral("2");

        screen->Command8->click();

        // One message for the whole press, not one per copy.
        QCOMPARE(p.station.dialogs.texts(), QStringList{TicketCopies::notPrinted});
        QCOMPARE(stored(QStringLiteral("noedit")).toString(), QStringLiteral("complete"));
        QCOMPARE(sendmail.messages().size(), 1);
        QVERIFY(flagsOf(*screen) == allClear);
    }

    // The ticket is written to a PDF and read back as text; each expected string must appear
    // somewhere in it, in any order.
    void theTicketOfTheDeliveredLayoutReadsBackFromPdf()
    {
        PrintStation p;
        QTemporaryDir out;
        QtPrinter pdf(out.filePath(QStringLiteral("ticket.pdf")));
        WB_SQL(QStringLiteral("update other set company='SHREE BALAJI WEIGHBRIDGE', barcode=1, axle=1 where ID=1"));
        WB_SQL(QStringLiteral("update usbset set usbcam=1"));
        // Two axle rows summing to 11800 + 12760 = 24560, the gross, which prints after "Axle
        // Total:".
        WB_SQL(QStringLiteral("insert into axle values (1, 1, 11800, '1'), (1, 2, 12760, '1')"));
        weightment *screen = p.open();
        // Installed after the screen opens and removed right after the press, so only this press
        // prints into the file.
        Printer::install(&pdf);
        enterCompleteSlip(*screen);
        screen->Image1->setPixmap(QPixmap::fromImage(cameraFrame()));
        p.station.dialogs.inputs << QStringLiteral("1");

        screen->Command8->click();
        Printer::install(nullptr);

        QCOMPARE(p.station.dialogs.texts(), QStringList());
        const QString text = pdfText(out.filePath(QStringLiteral("ticket.pdf")));
        // clang-format off
        for (const char *expected : {"SHREE BALAJI WEIGHBRIDGE", "Address Not Available", "SLIP NO.", "KA-06-AB-4321",
                                     "GROSS WT. (kg)", "24560", "TARE WT. (kg)", "8320", "NET WT. (kg)", "16240",
                                     "14/03/2024", "11:40", "GANESH CRUSHERS", "HEBBAL QUARRY", "20MM JELLY",
                                     "Operator:", "RUVEL", "Signature", "Axle Weight", "12760", "Axle Total:"})
            // clang-format on
            QVERIFY2(text.contains(QString::fromLatin1(expected)), expected);
    }
};

QTEST_MAIN(PrintCommandTest)
#include "tst_printcommand.moc"
