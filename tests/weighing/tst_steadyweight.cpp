// Every door of the weighing screen that takes, confirms or stores a weight from the indicator asks
// whether the scale held it steady: the keys, the pending list's pick and Add Axle take only a weight
// at rest, and Save, Print and F8 store a box the indicator wrote only once the scale held its weight,
// however the box was written and whatever ended its capture; "M" is only what was typed. Each is
// tried against a reading that holds, moves, is lost or falls silent while moving, lies below zero or
// beyond the ceiling. The readings come through a pseudo-terminal as frames.
#include "db/Sql.h"
#include "domain/devices/IndicatorLink.h"
#include "domain/weighing/LiveReading.h"
#include "domain/weighing/WeightCapture.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/login.h"
#include "screens/weighing/weightment.h"
#include "support/PortPair.h"
#include "support/Recorders.h"
#include "support/RecordingPrinter.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include "FrameGenerator.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
enum class Door { F1, F2, Enter, Pick, AddAxle };
enum class Reading { Steady, Moving, LostWhileMoving, SilentWhileMoving, BelowZero, BeyondCeiling };
// How a weight box was written before the reading changed.
enum class Writer { F1, F2, Pick, CardRead, Enter, GrossKey, GrossKeyTyped, TareKey, TareKeyTyped };
enum class Store { Save, Print, F8 };
// A capture that takes a weight the scale holds when it begins, beside what the other box holds.
enum class AtRest { PickNoWeight, PickBesideTare, F1BesideTare, F2BesideGross, F1BesideTypedTare };
}
Q_DECLARE_METATYPE(Door)
Q_DECLARE_METATYPE(Reading)
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Store)
Q_DECLARE_METATYPE(AtRest)

namespace {
const QString belowZero = QStringLiteral("The reading -120 is below zero: a weight below zero is not taken.");
const QString beyondCeiling = QStringLiteral(
    "The reading 1200000 is beyond the ceiling of a weight, 999999 either way: nothing was taken.");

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

bool movesAway(Reading reading)
{
    return reading == Reading::Moving || reading == Reading::LostWhileMoving || reading == Reading::SilentWhileMoving;
}

// The weight and its mode as stored ("" when nothing was): the gross of a new slip, or the tare.
QString storedWeight(bool gross)
{
    const SqlResult r = Sql::run(gross ? QStringLiteral("select gwt, fmode from weight where ID <> 5")
                                       : QStringLiteral("select twt, smode from weight where twt <> 0"));
    return r.isEmpty() ? QString() : QString::number(r.value(0, 0).toDouble()) + u' ' + r.value(0, 1).toString();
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

    // Slip 5 as a save stores it when the display is empty: no weight at all.
    static bool storeSlipWithoutWeight()
    {
        return Sql::run(QStringLiteral("insert into weight (ID, wb, veh_no, gwt, gwtdate, gwttime, twt, twtdate, "
                                       "twttime, fmode, smode, charge, noedit) values (5, '1', 'KA01', 0, '', '', "
                                       "0, '', '', 'D', 'D', 0, 'nogross')"))
            .ok;
    }

    // Slip 5 weighed empty, back loaded.
    static bool storeSlipWithTare(double tare)
    {
        return Sql::run(QStringLiteral("insert into weight (ID, wb, veh_no, gwt, gwtdate, gwttime, twt, twtdate, "
                                       "twttime, smode, charge, noedit) values (5, '1', 'KA01', 0, '', '', ?, "
                                       "'2026-03-14', '08:00', 'D', 0, 'nogross')"),
                        {tare})
            .ok;
    }

    void pick()
    {
        QTest::keyClick(w->Text2, Qt::Key_F6);
        w->MSHFlexGrid2->setCurrentCell(0, 0);
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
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

    // The screen on a reading the scale holds, its steady period short.
    bool steadyAt(double weight)
    {
        w->indicator->setSilenceLimit(60000);
        w->Timer3->setInterval(100);
        return show(weight) && QTest::qWaitFor([&] { return w->liveReading->steady(); }, 2000);
    }

    // The reading as the row has it, from a steady 33000; what moves never comes to rest meanwhile.
    bool change(Reading reading)
    {
        if (reading != Reading::Steady)
            w->Timer3->setInterval(60000);
        switch (reading) {
        case Reading::Steady: return true;
        case Reading::Moving:
        case Reading::LostWhileMoving:
        case Reading::SilentWhileMoving:
            if (!show(33020) || !show(32980))
                return false;
            if (reading == Reading::LostWhileMoving)
                indicator.unplug();
            if (reading == Reading::SilentWhileMoving)
                w->indicator->setSilenceLimit(200);
            return reading == Reading::Moving || QTest::qWaitFor([&] { return w->Text14->text().isEmpty(); }, 2000);
        case Reading::BelowZero: return show(-120);
        case Reading::BeyondCeiling: return show(1200000);
        }
        return false;
    }
};
}

class SteadyWeightTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    // What each door took ("" for nothing) and the words it said ("" for none).
    void everyDoorTakesOnlyAWeightTheScaleHeldSteady_data()
    {
        QTest::addColumn<Door>("door");
        QTest::addColumn<Reading>("reading");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("said");

        const struct
        {
            const char *name;
            Door door;
        } doors[] = {{"F1", Door::F1},
                     {"F2", Door::F2},
                     {"Enter", Door::Enter},
                     {"pick", Door::Pick},
                     {"Add Axle", Door::AddAxle}};
        for (const auto &d : doors) {
            for (const auto &r : readings) {
                QString taken = QStringLiteral("33000");
                QString said;
                if (r.reading != Reading::Steady) {
                    taken.clear();
                    if (d.door != Door::Pick) {
                        if (movesAway(r.reading))
                            said = r.reading == Reading::Moving ? WeightCapture::notSteady
                                                                : WeightCapture::noLiveWeight;
                        else
                            said = r.reading == Reading::BelowZero ? belowZero : beyondCeiling;
                    }
                }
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
        QVERIFY(w);
        QVERIFY(s.steadyAt(33000));
        if (door == Door::Enter) {
            QTest::keyClick(w->Text2, Qt::Key_F1);
            QCOMPARE(w->Text3->text(), QStringLiteral("33000"));
        }
        QVERIFY(s.change(reading));
        s.station.dialogs.clear();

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
        case Door::Pick:
            QTest::keyClick(w->Text2, Qt::Key_F6);
            w->MSHFlexGrid2->setCurrentCell(0, 0);
            QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
            QCOMPARE(w->Text1->text(), QStringLiteral("5"));
            QVERIFY(w->capturing.tare());   // the capture waits for the missing weight all the same
            if (w->Text4->text() != QLatin1String("0"))
                outcome = w->Text4->text();
            // No date or time without a weight the scale held.
            QCOMPARE(w->Text10->text().isEmpty(), outcome.isEmpty());
            break;
        case Door::AddAxle:
            w->Command7->click();
            outcome = storedAxles();
            break;
        }
        QCOMPARE(outcome, taken);
        QCOMPARE(s.station.dialogs.texts(), said.isEmpty() ? QStringList() : QStringList{said});
    }

    // What Save, Print and F8 store ("weight mode", "" for nothing) and the words of a refusal, for
    // each way the box was written on a steady 33000 and each reading that followed before the store.
    void aBoxIsStoredOnlyWhenItsWeightIsTheOperatorsOrTheScaleHeldIt_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Reading>("reading");
        QTest::addColumn<Store>("store");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("said");

        const struct
        {
            const char *name;
            Writer writer;
        } writers[] = {{"F1", Writer::F1},
                       {"F2", Writer::F2},
                       {"pick", Writer::Pick},
                       {"F1, card read", Writer::CardRead},
                       {"F1, Enter", Writer::Enter},
                       {"F1, gross key", Writer::GrossKey},
                       {"F1, gross key, typed", Writer::GrossKeyTyped},
                       {"F2, tare key", Writer::TareKey},
                       {"F2, tare key, typed", Writer::TareKeyTyped}};
        const struct
        {
            const char *name;
            Store store;
        } stores[] = {{"Save", Store::Save}, {"Print", Store::Print}, {"F8", Store::F8}};
        for (const auto &w : writers) {
            const bool gross = w.writer == Writer::F1 || w.writer == Writer::CardRead || w.writer == Writer::Enter
                || w.writer == Writer::GrossKey || w.writer == Writer::GrossKeyTyped;
            for (const auto &r : readings) {
                for (const auto &st : stores) {
                    QString stored = QStringLiteral("33000 D");
                    if (w.writer == Writer::GrossKeyTyped)
                        stored = QStringLiteral("31000 M");
                    if (w.writer == Writer::TareKeyTyped)
                        stored = QStringLiteral("5000 M");
                    QString said;
                    // A capture follows the truck to 32980 and a card read or a refused Enter leaves the
                    // box there; a box the key handed to the operator keeps what it holds.
                    const bool followed = w.writer == Writer::F1 || w.writer == Writer::F2 || w.writer == Writer::Pick
                        || w.writer == Writer::CardRead || w.writer == Writer::Enter;
                    if (followed && movesAway(r.reading)) {
                        stored.clear();
                        // F8's logout drops the slip: the driver presents the card again.
                        QString next = QStringLiteral("Save again once the display shows a steady weight.");
                        if (st.store == Store::F8)
                            next = QStringLiteral("Present the card again once the display shows a steady weight.");
                        else if (w.writer == Writer::CardRead)
                            next = QStringLiteral("Take the gross weight again with F1 once the display shows a "
                                                  "steady weight.");
                        said = QStringLiteral("The weight 32980 has not been held steady by the scale: nothing was "
                                              "stored. ")
                            + next;
                        said = (st.store == Store::F8 ? QStringLiteral("Entry Not Saved: ")
                                                      : QStringLiteral("Entry could not be saved: "))
                            + said;
                    }
                    QTest::addRow("%s, %s, %s", w.name, r.name, st.name)
                        << w.writer << r.reading << st.store << (gross ? u'G' + stored : u'T' + stored) << said;
                }
            }
        }
    }

    void aBoxIsStoredOnlyWhenItsWeightIsTheOperatorsOrTheScaleHeldIt()
    {
        QFETCH(Writer, writer);
        QFETCH(Reading, reading);
        QFETCH(Store, store);
        QFETCH(QString, stored);
        QFETCH(QString, said);
        const bool gross = stored.startsWith(u'G');
        stored.remove(0, 1);
        Scale s;
        QVERIFY(s.indicator.isReady());
        QVERIFY(Scale::storePendingSlip());
        weightment *w = s.open();
        if (!w)
            QFAIL("the weighing screen did not open");
        QLineEdit *box = gross ? w->Text3 : w->Text4;
        QVERIFY(s.steadyAt(33000));

        const auto press = [&](Qt::Key key) {
            box->setFocus();
            QTest::keyClick(box, key);
        };
        switch (writer) {
        case Writer::F1:
        case Writer::CardRead:
        case Writer::Enter:
        case Writer::GrossKey:
        case Writer::GrossKeyTyped: QTest::keyClick(w->Text2, Qt::Key_F1); break;
        case Writer::F2:
        case Writer::TareKey:
        case Writer::TareKeyTyped: QTest::keyClick(w->Text2, Qt::Key_F2); break;
        case Writer::Pick:
            QTest::keyClick(w->Text2, Qt::Key_F6);
            w->MSHFlexGrid2->setCurrentCell(0, 0);
            QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
            QCOMPARE(w->Text1->text(), QStringLiteral("5"));
            break;
        }
        QCOMPARE(box->text(), QStringLiteral("33000"));
        // The gross or tare key hands the box to the operator, who types a weight or nothing.
        if (writer == Writer::GrossKey || writer == Writer::GrossKeyTyped || writer == Writer::TareKey
            || writer == Writer::TareKeyTyped) {
            box->setFocus();
            QTest::keyClick(box, gross ? '*' : '/');
            if (writer == Writer::GrossKeyTyped || writer == Writer::TareKeyTyped) {
                box->selectAll();
                QTest::keyClicks(box,
                                 writer == Writer::GrossKeyTyped ? QStringLiteral("31000") : QStringLiteral("5000"));
                QCOMPARE((gross ? w->Text6 : w->Text7)->text(), QStringLiteral("M"));
            }
        }

        QVERIFY(s.change(reading));
        if (writer == Writer::CardRead) {
            // Another driver's card, read twice: each read empties the tag box first.
            for (int read = 0; read < 2; ++read) {
                w->Text30->clear();
                w->Text30->setText(QStringLiteral("E2000017"));
            }
            QVERIFY(!w->capturing.running());
        }
        // Enter confirms the box: the operator's weight as typed, never the reading over it.
        if (writer == Writer::Enter || writer == Writer::GrossKey || writer == Writer::GrossKeyTyped
            || writer == Writer::TareKey || writer == Writer::TareKeyTyped)
            press(Qt::Key_Return);

        s.station.dialogs.clear();
        s.station.dialogs.inputs << QStringLiteral("1");   // one copy of a ticket
        switch (store) {
        case Store::Save: w->Command6->click(); break;
        case Store::Print: w->Command8->click(); break;
        case Store::F8: w->F8_Unattended(); break;
        }
        QCOMPARE(storedWeight(gross), stored);
        if (store == Store::F8) {
            // Logged out either way, with no box: the words go to the login screen that follows.
            QCOMPARE(s.station.dialogs.texts(), QStringList());
            QTRY_VERIFY(!s.w);
            const login *next = Screens::existing<login>();
            QVERIFY(next && next->isVisible());
            const QLabel *words = next->findChild<QLabel *>(QStringLiteral("UnsavedWords"));
            QCOMPARE(words->isVisibleTo(next) ? words->text() : QString(), said);
            QCOMPARE(s.printer.jobs.isEmpty(), !said.isEmpty());   // no ticket for a slip not stored
        } else {
            QCOMPARE(s.station.dialogs.texts(), said.isEmpty() ? QStringList() : QStringList{said});
        }
    }

    // A pending slip picked while the truck still rolls: the box takes nothing then, the capture
    // follows the reading, and the weight the scale comes to hold is the one stored.
    void aSlipPickedWhileMovingIsCompletedWithTheWeightTheScaleHolds()
    {
        Scale s;
        QVERIFY(Scale::storePendingSlip());
        weightment *w = s.open();
        w->Timer3->setInterval(60000);
        const QString notYet = QStringLiteral("Entry could not be saved: The scale has not held the weight steady yet: "
                                              "nothing was stored. Save again once the display shows a steady weight.");
        // Picked on a reading below zero: no weight, no date or time, and nothing stored.
        QVERIFY(s.show(-120));
        QTest::keyClick(w->Text2, Qt::Key_F6);
        w->MSHFlexGrid2->setCurrentCell(0, 0);
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
        QCOMPARE(w->Text4->text() + w->Text10->text() + w->Text13->text(), QStringLiteral("0"));
        w->Command6->click();
        QCOMPARE(s.station.dialogs.lastText(), notYet);

        QVERIFY(s.show(15020));
        QCOMPARE(w->Text4->text(), QStringLiteral("0"));
        w->Command6->click();
        QCOMPARE(s.station.dialogs.lastText(), notYet);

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

    // While the truck still rolls, Enter in a control that is no weight box does that control's work
    // and the capture goes on: no box, and nothing taken.
    void enterElsewhereDoesItsWorkWhileTheScaleMoves()
    {
        Scale s;
        QVERIFY(Scale::storePendingSlip());
        weightment *w = s.open();
        QVERIFY(w);
        QVERIFY(s.steadyAt(33000));
        QTest::keyClick(w->Text2, Qt::Key_F1);
        QVERIFY(s.change(Reading::Moving));
        s.station.dialogs.clear();

        w->Text2->setFocus();
        QTest::keyClick(w->Text2, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != w->Text2);   // on to the next field
        QVERIFY(w->capturing.gross());

        QTest::keyClick(w->Text2, Qt::Key_F6);
        w->MSHFlexGrid2->setCurrentCell(0, 0);
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
        QCOMPARE(w->Text1->text(), QStringLiteral("5"));   // the slip picked is loaded
        QCOMPARE(s.station.dialogs.texts(), QStringList());
    }

    // The words of the last save stand only until the next weighing begins or another slip is picked.
    void theSavesWordsGoWithTheNextWeighing()
    {
        Scale s;
        QVERIFY(Scale::storePendingSlip());
        weightment *w = s.open();
        QVERIFY(w);
        QVERIFY(s.steadyAt(33000));
        QTest::keyClick(w->Text2, Qt::Key_F1);
        w->Command6->click();
        QCOMPARE(w->Label44->text(), QStringLiteral("Entry Saved Successfully:Press F3 For New Entry"));
        QTest::keyClick(w->Text2, Qt::Key_F6);
        w->MSHFlexGrid2->setCurrentCell(0, 0);
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
        QCOMPARE(w->Text1->text(), QStringLiteral("5"));
        QCOMPARE(w->Label44->text(), QString());

        w->Command6->click();
        QCOMPARE(w->Label44->text(), QStringLiteral("Entry Updated Successfully:Press F3 For New Entry"));
        w->Text4->setEnabled(true);
        QTest::keyClick(w->Text2, Qt::Key_F2);
        QCOMPARE(w->Label44->text(), QString());
    }

    // An F8 that stores nothing says why aloud too, when the voice is on, at the login screen.
    void anUnattendedKeyThatStoresNothingIsSpoken()
    {
        Scale s;
        WB_SQL(QStringLiteral("update other set useaudio = 1"));
        weightment *w = s.open();
        QVERIFY(w);
        QVERIFY(s.steadyAt(33000));
        QTest::keyClick(w->Text2, Qt::Key_F1);
        QVERIFY(s.change(Reading::Moving));
        s.voices.spoken.clear();
        w->F8_Unattended();
        QTRY_VERIFY(!s.w);
        QCOMPARE(s.voices.spoken,
                 QStringList{QStringLiteral("Entry Not Saved: The weight 32980 has not been held steady by the scale: "
                                            "nothing was stored. Present the card again once the display shows a "
                                            "steady weight.")});
    }

    // A capture that begins on a scale already at rest takes one weighing, and the heavier weight ends
    // as gross with its own date, time and mode, as when the reading moves during a capture. What Save
    // stores: "gross mode date time | tare mode date time | net state", "-" for an empty text.
    void aHeldWeightIsOneWeighingAndTheHeavierIsGross_data()
    {
        QTest::addColumn<AtRest>("capture");
        QTest::addColumn<QString>("stored");
        QTest::newRow("pick, no weight stored, scale at 30000")
            << AtRest::PickNoWeight << "30000 D 2026-03-14 09:05 | 0 D - - | 0 notare";
        QTest::newRow("pick, tare 44030 stored, scale at 20")
            << AtRest::PickBesideTare << "44030 D 2026-03-14 08:00 | 20 D 2026-03-14 09:05 | 44010 complete";
        QTest::newRow("F2 on 44030, then F1 on 20")
            << AtRest::F1BesideTare << "44030 D 2026-03-14 08:00 | 20 D 2026-03-14 09:05 | 44010 complete";
        QTest::newRow("F1 on 20, then F2 on 44030")
            << AtRest::F2BesideGross << "44030 D 2026-03-14 09:05 | 20 D 2026-03-14 08:00 | 44010 complete";
        // The typed weight stays as typed and the operator's: it only changes places.
        QTest::newRow("tare 44030 typed, then F1 on 20")
            << AtRest::F1BesideTypedTare << "44030 M 2026-03-14 08:00 | 20 D 2026-03-14 09:05 | 44010 complete";
    }

    void aHeldWeightIsOneWeighingAndTheHeavierIsGross()
    {
        QFETCH(AtRest, capture);
        QFETCH(QString, stored);
        Scale s;
        QVERIFY(s.indicator.isReady());
        if (capture == AtRest::PickNoWeight)
            QVERIFY(Scale::storeSlipWithoutWeight());
        if (capture == AtRest::PickBesideTare)
            QVERIFY(Scale::storeSlipWithTare(44030));
        weightment *w = s.open();
        QVERIFY(w);
        s.station.clock.set(QDateTime(QDate(2026, 3, 14), QTime(8, 0)));
        switch (capture) {
        case AtRest::PickNoWeight:
        case AtRest::PickBesideTare: break;
        case AtRest::F1BesideTare:
        case AtRest::F2BesideGross: {
            // The first weighing, confirmed before the truck leaves the scale.
            const bool tareFirst = capture == AtRest::F1BesideTare;
            QVERIFY(s.steadyAt(tareFirst ? 44030 : 20));
            QTest::keyClick(w->Text2, tareFirst ? Qt::Key_F2 : Qt::Key_F1);
            QLineEdit *first = tareFirst ? w->Text4 : w->Text3;
            QCOMPARE(QApplication::focusWidget(), first);
            QTest::keyClick(first, Qt::Key_Return);
            QVERIFY(!w->capturing.running());
            break;
        }
        case AtRest::F1BesideTypedTare:
            w->Text4->setFocus();
            QTest::keyClick(w->Text4, '/');
            w->Text4->selectAll();
            QTest::keyClicks(w->Text4, QStringLiteral("44030"));
            QTest::keyClick(w->Text4, Qt::Key_Return);
            break;
        }

        s.station.clock.set(QDateTime(QDate(2026, 3, 14), QTime(9, 5)));
        switch (capture) {
        case AtRest::PickNoWeight:
            QVERIFY(s.steadyAt(30000));
            s.pick();
            break;
        case AtRest::PickBesideTare:
            QVERIFY(s.steadyAt(20));
            s.pick();
            break;
        case AtRest::F1BesideTare:
        case AtRest::F1BesideTypedTare:
            QVERIFY(s.steadyAt(20));
            QTest::keyClick(w->Text2, Qt::Key_F1);
            break;
        case AtRest::F2BesideGross:
            QVERIFY(s.steadyAt(44030));
            QTest::keyClick(w->Text2, Qt::Key_F2);
            break;
        }
        s.station.dialogs.clear();
        w->Command6->click();
        QVERIFY2(s.station.dialogs.shown.isEmpty(), qPrintable(s.station.dialogs.texts().join(u'|')));
        const SqlResult r = Sql::run(QStringLiteral(
            "select gwt, fmode, gwtdate, gwttime, twt, smode, twtdate, twttime, nwt, noedit from weight"));
        QCOMPARE(r.count(), 1);
        const auto number = [&](int column) { return QString::number(r.value(0, column).toDouble()); };
        const auto text = [&](int column) {
            const QString t = r.value(0, column).toString();
            return t.isEmpty() ? QStringLiteral("-") : t;
        };
        QCOMPARE(QStringList({number(0), text(1), text(2), text(3), QStringLiteral("|"), number(4), text(5), text(6),
                              text(7), QStringLiteral("|"), number(8), text(9)})
                     .join(u' '),
                 stored);
    }

    // A new slip's weights are the indicator's until someone types one, however the slip begins: a
    // gross typed on the last slip is no mode of the next.
    void aNewSlipsModesAreTheIndicators_data()
    {
        QTest::addColumn<bool>("throughTheMenu");
        QTest::newRow("F3") << false;
        QTest::newRow("Instruction, then back to the weighing screen") << true;
    }

    void aNewSlipsModesAreTheIndicators()
    {
        QFETCH(bool, throughTheMenu);
        Scale s;
        weightment *w = s.open();
        QVERIFY(w);
        w->Text3->setFocus();
        QTest::keyClick(w->Text3, '*');
        w->Text3->selectAll();
        QTest::keyClicks(w->Text3, QStringLiteral("31000"));
        QTest::keyClick(w->Text3, Qt::Key_Return);
        w->Command6->click();
        QCOMPARE(Sql::run(QStringLiteral("select fmode from weight where ID = 1")).value(0, 0).toString(),
                 QStringLiteral("M"));

        if (throughTheMenu) {
            MDIForm1::instance()->menuItem(QStringLiteral("inst"))->trigger();
            QTRY_VERIFY(MDIForm1::instance()->activeScreen() != w);
            QVERIFY(s.open() == w);
        } else {
            QTest::keyClick(w->Text2, Qt::Key_F3);
        }
        QCOMPARE(w->Text1->text(), QStringLiteral("2"));
        QCOMPARE(w->Text6->text() + w->Text7->text(), QStringLiteral("DD"));
        QVERIFY(s.steadyAt(9000));
        QTest::keyClick(w->Text2, Qt::Key_F2);
        s.station.dialogs.clear();
        w->Command6->click();
        QVERIFY2(s.station.dialogs.shown.isEmpty(), qPrintable(s.station.dialogs.texts().join(u'|')));
        const SqlResult r = Sql::run(QStringLiteral("select gwt, fmode, twt, smode from weight where ID = 2"));
        QCOMPARE(QStringList({QString::number(r.value(0, 0).toDouble()), r.value(0, 1).toString(),
                              QString::number(r.value(0, 2).toDouble()), r.value(0, 3).toString()}),
                 QStringList({"0", "D", "9000", "D"}));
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
        QTest::keyClick(w->Text3, '*');   // the gross key: the box is the operator's, "M" once typed
        QCOMPARE(w->Text6->text(), QStringLiteral("D"));
        QTRY_COMPARE(w->Text14->text(), QString());   // silent
        w->Text3->selectAll();
        QTest::keyClicks(w->Text3, QStringLiteral("31000"));
        QCOMPARE(w->Text6->text(), QStringLiteral("M"));
        s.station.dialogs.clear();
        w->Command6->click();
        QVERIFY2(s.station.dialogs.shown.isEmpty(), qPrintable(s.station.dialogs.texts().join(u'|')));
        QCOMPARE(storedWeight(true), QStringLiteral("31000 M"));
    }
};

QTEST_MAIN(SteadyWeightTest)
#include "tst_steadyweight.moc"
