// The weighing screen's indicator and reader links, the live reading and the capture of weights,
// driven through pseudo-terminals and a local TCP server.
#include "db/Sql.h"
#include "domain/devices/IndicatorLink.h"
#include "domain/devices/SerialPortControl.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/LockableComboBox.h"
#include "screens/app/Logout.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/rfidlogin.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/PortPair.h"
#include "support/ProcessCpu.h"
#include "support/Recorders.h"
#include "support/SteadyReading.h"
#include "support/TestStation.h"

#include "FrameGenerator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

using IndicatorSim::Format;
Q_DECLARE_METATYPE(IndicatorSim::Format)

namespace {
const QColor red(255, 0, 0);
const QColor green(0, 128, 0);
const QColor yellow(255, 255, 0);

QColor textColour(QLineEdit *box) { return box->palette().color(QPalette::Text); }

QByteArray frame(double weight, Format format = Format::StxSign) { return IndicatorSim::frame(format, weight); }

// The port row of weighbridge 1 cut for the frames of one format, every byte read at once.
void cutFor(Format format)
{
    const IndicatorSim::Cut cut = IndicatorSim::cutOf(format);
    Sql::run(QStringLiteral("update port set startstring = ?, endstring = ?, lenstr = 0, rth = 1 where ID = 1"),
             {cut.start, cut.length});
}

bool portCanBeOpened(int number)
{
    SerialPortControl probe;
    probe.setCommPort(number);
    return probe.setPortOpen(true);
}
}

// The main window with the weighing screen, run in the station's folder, where weight.txt is written.
struct Screen
{
    TestStation station;
    RecordingSpeaker voices;
    QString previousFolder = QDir::currentPath();
    QWidget *other = nullptr;

    Screen()
    {
        MDIForm1::instance()->resize(1366, 768);
        QDir::setCurrent(station.folder());
    }
    ~Screen()
    {
        delete MDIForm1::existing();
        QDir::setCurrent(previousFolder);
    }
    weightment *open() { return weightment::showInMainWindow(); }
    // Keys and focus need the main window to be the active one.
    weightment *openActive()
    {
        weightment *w = open();
        MDIForm1::instance()->activateWindow();
        if (!QTest::qWaitForWindowActive(MDIForm1::instance()))
            qWarning("main window not active");
        return w;
    }
    weightment *reactivate()
    {
        if (!other)
            other = new QWidget;
        MDIForm1::instance()->showChild(other);
        return open();
    }
    QString weightFile() const
    {
        QFile f(station.path(QStringLiteral("weight.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<none>");
    }
};

class LiveReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void readingForEachParsingSetting_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<Format>("format");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("reading");
        const QString scaled = QStringLiteral("ton = 0, revstring = 0, nodecimal = %1");
        QTest::newRow("as sent") << "ton = 1, revstring = 0" << Format::StxSign << 12340.0 << "12340";
        QTest::newRow("reversed") << "ton = 0, revstring = 1" << Format::Reversed << 12340.0 << "12340";
        QTest::newRow("1 decimal") << scaled.arg(1) << Format::StxSign << 12345.0 << "1234.5";
        QTest::newRow("2 decimals") << scaled.arg(2) << Format::StxSign << 12345.0 << "123.45";
        QTest::newRow("3 decimals") << scaled.arg(3) << Format::StxSign << 12345.0 << "12.345";
    }

    void readingForEachParsingSetting()
    {
        QFETCH(QString, settings);
        QFETCH(Format, format);
        QFETCH(double, weight);
        QFETCH(QString, reading);
        Screen s;
        PortPair indicator(s.station.folder(), 1);
        QVERIFY(indicator.isReady());
        WB_SQL(QStringLiteral("update other set %1 where ID = 1").arg(settings));
        cutFor(format);
        weightment *w = s.open();
        QVERIFY(w->MSComm1->PortOpen());
        QVERIFY(indicator.send(frame(weight, format)));
        QTRY_COMPARE(w->Text14->text(), reading);
        QCOMPARE(s.weightFile(), reading + QStringLiteral("\r\n"));
    }

    void weightFileAndColoursFollowEachChange()
    {
        Screen s;
        PortPair indicator(s.station.folder(), 1);
        weightment *w = s.open();
        // The tick is put far off while a change is looked at, and brought near to see it.
        w->Timer3->setInterval(60000);
        QVERIFY(indicator.send(frame(12340)));
        QTRY_COMPARE(w->Text14->text(), QStringLiteral("12340"));
        QCOMPARE(s.weightFile(), QStringLiteral("12340\r\n"));
        QCOMPARE(textColour(w->Text14), red);
        QVERIFY(w->Timer3->isActive());
        w->Timer3->setInterval(100);
        QTRY_COMPARE(textColour(w->Text14), green);
        w->Timer3->setInterval(60000);

        // The same reading again is no change: the file is not rewritten, the colour stays steady.
        QFile::remove(s.station.path(QStringLiteral("weight.txt")));
        QVERIFY(indicator.send(frame(12340)));
        QTest::qWait(400);
        QCOMPARE(s.weightFile(), QStringLiteral("<none>"));
        QCOMPARE(textColour(w->Text14), green);

        QVERIFY(indicator.send(frame(12360)));
        QTRY_COMPARE(s.weightFile(), QStringLiteral("12360\r\n"));
        QCOMPARE(textColour(w->Text14), red);
    }

    // A reading stands only while frames that carry a weight keep coming. After silence, after a
    // frame without digits, or with no indicator at all, the display shows no number and never turns
    // green, and F1, F2, Add Axle and the card take nothing from it; a running capture keeps its weight.
    void nothingIsTakenWithoutACurrentWeight_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("the indicator falls silent") << "silence";
        QTest::newRow("a frame without digits") << "overload";
        QTest::newRow("no indicator port") << "no port";
    }

    void nothingIsTakenWithoutACurrentWeight()
    {
        QFETCH(QString, ending);
        Screen s;
        std::unique_ptr<PortPair> indicator;
        if (ending != QLatin1String("no port"))
            indicator = std::make_unique<PortPair>(s.station.folder(), 1);
        const QString card = QStringLiteral("4400A1B2C3");
        WB_SQL(QStringLiteral("insert into rfiddata (ID, veh_no, tare) values (?, 'KA01', 8000)"), card);
        weightment *w = s.openActive();
        w->indicator->setSilenceLimit(ending == QLatin1String("silence") ? 400 : 60000);
        w->Timer3->setInterval(100);
        w->Text1->setText(QStringLiteral("7"));

        if (indicator) {
            QVERIFY(indicator->send(frame(12340)));
            QTRY_COMPARE(w->Text14->text(), QStringLiteral("12340"));
            QTRY_COMPARE(textColour(w->Text14), green);
            QTest::keyClick(w->Text2, Qt::Key_F1);
            QCOMPARE(w->Text3->text(), QStringLiteral("12340"));
            if (ending == QLatin1String("overload"))
                QVERIFY(indicator->send("\x02 ^^^^^^^KGG O\r\n"));
            QTRY_COMPARE(w->Text14->text(), QString());
            QCOMPARE(w->Text3->text(), QStringLiteral("12340"));   // the capture keeps its last weight
        }
        QTest::qWait(300);   // longer than the steady time
        QCOMPARE(w->Text14->text(), QString());
        QCOMPARE(textColour(w->Text14), red);
        const QString gross = w->Text3->text();
        s.station.dialogs.clear();

        QTest::keyClick(w->Text2, Qt::Key_F1);
        QTest::keyClick(w->Text2, Qt::Key_F2);
        w->Command7->click();
        w->Label27->setText(card);
        w->Text30->setText(card);
        QCoreApplication::processEvents();

        QCOMPARE(s.station.dialogs.texts(), QStringList(3, WeightCapture::noLiveWeight));
        QCOMPARE(w->Text3->text(), gross);
        QCOMPARE(w->Text4->text(), QStringLiteral("0"));
        QCOMPARE(w->Text10->text(), QString());
        QVERIFY(!w->capturing.tare());
        QCOMPARE(Sql::run(QStringLiteral("select count(*) from axle")).scalar().toInt(), 0);
        QCOMPARE(w->Text2->text(), QString());   // the card filled nothing
    }

    // A USB-serial adapter pulled out during a weighing: the port closes at once and the station
    // idles, the weight goes so that F1 takes nothing, and the words under the display name the
    // port. Once it is back the words go and the station reads again by itself; the card reader's port too.
    void aPulledAdapterIsNamedAndReadAgainWhenBack()
    {
        Screen s;
        PortPair indicator(s.station.folder(), 1);
        PortPair reader(s.station.folder(), 4);
        weightment *w = s.openActive();
        w->indicator->setSilenceLimit(60000);   // the loss, not the silence, ends the weight
        w->indicator->setRetryInterval(200);
        w->MSComm3->setReopenInterval(200);
        QVERIFY(w->MSComm1->PortOpen() && w->MSComm3->PortOpen());
        QVERIFY(indicator.send(frame(12340)));
        QTRY_COMPARE(w->Text14->text(), QStringLiteral("12340"));
        w->Timer3->setInterval(50);
        QTRY_COMPARE(textColour(w->Text14), green);

        indicator.unplug();
        reader.unplug();
        QTRY_COMPARE(w->Text14->text(), QString());
        s.station.dialogs.clear();
        QTest::keyClick(w->Text2, Qt::Key_F1);
        QCOMPARE(s.station.dialogs.texts(), QStringList{WeightCapture::noLiveWeight});
        QCOMPARE(w->Text3->text(), QStringLiteral("0"));
        QVERIFY(!w->capturing.gross());
        QVERIFY(w->IndicatorProblem->isVisibleTo(w));
        QVERIFY2(w->IndicatorProblem->text().startsWith(QStringLiteral("COM1 was lost: ")),
                 qPrintable(w->IndicatorProblem->text()));
        QTRY_VERIFY(!w->MSComm3->PortOpen());

        // Gone, the devices cost the station next to nothing.
        const double before = processCpuSeconds();
        QTest::qWait(3000);
        const double used = processCpuSeconds() - before;
        QVERIFY2(used < 0.5, qPrintable(QStringLiteral("%1 s of CPU in 3 s").arg(used)));
        QVERIFY(!w->MSComm1->PortOpen());
        QVERIFY(w->IndicatorProblem->text().startsWith(QStringLiteral("COM1 was lost: ")));

        QVERIFY(indicator.plugIn());
        QVERIFY(reader.plugIn());
        QTRY_VERIFY(w->MSComm1->PortOpen());
        QTRY_VERIFY(w->MSComm3->PortOpen());
        QTRY_VERIFY(w->IndicatorProblem->isHidden());   // the loss's words go once the port is open again
        QVERIFY(indicator.send(frame(12360)));
        QTRY_COMPARE(w->Text14->text(), QStringLiteral("12360"));
        QVERIFY(w->IndicatorProblem->isHidden());
    }

    // A truck still rolling: F1 and F2 take nothing and say why, until the display has held still
    // (green); a load that moves again keeps Enter from confirming it, and the capture follows it.
    void aMovingLoadIsTakenOnlyOnceItHolds()
    {
        Screen s;
        PortPair indicator(s.station.folder(), 1);
        weightment *w = s.openActive();
        w->Timer3->setInterval(1500);
        for (int weight = 20000; weight <= 20040; weight += 20) {
            QVERIFY(indicator.send(frame(weight)));
            QTRY_COMPARE(w->Text14->text(), QString::number(weight));
        }
        s.station.dialogs.clear();
        QTest::keyClick(w->Text2, Qt::Key_F1);
        QTest::keyClick(w->Text2, Qt::Key_F2);
        QCOMPARE(s.station.dialogs.texts(), QStringList(2, WeightCapture::notSteady));
        QCOMPARE(w->Text3->text(), QStringLiteral("0"));
        QCOMPARE(w->Text4->text(), QStringLiteral("0"));
        QCOMPARE(w->Text9->text(), QString());
        QVERIFY(!w->capturing.running());

        QTRY_COMPARE(textColour(w->Text14), green);
        QTest::keyClick(w->Text2, Qt::Key_F1);
        QCOMPARE(w->Text3->text(), QStringLiteral("20040"));
        QCOMPARE(w->Text9->text(), QStringLiteral("14/03/2026"));
        QVERIFY(w->capturing.gross());
        QTRY_COMPARE(QApplication::focusWidget(), w->Text3);

        s.station.dialogs.clear();
        QVERIFY(indicator.send(frame(20060)));
        QTRY_COMPARE(w->Text3->text(), QStringLiteral("20060"));
        QTest::keyClick(w->Text3, Qt::Key_Return);
        QCOMPARE(s.station.dialogs.texts(), QStringList{WeightCapture::notSteady});
        QVERIFY(w->capturing.gross());
        QCOMPARE(QApplication::focusWidget(), w->Text3);
        // Nor is a moving weight stored by Save while the capture runs.
        w->Command6->click();
        QCOMPARE(s.station.dialogs.lastText(),
                 QStringLiteral("Entry could not be saved: The weight 20060 has not been held steady by the scale: "
                                "nothing was stored. Save again once the display shows a steady weight."));
        QCOMPARE(count(QStringLiteral("weight")), 0);
        QVERIFY(w->capturing.gross());
        s.station.dialogs.clear();

        QTRY_COMPARE(textColour(w->Text14), green);
        QTest::keyClick(w->Text3, Qt::Key_Return);
        QVERIFY(!w->capturing.running());
        QCOMPARE(w->Text3->text(), QStringLiteral("20060"));
        QVERIFY(s.station.dialogs.shown.isEmpty());
    }

    // A reading beyond the weight ceiling, or below zero, is shown but never turns green nor is
    // taken, each with its own words; a running capture keeps its last weight.
    void readingsShownButNotTaken_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("said");
        QTest::newRow("beyond the ceiling")
            << "1200000"
            << "The reading 1200000 is beyond the ceiling of a weight, 999999 either way: nothing was taken.";
        QTest::newRow("below zero") << "-120" << "The reading -120 is below zero: a weight below zero is not taken.";
    }

    void readingsShownButNotTaken()
    {
        QFETCH(QString, reading);
        QFETCH(QString, said);
        Screen s;
        weightment *w = s.openActive();
        w->Timer3->setInterval(50);
        w->Text14->setText(reading);
        QTest::qWait(300);   // several steady periods
        QCOMPARE(textColour(w->Text14), red);
        s.station.dialogs.clear();
        QTest::keyClick(w->Text2, Qt::Key_F1);
        QCOMPARE(s.station.dialogs.texts(), QStringList{said});
        QCOMPARE(w->Text3->text(), QStringLiteral("0"));
        QVERIFY(!w->capturing.running());

        showSteady(w->Text14, w->Timer3, QStringLiteral("20000"));
        QTest::keyClick(w->Text2, Qt::Key_F1);
        QVERIFY(w->capturing.gross());
        w->Text14->setText(reading);
        QCOMPARE(w->Text3->text(), QStringLiteral("20000"));
        QCOMPARE(w->Text14->text(), reading);
    }

    void greenOnlyAfterAWholeSteadyTimeUnchanged()
    {
        Screen s;
        weightment *w = s.open();
        w->Timer3->setInterval(1000);
        w->Text14->setText(QStringLiteral("100"));
        QTest::qWait(600);
        w->Text14->setText(QStringLiteral("110"));
        QTest::qWait(600);   // a whole period since the first change, not since the last
        QCOMPARE(textColour(w->Text14), red);
        QTRY_COMPARE(textColour(w->Text14), green);
    }

    void unwritableWeightFileStillShowsAndCaptures()
    {
        Screen s;
        QVERIFY(QDir(s.station.folder()).mkdir(QStringLiteral("weight.txt")));   // a folder in its place
        weightment *w = s.open();
        w->capturing.start(WeightCapture::Side::Gross);
        w->Text14->setText(QStringLiteral("12340"));
        QCOMPARE(w->Text3->text(), QStringLiteral("12340"));
        QVERIFY(s.station.dialogs.shown.isEmpty());
    }

    void captureSwapsAndEnterEndsIt()
    {
        Screen s;
        PortPair indicator(s.station.folder(), 1);
        weightment *w = s.openActive();
        w->Text4->setText(QStringLiteral("15000"));
        w->Text10->setText(QStringLiteral("10/03/2026"));
        w->Text13->setText(QStringLiteral("08:40"));
        w->capturing.start(WeightCapture::Side::Gross);

        // A reading lighter than the tare: the tare becomes the gross with its own date and time.
        QVERIFY(indicator.send(frame(9000)));
        QTRY_COMPARE(w->Text4->text(), QStringLiteral("9000"));
        QCOMPARE(w->Text3->text(), QStringLiteral("15000"));
        QCOMPARE(w->Text9->text(), QStringLiteral("10/03/2026"));
        QCOMPARE(w->Text12->text(), QStringLiteral("08:40"));
        QCOMPARE(w->Text10->text(), QStringLiteral("14/03/2026"));
        QCOMPARE(w->Text13->text(), QStringLiteral("09:05"));
        QVERIFY(w->capturing.tare() && !w->capturing.gross());

        // The capture goes on in the tare box until Enter anywhere on the screen.
        s.station.clock.set(QDateTime(QDate(2026, 3, 14), QTime(21, 5)));
        QVERIFY(indicator.send(frame(9010)));
        QTRY_COMPARE(w->Text4->text(), QStringLiteral("9010"));
        QCOMPARE(w->Text13->text(), QStringLiteral("21:05"));
        w->Timer3->setInterval(50);
        QTRY_COMPARE(textColour(w->Text14), green);
        w->Text2->setFocus();
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QVERIFY(!w->capturing.tare() && !w->capturing.gross());
        QVERIFY(indicator.send(frame(9020)));
        QTRY_COMPARE(w->Text14->text(), QStringLiteral("9020"));
        QCOMPARE(w->Text4->text(), QStringLiteral("9010"));
    }

    void simulatedTruckIsCapturedAsGross()
    {
        Screen s;
        PortPair indicator(s.station.folder(), 1);
        weightment *w = s.openActive();
        w->capturing.start(WeightCapture::Side::Gross);
        QProcess sim;
        sim.start(QStringLiteral(WB_SIMULATOR_BINARY),
                  {QStringLiteral("--serial"), indicator.testEnd(), QStringLiteral("--scenario"),
                   QStringLiteral("drive-on"), QStringLiteral("--weight"), QStringLiteral("24500"),
                   QStringLiteral("--rate"), QStringLiteral("50")});
        QVERIFY(sim.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(w->Text3->text(), QStringLiteral("24500"), 10000);
        w->Timer3->setInterval(100);
        QTRY_COMPARE(textColour(w->Text14), green);
        w->Text3->setFocus();
        QTest::keyClick(w->Text3, Qt::Key_Return);
        sim.kill();
        sim.waitForFinished();
        QVERIFY(!w->capturing.gross());
        QCOMPARE(w->Text9->text(), QStringLiteral("14/03/2026"));
        QCOMPARE(w->Text4->text(), QStringLiteral("0"));
        w->Text14->setText(QStringLiteral("100"));
        QCOMPARE(w->Text3->text(), QStringLiteral("24500"));
    }

    void enterInTheWeightBoxes()
    {
        Screen s;
        WB_SQL(QStringLiteral("update other set vehtyp = 1 where ID = 1"));
        weightment *w = s.openActive();
        QSignalSpy lookups(w->Combo13, &QComboBox::activated);

        // No weight: the capture ends and the date and time are emptied; focus on to the next field.
        w->capturing.start(WeightCapture::Side::Gross);
        showSteady(w->Text14, w->Timer3, QStringLiteral("0"));
        w->Text3->setText(QStringLiteral("0"));
        w->Text9->setText(QStringLiteral("01/01/2026"));
        w->Text12->setText(QStringLiteral("07:00"));
        w->Text3->setFocus();
        QSignalSpy grossEnter(w->Text3, &QLineEdit::returnPressed);
        QTest::keyClick(w->Text3, Qt::Key_Return);
        QVERIFY(!w->capturing.gross());
        QCOMPARE(w->Text9->text(), QString());
        QCOMPARE(w->Text12->text(), QString());
        QVERIFY(QApplication::focusWidget() != w->Text3);
        QCOMPARE(grossEnter.count(), 0);   // the Enter became the move
        QCOMPARE(lookups.count(), 0);

        // A weight: stamped anew even though it had a date, and the charge of the vehicle type looked up.
        w->Text3->setText(QStringLiteral("12340"));
        w->Text9->setText(QStringLiteral("01/01/2026"));
        w->Text3->setFocus();
        QTest::keyClick(w->Text3, Qt::Key_Return);
        QCOMPARE(w->Text9->text(), QStringLiteral("14/03/2026"));
        QCOMPARE(w->Text12->text(), QStringLiteral("09:05"));
        QCOMPARE(lookups.count(), 1);

        // Editing a slip: Enter in the tare box goes on to Print; no look-up after a tare.
        w->slipMode.startEditing();
        w->capturing.start(WeightCapture::Side::Tare);
        showSteady(w->Text14, w->Timer3, QStringLiteral("5000"));
        w->Text4->setFocus();
        QSignalSpy tareEnter(w->Text4, &QLineEdit::returnPressed);
        QTest::keyClick(w->Text4, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Command8);
        QCOMPARE(tareEnter.count(), 1);
        QVERIFY(!w->capturing.tare());
        QCOMPARE(w->Text10->text(), QStringLiteral("14/03/2026"));
        QCOMPARE(lookups.count(), 1);
    }

    void manualEntryKeys_data()
    {
        QTest::addColumn<bool>("gross");
        QTest::newRow("gross") << true;
        QTest::newRow("tare") << false;
    }

    void manualEntryKeys()
    {
        QFETCH(bool, gross);
        Screen s;
        weightment *w = s.openActive();
        QLineEdit *box = gross ? w->Text3 : w->Text4;
        QLineEdit *mode = gross ? w->Text6 : w->Text7;
        w->capturing.start(gross ? WeightCapture::Side::Gross : WeightCapture::Side::Tare);
        QVERIFY(box->isReadOnly());
        box->setFocus();
        QTest::keyClick(box, gross ? '*' : '/');   // the delivered keys
        QVERIFY(!box->isReadOnly());
        // The box is the operator's: the indicator writes into it no more, and "M" is only what is typed.
        QVERIFY(!w->capturing.running());
        w->Text14->setText(QStringLiteral("13000"));
        QCOMPARE(box->text(), QStringLiteral("0"));
        QCOMPARE(mode->text(), QStringLiteral("D"));
        box->selectAll();   // typed over: an emptied weight box shows 0 at once
        QTest::keyClicks(box, QStringLiteral("12000"));
        QCOMPARE(box->text(), QStringLiteral("12000"));   // the key itself is swallowed
        QCOMPARE(mode->text(), QStringLiteral("M"));
        w->Text14->setText(QStringLiteral("14000"));
        QCOMPARE(box->text(), QStringLiteral("12000"));
        // Enter confirms what was typed, never the reading over it.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->text(), QStringLiteral("12000"));
        QCOMPARE(mode->text(), QStringLiteral("M"));

        // The other box's key does nothing here.
        box->setReadOnly(true);
        QTest::keyClick(box, gross ? '/' : '*');
        QVERIFY(box->isReadOnly());
    }

    void unlockKey_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("capturing");
        QTest::newRow("right, during gross capture") << true << true;
        QTest::newRow("no right, during gross capture") << false << true;
        QTest::newRow("right, no capture") << true << false;
    }

    void unlockKey()
    {
        QFETCH(bool, right);
        QFETCH(bool, capturing);
        Screen s;
        WB_SQL(QStringLiteral("update other set unlock = ? where ID = 1"), int('U'));
        WB_SQL(QStringLiteral("update use set stat = 1, allowunlock = ? where uname = 'ruvel'"), right ? 1 : 0);
        weightment *w = s.openActive();
        QCOMPARE(w->Label27->text(), QStringLiteral("ruvel"));
        if (capturing)
            w->capturing.start(WeightCapture::Side::Gross);
        w->Text2->setFocus();
        QTest::keyClick(w->Text2, 'u');
        QCOMPARE(!w->Frame2->isHidden(), right);
        if (right)
            QCOMPARE(QApplication::focusWidget(), w->Text18);
        const bool unlocked = right && capturing;
        QCOMPARE(w->capturing.gross(), capturing && !unlocked);
        QCOMPARE(!w->Text3->isReadOnly(), unlocked);
        QCOMPARE(w->Text6->text(), QStringLiteral("D"));   // the mode as it was, until a weight is typed
        QCOMPARE(w->Text2->text(), unlocked ? QString() : QStringLiteral("U"));   // swallowed only when it acts

        if (unlocked) {
            // A weight typed now stays the operator's: marked by hand, and no reading overwrites it.
            w->Text3->setFocus();
            w->Text3->selectAll();
            QTest::keyClicks(w->Text3, QStringLiteral("11000"));
            w->Text14->setText(QStringLiteral("12000"));
            QCOMPARE(w->Text3->text(), QStringLiteral("11000"));
            QCOMPARE(w->Text6->text(), QStringLiteral("M"));
        }
    }

    // A box handed to the operator takes digits only: the gross, tare and unlock keys of the settings
    // are never typed into it, whoever presses them.
    void aStationKeyIsNeverTypedIntoAWeightBox_data()
    {
        QTest::addColumn<bool>("gross");
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("right");   // to unlock
        for (const bool gross : {true, false}) {
            const char *box = gross ? "gross box" : "tare box";
            QTest::addRow("%s, gross key", box) << gross << '*' << true;
            QTest::addRow("%s, tare key", box) << gross << '/' << true;
            QTest::addRow("%s, unlock key", box) << gross << 'u' << true;
            QTest::addRow("%s, unlock key without the right", box) << gross << 'u' << false;
        }
    }

    void aStationKeyIsNeverTypedIntoAWeightBox()
    {
        QFETCH(bool, gross);
        QFETCH(char, key);
        QFETCH(bool, right);
        Screen s;
        WB_SQL(QStringLiteral("update other set unlock = ? where ID = 1"), int('U'));
        WB_SQL(QStringLiteral("update use set stat = 1, allowunlock = ? where uname = 'ruvel'"), right ? 1 : 0);
        weightment *w = s.openActive();
        QLineEdit *box = gross ? w->Text3 : w->Text4;
        box->setFocus();
        QTest::keyClick(box, gross ? '*' : '/');
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("12000"));
        s.station.dialogs.clear();
        QTest::keyClick(box, key);
        QCOMPARE(box->text(), QStringLiteral("12000"));
        QCOMPARE(s.station.dialogs.texts(), QStringList());
        QCOMPARE((gross ? w->Text6 : w->Text7)->text(), QStringLiteral("M"));
    }

    void weightBoxesShowTheirFocus()
    {
        Screen s;
        weightment *w = s.openActive();
        w->Text3->setText(QStringLiteral("12340"));
        w->Text3->setFocus();
        QCOMPARE(w->Text3->palette().color(QPalette::Base), yellow);
        QCOMPARE(w->Text3->selectedText(), QStringLiteral("12340"));
        QVERIFY(w->Label31->isVisible());
        QCOMPARE(w->Label31->text(), QStringLiteral("PRESS ENTER TO CONFIRM WEIGHT"));
        w->Text4->setFocus();
        QVERIFY(w->Text3->palette().color(QPalette::Base) != yellow);
        QCOMPARE(w->Text4->palette().color(QPalette::Base), yellow);
        QVERIFY(w->Label31->isVisible());
        w->Text2->setFocus();
        QVERIFY(w->Text4->palette().color(QPalette::Base) != yellow);
        QVERIFY(!w->Label31->isVisible());
    }

    void serialLinksAtEachActivation()
    {
        Screen s;
        PortPair indicator(s.station.folder(), 2);
        PortPair reader(s.station.folder(), 1);
        WB_SQL(QStringLiteral("update port set portno = 2 where ID = 1"));
        WB_SQL(QStringLiteral("update port set portno = NULL, rth = NULL, rtse = NULL, Setting = NULL where ID = 4"));
        weightment *w = s.open();
        // Every Null of the reader's row takes its fallback.
        QVERIFY(w->MSComm3->PortOpen());
        QCOMPARE(w->MSComm3->CommPort(), 1);
        QCOMPARE(w->MSComm3->RThreshold(), 8);
        QVERIFY(w->MSComm3->RTSEnable());
        QCOMPARE(w->MSComm3->Settings(), QStringLiteral("9600,N,8,1"));
        QVERIFY(w->MSComm1->PortOpen());
        QCOMPARE(w->MSComm1->CommPort(), 2);
        QCOMPARE(w->MSComm1->RThreshold(), 14);

        // Open ports are closed and opened again with the rows as they are now; a reader port that
        // does not exist stays closed without a word.
        WB_SQL(QStringLiteral("update port set rth = 1 where ID = 1"));
        WB_SQL(QStringLiteral("update port set portno = 9 where ID = 4"));
        s.reactivate();
        QCOMPARE(w->MSComm1->RThreshold(), 1);
        QVERIFY(w->MSComm1->PortOpen());
        QVERIFY(!w->MSComm3->PortOpen());
        QVERIFY(s.station.dialogs.shown.isEmpty());
        QVERIFY(indicator.send(frame(4560)));
        QTRY_COMPARE(w->Text14->text(), QStringLiteral("4560"));
    }

    void tcpLinkAtActivation()
    {
        Screen s;
        PortPair reader(s.station.folder(), 4);
        PortPair serialIndicator(s.station.folder(), 1);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        WB_SQL(QStringLiteral("update other set ethernet = 1, estart = 3, eend = 7 where ID = 1"));
        WB_SQL(QStringLiteral("update other set ethernet = 0 where ID = 2"));
        s.station.dialogs.inputs << QStringLiteral("127.0.0.1") << QString::number(server.serverPort());
        weightment *w = s.openActive();
        const QStringList prompts{QStringLiteral("Enter Indicator IP Address eg:192.168.1.1"),
                                  QStringLiteral("Enter Indicator Port No.eg:8080")};
        QCOMPARE(s.station.dialogs.inputPrompts, prompts);
        QVERIFY(!w->MSComm1->PortOpen());   // the serial indicator is left alone
        QVERIFY(w->MSComm3->PortOpen());   // the link is still connecting: the reader is opened
        QTRY_VERIFY(server.hasPendingConnections());
        QTcpSocket *peer = server.nextPendingConnection();
        QTRY_VERIFY(w->indicator->tcpConnected());

        // The cut reaches the live reading as it stands; Enter in a tare capture keeps the number alone.
        w->capturing.start(WeightCapture::Side::Tare);
        peer->write(frame(1234));
        peer->flush();
        QTRY_COMPARE(w->Text14->text(), QStringLiteral("   1234"));
        QCOMPARE(w->Text4->text(), QStringLiteral("   1234"));
        QCOMPARE(s.weightFile(), QStringLiteral("   1234\r\n"));
        w->Timer3->setInterval(50);
        QTRY_COMPARE(textColour(w->Text14), green);
        w->Text2->setFocus();
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QCOMPARE(w->Text4->text(), QStringLiteral("1234"));

        // Connected: both boxes again, then nothing more; the reader's port stays as it was.
        w->MSComm3->setPortOpen(false);
        s.station.dialogs.inputs << QStringLiteral("127.0.0.1") << QString::number(server.serverPort());
        s.reactivate();
        QCOMPARE(s.station.dialogs.inputPrompts, prompts + prompts);
        QVERIFY(!w->MSComm3->PortOpen());
        QTest::qWait(300);
        QVERIFY(!server.hasPendingConnections());
        QVERIFY(w->indicator->tcpConnected());
        QVERIFY(s.station.dialogs.shown.isEmpty());

        // Weighbridge 2 uses the first row's choice too.
        w->Text23->setText(QStringLiteral("2"));
        s.station.dialogs.inputs << QString() << QString();
        s.reactivate();
        QCOMPARE(s.station.dialogs.inputPrompts.size(), 6);
    }

    // A link that does not open is named on the screen, with the reason, while the activation goes on
    // without a box; once the link is opened and weights arrive the text goes.
    void aLinkThatDoesNotOpenIsNamedOnTheScreen_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shown");   // how the text begins; "PORT": the server's port
        QTest::newRow("no such device") << "missing" << "COM1 could not be opened: ";
        QTest::newRow("port held by another") << "held" << "COM1 could not be opened: ";
        QTest::newRow("connection refused") << "refused" << "127.0.0.1:PORT could not be opened: Connection refused";
        QTest::newRow("port not a number") << "80a" << "127.0.0.1:80a could not be opened: the port must be";
    }

    void aLinkThatDoesNotOpenIsNamedOnTheScreen()
    {
        QFETCH(QString, link);
        QFETCH(QString, shown);
        Screen s;
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        std::unique_ptr<PortPair> device;
        SerialPortControl holder;
        const bool tcp = link == QLatin1String("refused") || link == QLatin1String("80a");
        if (link == QLatin1String("missing")) {
            QVERIFY(QDir(s.station.folder()).mkpath(QStringLiteral("ports")));
            QVERIFY(
                QFile::link(s.station.path(QStringLiteral("nothing")), s.station.path(QStringLiteral("ports/COM1"))));
        } else if (link == QLatin1String("held")) {
            device = std::make_unique<PortPair>(s.station.folder(), 1);
            holder.setCommPort(1);
            QVERIFY(holder.setPortOpen(true));
        } else {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            const QString port = link == QLatin1String("refused") ? QString::number(closed.serverPort()) : link;
            shown.replace(QStringLiteral("PORT"), port);
            closed.close();
            WB_SQL(QStringLiteral("update other set ethernet = 1, estart = 3, eend = 7 where ID = 1"));
            s.station.dialogs.inputs << QStringLiteral("127.0.0.1") << port;
        }
        weightment *w = s.open();
        QTRY_VERIFY2(w->IndicatorProblem->text().startsWith(shown), qPrintable(w->IndicatorProblem->text()));
        QVERIFY(w->IndicatorProblem->isVisibleTo(w));
        QVERIFY(s.station.dialogs.shown.isEmpty());   // no box stops the activation

        // The link is there at the next activation: the text is gone by the first weight.
        QByteArray weight = frame(4560);
        std::unique_ptr<QTcpSocket> peer;
        if (tcp) {
            s.station.dialogs.inputs << QStringLiteral("127.0.0.1") << QString::number(server.serverPort());
            s.reactivate();
            QTRY_VERIFY(server.hasPendingConnections());
            peer.reset(server.nextPendingConnection());
            peer->write(weight);
            peer->flush();
        } else {
            holder.setPortOpen(false);
            if (!device)
                device = std::make_unique<PortPair>(s.station.folder(), 1);
            s.reactivate();
            QVERIFY(device->send(weight));
        }
        QTRY_VERIFY(!w->Text14->text().isEmpty());
        QVERIFY(w->IndicatorProblem->isHidden());
    }

    void tcpInputsThatMakeNoConnection_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");   // "listening" or "closed" for the server's
        QTest::newRow("empty address") << "" << "listening";
        QTest::newRow("port not a number") << "127.0.0.1" << "80a";
        QTest::newRow("port out of range") << "127.0.0.1" << "70000";
        QTest::newRow("refused") << "127.0.0.1" << "closed";
    }

    void tcpInputsThatMakeNoConnection()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        Screen s;
        PortPair reader(s.station.folder(), 4);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 closedPort = closed.serverPort();
        closed.close();
        if (port == QLatin1String("listening"))
            port = QString::number(server.serverPort());
        else if (port == QLatin1String("closed"))
            port = QString::number(closedPort);
        WB_SQL(QStringLiteral("update other set ethernet = 1 where ID = 1"));
        s.station.dialogs.inputs << address << port;
        weightment *w = s.open();
        QTRY_VERIFY(!w->indicator->tcpBusy());
        QVERIFY(!w->indicator->tcpConnected());
        QTest::qWait(100);
        QVERIFY(!server.hasPendingConnections());
        QCOMPARE(s.station.dialogs.inputPrompts.size(), 2);
        QVERIFY(s.station.dialogs.shown.isEmpty());
        QVERIFY(!w->MSComm1->PortOpen());
        QVERIFY(w->MSComm3->PortOpen());
    }

    void weighbridgeChangeReopensItsPort()
    {
        Screen s;
        PortPair first(s.station.folder(), 1);
        PortPair second(s.station.folder(), 2);
        WB_SQL(QStringLiteral("update multiwe set multiweigh = 1"));
        WB_SQL(QStringLiteral("update other set ton = 1 where ID = 2"));
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no, noedit) values (3, '1', 'MH01', 'notare')"));
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no, noedit) values (7, '2', 'MH02', 'nogross')"));
        weightment *w = s.open();
        QCOMPARE(w->MSComm1->CommPort(), 1);
        QCOMPARE(columnOf(w->MSHFlexGrid2), QStringList{QStringLiteral("3")});
        QCOMPARE(w->Text1->text(), QStringLiteral("4"));
        w->Text2->setText(QStringLiteral("HALF TYPED"));
        QVERIFY(first.send(frame(100)));
        QTRY_COMPARE(w->Text14->text(), QStringLiteral("100"));

        w->Text23->setText(QStringLiteral("2"));
        QCOMPARE(w->Text14->text(), QString());   // that was the other scale's weight
        // At once: the new weighbridge's pending slips and port, the old port let go first.
        QCOMPARE(columnOf(w->MSHFlexGrid2), QStringList{QStringLiteral("7")});
        QVERIFY(w->MSComm1->PortOpen());
        QCOMPARE(w->MSComm1->CommPort(), 2);
        QVERIFY(portCanBeOpened(1));
        QVERIFY(first.send(frame(111)));
        QVERIFY(second.send(frame(222)));
        // Then the new slip of that weighbridge.
        QTRY_COMPARE(w->Text1->text(), QStringLiteral("8"));
        QCOMPARE(w->Text2->text(), QString());
        QVERIFY(w->slipMode.isNew() && !w->slipMode.isEditing());
        QTRY_COMPARE(w->Text14->text(), QStringLiteral("222"));

        // A number no port row has: the port is opened again as it was; no slips, slip number 1.
        w->Text23->setText(QStringLiteral("9"));
        QVERIFY(w->MSComm1->PortOpen());
        QCOMPARE(w->MSComm1->CommPort(), 2);
        QTRY_COMPARE(w->Text1->text(), QStringLiteral("1"));
        QCOMPARE(w->MSHFlexGrid2->rowCount(), 0);
        QVERIFY(s.station.dialogs.shown.isEmpty());
    }

    void badFramesAndSettingsGiveNoReading_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("start below 1") << "update port set startstring = 0 where ID = 1";
        QTest::newRow("cut past the buffer") << "update port set endstring = 40 where ID = 1";
        QTest::newRow("decimals Null") << "update other set ton = 0, revstring = 0, nodecimal = NULL where ID = 1";
        QTest::newRow("decimals out of range") << "update other set ton = 0, revstring = 0, nodecimal = 5 where ID = 1";
        QTest::newRow("no port row") << "delete from port where ID = 1";
        QTest::newRow("no settings row") << "delete from other where ID = 1";
        QTest::newRow("line settings invalid") << "update port set Setting = 'fast,Q,9' where ID = 1";
    }

    void badFramesAndSettingsGiveNoReading()
    {
        QFETCH(QString, statement);
        Screen s;
        PortPair indicator(s.station.folder(), 1);
        WB_SQL(statement);
        weightment *w = s.open();
        QVERIFY(indicator.send(IndicatorSim::garbage(40)));
        for (const QByteArray &piece : IndicatorSim::splitAcrossReads(frame(12340) + frame(12350), 5))
            QVERIFY(indicator.send(piece));
        QTest::qWait(400);
        QCOMPARE(w->Text14->text(), QString());
        QCOMPARE(s.weightFile(), QStringLiteral("<none>"));
        QVERIFY(s.station.dialogs.shown.isEmpty());
        QVERIFY(w->isVisible());
    }

    void closingTheScreenLetsTheCardLoginHaveTheReader()
    {
        Screen s;
        PortPair reader(s.station.folder(), 4);
        PortPair indicator(s.station.folder(), 1);
        WB_SQL(QStringLiteral("update other set rfid = 1 where ID = 1"));
        WB_SQL(QStringLiteral("update use set stat = 1 where uname = 'ruvel'"));
        weightment *w = s.open();
        QVERIFY(w->MSComm3->PortOpen() && w->MSComm1->PortOpen());
        QVERIFY(!portCanBeOpened(4));   // a port is had by one control at a time

        QVERIFY(Logout::run());
        QTRY_VERIFY(Screens::existing<rfidlogin>());
        QTRY_VERIFY(Screens::existing<rfidlogin>()->MSComm1->PortOpen());
        QCOMPARE(Screens::existing<rfidlogin>()->MSComm1->CommPort(), 4);
        QVERIFY(portCanBeOpened(1));
    }
};

QTEST_MAIN(LiveReadingTest)
#include "tst_livereading.moc"
