// Every door of the weighing screen that takes, confirms or stores a weight from the indicator asks
// the live reading whether the scale held it steady: the keys, Save, Print, F8, the pending list's
// pick and Add Axle, each against a reading that holds, moves, is lost or falls silent while moving,
// lies below zero or beyond the ceiling. The readings come through a pseudo-terminal as frames.
#include "db/Sql.h"
#include "domain/devices/IndicatorLink.h"
#include "domain/weighing/LiveReading.h"
#include "domain/weighing/WeightCapture.h"
#include "screens/app/MDIForm1.h"
#include "screens/weighing/weightment.h"
#include "support/PortPair.h"
#include "support/Recorders.h"
#include "support/RecordingPrinter.h"
#include "support/TestStation.h"
#include "support/Windows.h"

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
enum class Door { F1, F2, Enter, Save, Print, F8, Pick, AddAxle };
enum class Reading { Steady, Moving, LostWhileMoving, SilentWhileMoving, BelowZero, BeyondCeiling };
}
Q_DECLARE_METATYPE(Door)
Q_DECLARE_METATYPE(Reading)

namespace {
const QString notHeld = QStringLiteral("The weight 32980 has not been held steady by the scale: nothing was stored. "
                                       "Save again once the display shows a steady weight.");
const QString belowZero = QStringLiteral("The reading -120 is below zero: a weight below zero is not taken.");
const QString beyondCeiling = QStringLiteral(
    "The reading 1200000 is beyond the ceiling of a weight, 999999 either way: nothing was taken.");

bool capturesFirst(Door door)
{
    return door == Door::Enter || door == Door::Save || door == Door::Print || door == Door::F8;
}

QString storedGross()
{
    const SqlResult r = Sql::run(QStringLiteral("select gwt from weight where ID <> 5"));
    return r.isEmpty() ? QString() : QString::number(r.scalar().toDouble());
}

QString storedAxles()
{
    const SqlResult r = Sql::run(QStringLiteral("select wt from axle order by axleno"));
    QStringList weights;
    for (int i = 0; i < r.count(); ++i)
        weights << QString::number(r.value(i, 0).toDouble());
    return weights.join(u',');
}

// The weighing screen on an indicator at COM1 that speaks the default frame family.
struct Scale
{
    LoggedInStation station;
    RecordingSpeaker voices;
    RecordingPrinter printer;
    PortPair indicator{station.folder(), 1};
    QPointer<weightment> w;
    QString previousFolder = QDir::currentPath();

    Scale()
    {
        const IndicatorSim::Cut cut = IndicatorSim::cutOf(IndicatorSim::Format::StxSign);
        Sql::run(QStringLiteral("update port set startstring = ?, endstring = ?, lenstr = 0, rth = 1 where ID = 1"),
                 {cut.start, cut.length});
        MDIForm1::instance()->resize(1366, 768);
        QDir::setCurrent(station.folder());   // where weight.txt is written
    }
    ~Scale()
    {
        delete MDIForm1::existing();
        QDir::setCurrent(previousFolder);
    }

    // A slip weighed loaded, back for its empty weight.
    static bool storePendingSlip()
    {
        return Sql::run(QStringLiteral("insert into weight (ID, wb, veh_no, gwt, gwtdate, gwttime, twt, twtdate, "
                                       "twttime, charge, noedit) values (5, '1', 'KA01', 45000, '2026-03-14', "
                                       "'08:00', 0, '', '', 0, 'notare')"))
            .ok;
    }

    // The weighing screen, active, its keys going to it.
    weightment *open()
    {
        w = weightment::showInMainWindow();
        MDIForm1::instance()->activateWindow();
        if (!QTest::qWaitForWindowActive(MDIForm1::instance()))
            qWarning("main window not active");
        return w;
    }

    bool show(double weight)
    {
        const QString text = QString::number(qint64(weight));
        return indicator.send(IndicatorSim::frame(IndicatorSim::Format::StxSign, weight))
            && QTest::qWaitFor([&] { return w && w->Text14->text() == text; }, 2000);
    }
};
}

class SteadyWeightTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    // What each door took or stored ("" for nothing) and the words it said ("" for none).
    void everyDoorTakesOnlyAWeightTheScaleHeldSteady_data()
    {
        QTest::addColumn<Door>("door");
        QTest::addColumn<Reading>("reading");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("said");

        const struct
        {
            const char *name;
            Reading reading;
        } readings[] = {{"steady", Reading::Steady},
                        {"moving", Reading::Moving},
                        {"lost while moving", Reading::LostWhileMoving},
                        {"silent while moving", Reading::SilentWhileMoving},
                        {"below zero", Reading::BelowZero},
                        {"beyond the ceiling", Reading::BeyondCeiling}};
        const struct
        {
            const char *name;
            Door door;
        } doors[] = {{"F1", Door::F1},       {"F2", Door::F2}, {"Enter", Door::Enter}, {"Save", Door::Save},
                     {"Print", Door::Print}, {"F8", Door::F8}, {"pick", Door::Pick},   {"Add Axle", Door::AddAxle}};
        for (const auto &d : doors) {
            for (const auto &r : readings) {
                QString taken = QStringLiteral("33000");
                QString said;
                const bool stores = d.door == Door::Save || d.door == Door::Print || d.door == Door::F8;
                switch (r.reading) {
                case Reading::Steady: break;
                case Reading::Moving:
                case Reading::LostWhileMoving:
                case Reading::SilentWhileMoving:
                    taken.clear();
                    if (stores)
                        said = notHeld;
                    else if (d.door != Door::Pick)
                        said = r.reading == Reading::Moving ? WeightCapture::notSteady : WeightCapture::noLiveWeight;
                    break;
                case Reading::BelowZero:
                case Reading::BeyondCeiling:
                    // A capture keeps the last weight the scale held; a door that takes the reading
                    // shown now takes nothing.
                    if (!stores) {
                        taken.clear();
                        if (d.door != Door::Pick)
                            said = r.reading == Reading::BelowZero ? belowZero : beyondCeiling;
                    }
                    break;
                }
                if (d.door == Door::Save || d.door == Door::Print)
                    said = said.isEmpty() ? said : QStringLiteral("Entry could not be saved: ") + said;
                if (d.door == Door::F8 && !said.isEmpty())
                    said = QStringLiteral("Entry Not Saved: ") + said;
                QTest::addRow("%s, %s", d.name, r.name) << d.door << r.reading << taken << said;
            }
        }
    }

    void everyDoorTakesOnlyAWeightTheScaleHeldSteady()
    {
        QFETCH(Door, door);
        QFETCH(Reading, reading);
        QFETCH(QString, taken);
        QFETCH(QString, said);
        Scale s;
        QVERIFY(s.indicator.isReady());
        if (door == Door::AddAxle)
            WB_SQL(QStringLiteral("update other set axle = 1"));
        QVERIFY(Scale::storePendingSlip());
        weightment *w = s.open();
        w->indicator->setSilenceLimit(60000);
        w->Timer3->setInterval(100);
        QVERIFY(s.show(33000));
        QTRY_VERIFY(w->liveReading->steady());
        if (capturesFirst(door)) {
            QTest::keyClick(w->Text2, Qt::Key_F1);
            QCOMPARE(w->Text3->text(), QStringLiteral("33000"));
        }

        // The period put far off: nothing that moves comes to rest during the door's step.
        if (reading != Reading::Steady)
            w->Timer3->setInterval(60000);
        switch (reading) {
        case Reading::Steady: break;
        case Reading::Moving:
        case Reading::LostWhileMoving:
        case Reading::SilentWhileMoving:
            QVERIFY(s.show(33020));
            QVERIFY(s.show(32980));
            if (reading == Reading::LostWhileMoving)
                s.indicator.unplug();
            if (reading == Reading::SilentWhileMoving)
                w->indicator->setSilenceLimit(200);
            if (reading != Reading::Moving)
                QTRY_COMPARE(w->Text14->text(), QString());
            break;
        case Reading::BelowZero: QVERIFY(s.show(-120)); break;
        case Reading::BeyondCeiling: QVERIFY(s.show(1200000)); break;
        }
        s.station.dialogs.clear();
        s.station.dialogs.inputs << QStringLiteral("1");   // one copy of a ticket

        QString outcome;
        switch (door) {
        case Door::F1:
        case Door::F2: {
            const bool gross = door == Door::F1;
            QTest::keyClick(w->Text2, gross ? Qt::Key_F1 : Qt::Key_F2);
            if (gross ? w->capturing.gross() : w->capturing.tare())
                outcome = (gross ? w->Text3 : w->Text4)->text();
            break;
        }
        case Door::Enter:
            w->Text3->setFocus();
            QTest::keyClick(w->Text3, Qt::Key_Return);
            if (!w->capturing.gross())
                outcome = w->Text3->text();
            break;
        case Door::Save: w->Command6->click(); break;
        case Door::Print: w->Command8->click(); break;
        case Door::F8: w->F8_Unattended(); break;
        case Door::Pick:
            QTest::keyClick(w->Text2, Qt::Key_F6);
            w->MSHFlexGrid2->setCurrentCell(0, 0);
            QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
            QCOMPARE(w->Text1->text(), QStringLiteral("5"));
            QVERIFY(w->capturing.tare());   // the capture waits for the missing weight all the same
            if (w->Text4->text() != QLatin1String("0"))
                outcome = w->Text4->text();
            break;
        case Door::AddAxle:
            w->Command7->click();
            outcome = storedAxles();
            break;
        }
        if (door == Door::Save || door == Door::Print || door == Door::F8)
            outcome = storedGross();

        QCOMPARE(outcome, taken);
        if (door == Door::F8) {
            QCOMPARE(s.station.dialogs.texts(), QStringList());
            if (!said.isEmpty())
                QCOMPARE(w->Label44->text(), said);
        } else {
            QCOMPARE(s.station.dialogs.texts(), said.isEmpty() ? QStringList() : QStringList{said});
        }
        // A refused save leaves the capture running, to be saved once the scale holds.
        if (capturesFirst(door) && door != Door::Enter && taken.isEmpty())
            QVERIFY(w->capturing.gross());
    }

    // A pending slip picked while the truck still rolls: the box takes nothing then, the capture
    // follows the reading, and the weight the scale comes to hold is the one stored.
    void aSlipPickedWhileMovingIsCompletedWithTheWeightTheScaleHolds()
    {
        Scale s;
        QVERIFY(Scale::storePendingSlip());
        weightment *w = s.open();
        w->Timer3->setInterval(60000);
        QVERIFY(s.show(15020));
        QTest::keyClick(w->Text2, Qt::Key_F6);
        w->MSHFlexGrid2->setCurrentCell(0, 0);
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
        QCOMPARE(w->Text4->text(), QStringLiteral("0"));
        w->Command6->click();
        QCOMPARE(s.station.dialogs.lastText(),
                 QStringLiteral("Entry could not be saved: The scale has not held the weight steady yet: nothing "
                                "was stored. Save again once the display shows a steady weight."));

        // It holds still where it was: the capture takes it once the period has passed.
        s.station.dialogs.clear();
        w->Timer3->setInterval(100);
        QTRY_COMPARE(w->Text4->text(), QStringLiteral("15020"));
        QVERIFY(!w->Text10->text().isEmpty());
        w->Command6->click();
        QVERIFY(s.station.dialogs.shown.isEmpty());
        const SqlResult r = Sql::run(QStringLiteral("select twt, noedit from weight where ID = 5 and wb = '1'"));
        QCOMPARE(r.value(0, 0).toDouble(), 15020.0);
        QCOMPARE(r.value(0, 1).toString(), QStringLiteral("complete"));
    }

    // A weight typed by hand during a capture is the operator's: Save stores it whatever the scale does.
    void aWeightTypedByHandIsStoredWhateverTheScaleDoes()
    {
        Scale s;
        weightment *w = s.open();
        w->indicator->setSilenceLimit(200);
        w->Timer3->setInterval(100);
        QVERIFY(s.show(33000));
        QTRY_VERIFY(w->liveReading->steady());
        QTest::keyClick(w->Text2, Qt::Key_F1);
        w->Timer3->setInterval(60000);
        QVERIFY(s.show(32980));
        w->Text3->setFocus();
        QTest::keyClick(w->Text3, '*');   // the gross key: the box is the operator's
        QCOMPARE(w->Text6->text(), QStringLiteral("M"));
        QTRY_COMPARE(w->Text14->text(), QString());   // silent
        w->Text3->setText(QStringLiteral("31000"));
        s.station.dialogs.clear();
        w->Command6->click();
        QVERIFY2(s.station.dialogs.shown.isEmpty(), qPrintable(s.station.dialogs.texts().join(u'|')));
        QCOMPARE(storedGross(), QStringLiteral("31000"));
    }
};

QTEST_MAIN(SteadyWeightTest)
#include "tst_steadyweight.moc"
