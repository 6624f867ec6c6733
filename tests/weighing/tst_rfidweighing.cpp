// Unattended weighing by RFID card: the reader on the weighing screen, the fill from the tag
// master, F8's save, ticket, export, SMS and logout, and the automatic logout of Timer4.
#include "db/Sql.h"
#include "domain/devices/GsmModem.h"
#include "domain/devices/PortSettings.h"
#include "domain/devices/SerialPortControl.h"
#include "platform/LockableComboBox.h"
#include "platform/PictureBox.h"
#include "platform/Workbook.h"
#include "screens/app/LoginScreens.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/rfidlogin.h"
#include "screens/weighing/weightment.h"
#include "support/FakeModem.h"
#include "support/PortPair.h"
#include "support/RecordingPrinter.h"
#include "support/TestStation.h"
#include "support/Windows.h"
#include "ticket/TicketFixture.h"

#include "FrameGenerator.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// Tests weighing run by an RFID card with no operator at the keyboard. A card read at the login
// screen logs the driver in and opens the weighing screen. There, a read of his tag on a steady
// reading fills the slip from rfiddata and sends F1 and F8. F8's unattended path stores, prints,
// exports, texts and books the slip, then logs the driver out and shows the login again. Serial
// lines are PortPair endpoints in the station folder, the modem is a FakeModem, and Timer3 and
// Timer4 are fired by hand.
const QString card = QStringLiteral("4400A1B2C3");
const QByteArray cardFrame = "4400A1B2C3 \r\n";   // 13 bytes: the login reads 10 characters, the weighing screen 11
// The status Label44 shows after a successful unattended save.
const QString saved = QStringLiteral("Entry Saved Successfully:Press F3 For New Entry");

// The driver's card: a card user and the tag row that fills his slip.
void addDriverCard(const QVariant &tare = 8000, const QVariant &charge = 50)
{
    WB_SQL(QStringLiteral("insert into use (uname) values (?)"), card);
    WB_SQL(QStringLiteral(
               "insert into rfiddata (ID, veh_no, party, product, lname, transporter, source, desti, ratept, "
               "tare, charge) values (?, 'KA01AB1234', 'ACME', 'SAND', 'RIVER SUPPLY', 'FAST LINES', "
               "'PIT', 'SITE', 450, ?, ?)"),
           card, tare, charge);
}

// Marks the card's user as logged in, after which loggedIn() lists the card.
void logInDriver() { WB_SQL(QStringLiteral("update use set stat = 1 where uname = ?"), card); }

// An empty workbook for the export step to write into; without it, the unattended save reports
// "sap.xls was not updated".
void makeErpWorkbook(const TestStation &station)
{
    Workbook sheet;
    QVERIFY(sheet.saveAs(station.path(QStringLiteral("sap.xls"))).ok());
}

// Nothing when no slip row was written, or there is no workbook.
QVariant firstExportedSlip(const TestStation &station)
{
    Workbook written;
    if (!written.open(station.path(QStringLiteral("sap.xls"))).ok())
        return {};
    return written.cell(2, 1);
}

// An SMS counts as sent once the modem was given AT+CMGS, the AT command that submits a text
// message.
bool smsSent(const FakeModem &phone)
{
    for (const QByteArray &c : phone.commands)
        if (c.startsWith("AT+CMGS"))
            return true;
    return false;
}

// Emits Timer3's timeout directly, so the screen's handler runs now rather than on the timer; the
// tests use this to make the current reading count as steady.
void makeSteady(weightment *w) { QVERIFY(QMetaObject::invokeMethod(w->Timer3, "timeout")); }

// Runs Timer4's handler at once instead of after its 30 seconds.
void fireTimer4(weightment *w) { QVERIFY(QMetaObject::invokeMethod(w->Timer4, "timeout")); }

// The whole slip on the screen: the gross taken at 9:05, the tag's tare at 9:06.
void enterCompleteSlip(weightment *w, const QString &slip)
{
    w->Text1->setText(slip);
    w->Text2->setText(QStringLiteral("KA01AB1234"));
    w->Combo1->setEditText(QStringLiteral("ACME"));
    w->Combo17->setEditText(QStringLiteral("RIVER SUPPLY"));
    w->Combo3->setEditText(QStringLiteral("SAND"));
    w->Text3->setText(QStringLiteral("25000"));
    w->Text9->setText(QStringLiteral("14/03/2026"));
    w->Text12->setText(QStringLiteral("09:05"));
    w->Text4->setText(QStringLiteral("8000"));
    w->Text10->setText(QStringLiteral("14/03/2026"));
    w->Text13->setText(QStringLiteral("09:06"));
    w->Text8->setText(QStringLiteral("50"));
    w->Label27->setText(card);
}

// Settings of RFID weighing: one copy per ticket, the prepaid system with a balance for ACME, the SMS
// through the modem on COM6.
void setRfidWeighing()
{
    WB_SQL(QStringLiteral("update other set rfid = 1, usecredit = 1, usesap = 0, useaudio = 0"));
    WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 1000)"));
    WB_SQL(QStringLiteral("update smsset set sms = 1, smsport = 6"));
}
}

// A station whose folder is also the working folder, where the live reading's weight.txt goes.
struct Station : TestStation
{
    // A member initializer runs before the constructor body, so the old folder is saved before it
    // is changed, and the destructor puts it back for the next test.
    QString previousFolder = QDir::currentPath();
    Station() { QDir::setCurrent(folder()); }
    ~Station() { QDir::setCurrent(previousFolder); }
};

class RfidWeighingTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    // One card runs everything. Its read at the login screen opens the weighing screen. A steady
    // reading of 25000 and a second read then fill, save, print, export, text and book the slip,
    // close the screen and show the login again.
    void aCardRunsTheWholeWeighing()
    {
        Station station;
        RecordingPrinter printer;
        addDriverCard();
        setRfidWeighing();
        makeErpWorkbook(station);
        // The frame format decides where the weight starts in a frame and how long it is; port row
        // 1 is set to that cut, so the screen extracts the simulator's weight.
        const IndicatorSim::Cut cut = IndicatorSim::cutOf(IndicatorSim::Format::StxSign);
        WB_SQL(QStringLiteral("update port set startstring = ?, endstring = ?, lenstr = 0, rth = 1 where ID = 1"),
               cut.start, cut.length);
        // Port rows 1, 4 and 6 are the indicator, the card reader and the modem.
        PortPair indicator(station.folder(), 1);
        PortPair reader(station.folder(), 4);
        PortPair modemLine(station.folder(), 6);
        QVERIFY(indicator.isReady() && reader.isReady() && modemLine.isReady());
        FakeModem phone(modemLine);
        phone.answerLikeAWorkingModem();

        MDIForm1::instance();
        QPointer<rfidlogin> login = qobject_cast<rfidlogin *>(LoginScreens::show());
        QVERIFY(login);
        QVERIFY(QMetaObject::invokeMethod(login, "Timer1_Timer"));   // the clock shows: logins are taken
        QVERIFY(reader.send(cardFrame));
        QTRY_COMPARE(loggedIn(), QStringList{card});

        QPointer<weightment> w = Screens::existing<weightment>();
        QVERIFY(w);
        // The weighing screen opens the reader port on MSComm3 by itself.
        QTRY_VERIFY(w->MSComm3->PortOpen());
        phone.pace(*w->modem);
        // The SMS step needs a mobile number to send to.
        w->Text24->setText(QStringLiteral("+919800000000"));
        // The number the screen proposes for the new slip, which the stored row must carry.
        const QString slip = w->Text1->text();
        QVERIFY(w->slipMode.isNew());

        QVERIFY(indicator.send(IndicatorSim::frame(IndicatorSim::Format::StxSign, 25000)));
        QTRY_COMPARE(w->Text14->text(), QStringLiteral("25000"));
        makeSteady(w);
        // This second read arrives at the weighing screen, where the tag fills the slip and the
        // save follows.
        QVERIFY(reader.send(cardFrame));

        // The QPointer becomes null once the screen is deleted, which marks the end of the
        // unattended run.
        QTRY_VERIFY(!w);
        QTRY_VERIFY(Screens::existing<rfidlogin>() && Screens::existing<rfidlogin>()->isVisible());
        QCOMPARE(loggedIn(), QStringList());
        const SqlResult row = Sql::run(QStringLiteral("select * from weight"));
        QCOMPARE(row.count(), 1);
        QCOMPARE(row.first("ID").toString(), slip);
        QCOMPARE(row.first("noedit").toString(), QStringLiteral("complete"));
        // The gross comes from the live reading and the tare from the tag row, so net is 25000 -
        // 8000 = 17000.
        QCOMPARE(row.first("gwt").toDouble(), 25000.0);
        QCOMPARE(row.first("twt").toDouble(), 8000.0);
        QCOMPARE(row.first("nwt").toDouble(), 17000.0);
        QCOMPARE(row.first("gwtdate").toString(), QStringLiteral("2026-03-14"));
        QCOMPARE(row.first("twttime").toString(), QStringLiteral("09:05"));
        const QStringList filled{row.first("cust_name").toString(),   row.first("product").toString(),
                                 row.first("veh_no").toString(),      row.first("lname").toString(),
                                 row.first("transporter").toString(), row.first("source").toString(),
                                 row.first("desti").toString(),       row.first("use").toString()};
        QCOMPARE(filled,
                 (QStringList{"ACME", "SAND", "KA01AB1234", "RIVER SUPPLY", "FAST LINES", "PIT", "SITE", card}));
        QCOMPARE(row.first("charge").toDouble(), 50.0);
        QCOMPARE(row.first("ratept").toDouble(), 450.0);
        QCOMPARE(printer.jobs.size(), 1);
        QVERIFY(printer.jobs.first().find(slip));
        QCOMPARE(firstExportedSlip(station).toString(), slip);
        QVERIFY(smsSent(phone));
        QCOMPARE(count("prepaidusage"), 1);   // booked with the stored slip, the SMS notwithstanding
        // No message box at all during an unattended run.
        QCOMPARE(station.dialogs.texts(), QStringList());
    }

    // Frames are cut from single bytes: a frame ends at its thirteenth byte, and its first eleven
    // characters, trimmed, become the tag.
    void readerFrames()
    {
        Station station;
        WB_SQL(QStringLiteral("update port set rth = 1 where ID = 4"));   // an event for every byte that comes
        PortPair reader(station.folder(), 4);
        QVERIFY(reader.isReady());
        weightment w;
        // Applies port row 4 to MSComm3, the reader port.
        QVERIFY(PortSettings::reopenRow(4, *w.MSComm3));
        // A marker and a running gross capture, both of which a short read must clear.
        w.Text30->setText(QStringLiteral("EARLIER"));
        w.capturing.start(WeightCapture::Side::Gross);

        // Twelve bytes are no frame: the box is emptied, which ends the capture, and nothing is read.
        QVERIFY(reader.send("AB1234567890"));
        QTRY_VERIFY(w.Text30->text().isEmpty());
        QVERIFY(!w.capturing.gross());
        // Nothing further appears from the twelve bytes while they wait for a thirteenth.
        QTest::qWait(200);
        QCOMPARE(w.Text30->text(), QString());

        // The thirteenth byte makes the frame: eleven characters are the tag.
        QVERIFY(reader.send("X"));
        // "AB1234567890" plus "X" makes thirteen bytes, whose first eleven characters are the tag.
        QTRY_COMPARE(w.Text30->text(), QStringLiteral("AB123456789"));
        QVERIFY(reader.send("  TAG-7     \r\n"));
        // Spaces around the tag are trimmed away.
        QTRY_COMPARE(w.Text30->text(), QStringLiteral("TAG-7"));
    }

    // Each row sets the tag read, whether the reading is steady, the tag row's tare and charge,
    // the boxes expected afterwards, any message box, and whether F1 and F8 followed.
    void aTagReadFillsTheSlipOnlyForTheDriverOnASteadyDisplay_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("steady");
        QTest::addColumn<QVariant>("tare");
        QTest::addColumn<QVariant>("charge");
        QTest::addColumn<QStringList>("fields");   // party, material, vehicle, tare, charge, price, tag box
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("keysSent");
        const QStringList filled{"ACME", "SAND", "KA01AB1234", "8000", "50", "450", card};
        QTest::newRow("the driver's card")
            << card << true << QVariant(8000) << QVariant(50) << filled << QStringList() << true;
        // A card other than the logged-in driver's leaves the slip as it was, though its own
        // rfiddata row exists.
        QTest::newRow("another card") << "9900000001" << true << QVariant(8000) << QVariant(50)
                                      << QStringList{"OLD", "OLD", "OLD", "1", "2", "3", "9900000001"} << QStringList()
                                      << false;
        // Without a steady reading, nothing is filled.
        QTest::newRow("display changing")
            << card << false << QVariant(8000) << QVariant(50) << QStringList{"OLD", "OLD", "OLD", "1", "2", "3", card}
            << QStringList() << false;
        QTest::newRow("tag row without tare")
            << card << true << QVariant() << QVariant(50)
            << QStringList{"ACME", "SAND", "KA01AB1234", "0", "50", "450", card} << QStringList() << true;
        // A NULL charge fills 0 and shows "Enter Numeric Values", yet the keys are still sent.
        QTest::newRow("tag row without charge") << card << true << QVariant(8000) << QVariant()
                                                << QStringList{"ACME", "SAND", "KA01AB1234", "8000", "0", "450", card}
                                                << QStringList{"Enter Numeric Values"} << true;
    }

    void aTagReadFillsTheSlipOnlyForTheDriverOnASteadyDisplay()
    {
        QFETCH(QString, tag);
        QFETCH(bool, steady);
        QFETCH(QVariant, tare);
        QFETCH(QVariant, charge);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, boxes);
        QFETCH(bool, keysSent);
        Station station;
        RecordingPrinter printer;
        WB_SQL(QStringLiteral("update other set rfid = 1"));
        addDriverCard(tare, charge);
        // A tag row for the other card, so that card is refused although a row could fill the
        // slip.
        WB_SQL(QStringLiteral("insert into rfiddata (ID, party) values ('9900000001', 'OTHER')"));
        weightment w;
        w.Label27->setText(card);
        w.Combo1->setEditText(QStringLiteral("OLD"));
        w.Combo3->setEditText(QStringLiteral("OLD"));
        w.Text2->setText(QStringLiteral("OLD"));
        w.Text4->setText(QStringLiteral("1"));
        w.Text8->setText(QStringLiteral("2"));
        w.Text28->setText(QStringLiteral("3"));
        // The live reading that F1 takes as the gross.
        w.Text14->setText(QStringLiteral("25000"));
        if (steady)
            makeSteady(&w);

        // Setting the tag box runs the fill at once, but the keys it sends arrive only as events.
        w.Text30->setText(tag);

        const QStringList shown{w.Combo1->currentText(), w.Combo3->currentText(), w.Text2->text(), w.Text4->text(),
                                w.Text8->text(),         w.Text28->text(),        w.Text30->text()};
        QCOMPARE(shown, fields);
        QCOMPARE(station.dialogs.texts(), boxes);
        if (keysSent) {
            // When the keys are sent, the tare's date and time are filled along with the tag's
            // tare.
            QCOMPARE(w.Text10->text(), QStringLiteral("14/03/2026"));
            QCOMPARE(w.Text13->text(), QStringLiteral("09:05"));
        }
        // F1 takes the gross from the live reading, F8 (nothing to store here) prints the ticket.
        QCoreApplication::processEvents();
        QCOMPARE(w.Text3->text(), keysSent ? QStringLiteral("25000") : QString());
        QCOMPARE(printer.jobs.size(), keysSent ? 1 : 0);
    }

    // A tag of the logged-in driver with no rfiddata row clears the slip: texts go empty and
    // numbers go to 0, the capture ends, and no F1 or F8 follows.
    void anUnknownTagOfTheDriverClearsTheSlip()
    {
        Station station;
        RecordingPrinter printer;
        weightment w;
        w.Label27->setText(card);   // a card user without a tag row
        w.Combo1->setEditText(QStringLiteral("OLD"));
        w.Combo4->setEditText(QStringLiteral("OLD"));
        w.Text2->setText(QStringLiteral("OLD"));
        w.Text3->setText(QStringLiteral("25000"));
        w.Text4->setText(QStringLiteral("8000"));
        w.Text8->setText(QStringLiteral("50"));
        w.Text28->setText(QStringLiteral("450"));
        w.Text14->setText(QStringLiteral("25000"));
        makeSteady(&w);
        w.capturing.start(WeightCapture::Side::Gross);

        w.Text30->setText(card);

        const QStringList texts{w.Combo1->currentText(), w.Combo4->currentText(), w.Text2->text(),
                                w.Text28->text(),        w.Text30->text(),        w.Text8->text(),
                                w.Text4->text(),         w.Text3->text(),         w.Text5->text()};
        QCOMPARE(texts, (QStringList{"", "", "", "0", "", "0", "0", "0", "0"}));
        QVERIFY(!w.capturing.gross());
        QCoreApplication::processEvents();
        QCOMPARE(printer.jobs.size(), 0);
        // F1 did not run, so the gross stays 0.
        QCOMPARE(w.Text3->text(), QStringLiteral("0"));
    }

    void whatTheUnattendedKeyDoes_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<int>("slipsStored");   // rows of this slip number on this weighbridge
        QTest::addColumn<int>("tickets");
        QTest::addColumn<bool>("exported");
        QTest::addColumn<bool>("sms");
        QTest::addColumn<int>("booked");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("unsaved");   // the words the login screen shows after the logout
        // Without a mobile number the SMS is skipped, but every other step runs.
        QTest::newRow("no mobile number") << "no mobile" << 1 << 1 << true << false << 1 << saved << "";
        QTest::newRow("workbook missing: the SMS goes all the same")
            << "no workbook" << 1 << 1 << false << true << 1 << "sap.xls was not updated" << "";
        // The same number on weighbridge 2 does not block this weighbridge, and slipsStored counts
        // only this weighbridge's rows.
        QTest::newRow("number taken on another weighbridge")
            << "taken elsewhere" << 1 << 1 << true << true << 1 << saved << "";
        // Nothing stored: no ticket and no box that waits for a click; the words go with the logout.
        QTest::newRow("number taken on this weighbridge")
            << "taken here" << 1 << 0 << false << false << 0 << "Slip No. already exist:Entry Not Saved"
            << "Slip No. already exist:Entry Not Saved";
        const QString writeFailed = QStringLiteral(
            "Entry Not Saved: the slip could not be written to the database (disk full)");
        QTest::newRow("store fails") << "store fails" << 0 << 0 << false << false << 0 << writeFailed << writeFailed;
        // In neither mode nothing is stored or booked, yet the ticket and the SMS still go and the
        // status stays empty.
        QTest::newRow("neither new nor editing") << "no mode" << 0 << 1 << false << true << 0 << "" << "";
        const QString noBalance = QStringLiteral("Entry Not Saved: Balance Is Over for Selected Customer or Party "
                                                 "Please Recharge Cannot Process For Weightment PRESS F4 To Cancel or "
                                                 "F3 For New Entry");
        QTest::newRow("prepaid balance used up")
            << "no balance" << 0 << 0 << false << false << 0 << noBalance << noBalance;
    }

    // In every situation no message box appears: the status goes to Label44 and, when nothing was
    // stored, also to the login screen after the logout.
    void whatTheUnattendedKeyDoes()
    {
        QFETCH(QString, situation);
        QFETCH(int, slipsStored);
        QFETCH(int, tickets);
        QFETCH(bool, exported);
        QFETCH(bool, sms);
        QFETCH(int, booked);
        QFETCH(QString, status);
        QFETCH(QString, unsaved);
        Station station;
        RecordingPrinter printer;
        PortPair modemLine(station.folder(), 6);
        QVERIFY(modemLine.isReady());
        FakeModem phone(modemLine);
        phone.answerLikeAWorkingModem();
        addDriverCard();
        setRfidWeighing();
        logInDriver();
        if (situation != "no workbook")
            makeErpWorkbook(station);
        QPointer<weightment> w = weightment::showInMainWindow();
        phone.pace(*w->modem);
        const QString slip = w->Text1->text();
        const QString bridge = w->Text23->text();
        enterCompleteSlip(w, slip);
        // Cleared, so only this run's status is compared.
        w->Label44->clear();
        if (situation != "no mobile")
            w->Text24->setText(QStringLiteral("+919800000000"));
        if (situation == "taken elsewhere")
            WB_SQL(QStringLiteral("insert into weight (ID, wb, noedit) values (?, '2', 'complete')"), slip);
        if (situation == "taken here")
            WB_SQL(QStringLiteral("insert into weight (ID, wb, noedit) values (?, ?, 'complete')"), slip, bridge);
        if (situation == "store fails")
            WB_SQL(QStringLiteral(
                "create trigger refuse before insert on weight begin select raise(abort, 'disk full'); end"));
        if (situation == "no mode")
            w->slipMode.end();
        if (situation == "no balance")
            WB_SQL(QStringLiteral("update remainbal set balamt = 0"));

        // Called directly, the same path F8 takes.
        w->F8_Unattended();

        QCOMPARE(station.dialogs.texts(), QStringList());
        QCOMPARE(count(QStringLiteral("weight where ID = %1 and wb = '%2'").arg(slip, bridge)), slipsStored);
        QCOMPARE(printer.jobs.size(), tickets);
        QCOMPARE(firstExportedSlip(station).isNull(), !exported);
        QCOMPARE(smsSent(phone), sms);
        QCOMPARE(count("prepaidusage"), booked);
        // A prefix compare, so an empty status matches any text and "sap.xls was not updated" may
        // have more text after it.
        QCOMPARE(w->Label44->text().left(status.size()), status);
        QTRY_VERIFY(!w);
        QCOMPARE(loggedIn(), QStringList());
        const rfidlogin *next = Screens::existing<rfidlogin>();
        QVERIFY(next);
        const QLabel *words = next->findChild<QLabel *>(QStringLiteral("UnsavedWords"));
        // The label is hidden when there are no unsaved words, which reads as an empty string
        // here.
        QCOMPARE(words->isVisibleTo(next) ? words->text() : QString(), unsaved);
        // Whole, within the login screen, under its own controls.
        QVERIFY(next->rect().contains(words->geometry()) || unsaved.isEmpty());
    }

    // Both tickets the unattended key prints for slip 41; values are the lines common to
    // pre-printed paper, at x 2800 or 8200 on the row of their caption.
    void bothTicketsOfTheUnattendedKey_data()
    {
        using TicketFixture::sp;
        QTest::addColumn<bool>("preprinted");
        QTest::addColumn<QStringList>("expected");
        const QStringList values{"2800,1600 41",    "2800,1880 KA01AB1234", "2800,3280 25000",
                                 "2800,3560 8000",  "2800,3840 17000",      "2800,4120 14/03/2026",
                                 "8200,4120 09:05", "2800,4400 14/03/2026", "8200,4400 09:06",
                                 "2800,2160 ACME",  "8200,2160 CH-9",       "2800,2440 RIVER SUPPLY"};
        // Dash rulers of 49 and 48 characters above and below the axle table.
        const QString upper(49, QLatin1Char('-'));
        const QString lower(48, QLatin1Char('-'));
        // Plain paper prints each caption at x 600 or 6000 beside its value, with no vehicle type
        // and no axle table.
        QTest::newRow("plain paper: body font, no vehicle type, no axles")
            << false
            // clang-format off
            << QStringList{"3500,300 Shree Balaji Weighbridge", "3500,900 NH-4, Tumkur Road, Bengaluru",
                           "600,1600 Slip No.",                 "2800,1600 41",
                           "600,1880 Vehicle No.",              "2800,1880 KA01AB1234",
                           "600,3280 Gross Weight (kg)",        "2800,3280 25000",
                           "600,3560 Tare Weight (kg)",         "2800,3560 8000",
                           "600,3840 Net Weight (kg)",          "2800,3840 17000",
                           "600,4120 Date",                     "2800,4120 14/03/2026",
                           "6000,4120 Time",                    "8200,4120 09:05",
                           "600,4400 Date",                     "2800,4400 14/03/2026",
                           "6000,4400 Time",                    "8200,4400 09:06",
                           "600,2160 Party",                    "2800,2160 ACME",
                           "6000,2160 Challan",                 "8200,2160 CH-9",
                           "600,2440 Supplier",                 "2800,2440 RIVER SUPPLY",
                           "600,3000 Material",                 "2800,3000 SAND",
                           "6000,5900 Operator:",               "8200,5900 " + card,
                          // clang-format on
                          "6000,6600 Signature"};
        // Pre-printed paper adds the vehicle type and the axle table, whose total is 11000 + 14000
        // = 25000.
        QTest::newRow("pre-printed: values, vehicle type and axles") << true
                                                                     << values
                + QStringList{"2800,2720 10 WHEEL",
                              "2800,3000 SAND",
                              "8200,5900 " + card,
                              "600,7100 Axle Weight",
                              "600,7350 " + upper,
                              "600,7600 " + sp(5) + "ticket" + sp(10) + "axleno" + sp(10) + "wt",
                              "600,7850 " + upper,
                              "600,8100 " + sp(15) + "41" + sp(11) + "1" + sp(13) + "11000",
                              "600,8350 " + sp(15) + "41" + sp(11) + "2" + sp(13) + "14000",
                              "600,8650 " + lower,
                              "600,8850 Axle Total:" + sp(26) + "25000",
                              "600,9050 " + lower};
    }

    void bothTicketsOfTheUnattendedKey()
    {
        QFETCH(bool, preprinted);
        QFETCH(QStringList, expected);
        Station station;
        RecordingPrinter printer;
        TicketFixture::setStation();
        // p1 selects pre-printed paper.
        WB_SQL(QStringLiteral("update other set rfid = 1, p1 = ?"), preprinted ? 1 : 0);
        weightment w;
        enterCompleteSlip(&w, QStringLiteral("41"));
        w.Text26->setText(QStringLiteral("CH-9"));
        w.Combo13->setEditText(QStringLiteral("10 WHEEL"));
        w.Text32->setText(QStringLiteral("25000"));
        w.MSHFlexGrid3->setColumnCount(3);
        w.MSHFlexGrid3->setHorizontalHeaderLabels({"ticket", "axleno", "wt"});
        w.MSHFlexGrid3->setRowCount(2);
        const QStringList axles{"41", "1", "11000", "41", "2", "14000"};
        // The flat list fills the grid row by row: item i goes to row i / 3, column i % 3, so
        // "14000" at index 5 lands in row 1, column 2.
        for (int i = 0; i < axles.size(); ++i)
            w.MSHFlexGrid3->setItem(i / 3, i % 3, new QTableWidgetItem(axles.at(i)));
        // Shown: supplier, challan, vehicle type and the axle total; every other optional box hidden.
        for (QWidget *box :
             std::initializer_list<QWidget *>{w.Combo6, w.Combo5, w.Text27, w.Combo7, w.Combo4, w.Text11, w.Text8,
                                              w.Text28, w.Text29, w.Combo2, w.Combo8, w.Combo9, w.Combo10, w.Combo11,
                                              w.Combo12, w.Text23, w.Picture1, w.Image1})
            box->hide();
        for (QWidget *box : std::initializer_list<QWidget *>{w.Combo17, w.Picture3[8], w.Text26, w.Combo13, w.Text32})
            box->show();
        // New-slip mode, so F8 stores the slip as well as printing it.
        w.slipMode.startNew();

        QTest::keyRelease(w.Text2, Qt::Key_F8);   // whichever control has the focus

        // In RFID mode, no copies prompt is shown for either paper.
        QVERIFY(station.dialogs.inputPrompts.isEmpty());
        QCOMPARE(printer.jobs.size(), 1);
        QCOMPARE(TicketFixture::placed(printer.jobs.first()), expected);
        for (const RecordingPrinter::Item &item : printer.jobs.first().items)
            QCOMPARE(item.fontName, QStringLiteral("Arial"));   // the heading too
        // F8 also stored the slip.
        QCOMPARE(count("weight"), 1);
    }

    void theTimerLogsOutAfterThirtySeconds_data()
    {
        QTest::addColumn<bool>("somebodyLoggedIn");
        QTest::newRow("driver logged in") << true;
        QTest::newRow("nobody logged in: only the timer stops") << false;
    }

    void theTimerLogsOutAfterThirtySeconds()
    {
        QFETCH(bool, somebodyLoggedIn);
        Station station;
        addDriverCard();
        WB_SQL(QStringLiteral("update other set rfid = 1"));
        if (somebodyLoggedIn)
            logInDriver();
        QPointer<weightment> w = weightment::showInMainWindow();
        // The timer runs every 30 seconds from the moment the screen opens in RFID mode.
        QVERIFY(w->Timer4->isActive());
        QCOMPARE(w->Timer4->interval(), 30000);

        fireTimer4(w);

        // Either the screen is already gone or its timer has stopped.
        QVERIFY(!w || !w->Timer4->isActive());
        if (somebodyLoggedIn) {
            QTRY_VERIFY(!w);
            QCOMPARE(loggedIn(), QStringList());
            QVERIFY(Screens::existing<rfidlogin>() && Screens::existing<rfidlogin>()->isVisible());
        } else {
            // A short wait gives any deferred close its chance, so a screen still visible means no
            // logout came.
            QTest::qWait(50);
            QVERIFY(w && w->isVisible());
            QVERIFY(!Screens::existing<rfidlogin>());
        }
    }

    // A logout asked for while F8's run is inside a message box must wait until that run ends.
    void theTimerWaitsForTheUnattendedKeyToEnd_data()
    {
        QTest::addColumn<bool>("byF7");   // the operator's F7 instead of the timer
        QTest::newRow("during the SMS step's error box") << false;
        QTest::newRow("F7 during the SMS step's error box") << true;
    }

    void theTimerWaitsForTheUnattendedKeyToEnd()
    {
        QFETCH(bool, byF7);
        Station station;
        RecordingPrinter printer;
        addDriverCard();
        setRfidWeighing();
        logInDriver();
        QPointer<weightment> w = weightment::showInMainWindow();
        enterCompleteSlip(w, w->Text1->text());
        // The SMS step cannot use this number and shows an error box, which keeps the run open.
        w->Text24->setText(QStringLiteral("NOT-A-NUMBER"));   // the SMS step shows its error
        bool stayedDuringTheBox = false;
        // Inside the box the logout is asked for by the timer or by F7; after events are
        // processed, the screen and the driver's login must still be there.
        station.dialogs.whileShown = [&](const Dialogs::Box &) {
            if (byF7)
                w->sendFunctionKey(Qt::Key_F7);
            else
                fireTimer4(w);
            QCoreApplication::processEvents();
            stayedDuringTheBox = w && loggedIn() == QStringList{card};
        };

        w->F8_Unattended();

        QVERIFY(stayedDuringTheBox);
        QCOMPARE(station.dialogs.shown.size(), 1);
        // The slip was stored and printed before the SMS step.
        QCOMPARE(count("weight"), 1);
        QCOMPARE(printer.jobs.size(), 1);
        // Once F8's run ends, the waiting logout closes the screen.
        QTRY_VERIFY(!w);
        QCOMPARE(loggedIn(), QStringList());
        QVERIFY(Screens::existing<rfidlogin>());
    }
};

QTEST_MAIN(RfidWeighingTest)
#include "tst_rfidweighing.moc"
