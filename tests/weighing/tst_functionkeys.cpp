// The weighing screen's function keys: capture with the spoken weight, new slip, cancel, find,
// pending list and log out, and one weighing driven by them from first frame to stored slip.
#include "db/Sql.h"
#include "domain/devices/SerialPortControl.h"
#include "platform/LockableComboBox.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/login.h"
#include "screens/app/rfidlogin.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/PortPair.h"
#include "support/Recorders.h"
#include "support/SteadyReading.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include "FrameGenerator.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// The station clock's starting time. The gross time "09:05" stored in the last test comes from it,
// with the seconds dropped.
const QDateTime morning(QDate(2026, 3, 14), QTime(9, 5, 30));

// The operator presses and lets go of a key while a control of the screen has it.
void press(QWidget *control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // keyClick sends the press and then the release. The screen acts on the release, as
    // keysActOnceWhenReleased shows.
    QTest::keyClick(control, key, modifiers);
}

// The boxes that showing a stored slip locks, and what a new slip opens.
QList<QWidget *> shownSlipLocks(weightment *w)
{
    return {w->Text2,  w->Text3,   w->Text4,   w->Text5,   w->Text6,   w->Text7,  w->Text9,   w->Text10,
            w->Text11, w->Text12,  w->Text13,  w->Combo16, w->Combo17, w->Combo1, w->Combo13, w->Combo6,
            w->Text26, w->Combo5,  w->Combo7,  w->Combo4,  w->Text27,  w->Text25, w->Combo2,  w->Combo8,
            w->Combo9, w->Combo10, w->Combo11, w->Combo12, w->Combo3};
}
QList<QWidget *> newSlipOpens(weightment *w)
{
    return {w->Text8,  w->Text2,  w->Text6,  w->Text7,  w->Text11,  w->Combo16, w->Combo17, w->Combo1, w->Combo13,
            w->Combo3, w->Combo6, w->Text26, w->Combo5, w->Combo7,  w->Combo4,  w->Text27,  w->Text25, w->Text28,
            w->Text29, w->Combo2, w->Combo8, w->Combo9, w->Combo10, w->Combo11, w->Combo12};
}

// Everything a key could change on the screen, to show that one changed nothing.
QStringList screenState(weightment *w)
{
    // Covers each line edit's text, read-only and enabled state, each combo's lock, three buttons,
    // the two grids, the mode and capture flags and two label texts. Two equal lists mean that a
    // key changed none of these.
    QStringList state;
    for (QLineEdit *box : w->findChildren<QLineEdit *>())
        state << QStringLiteral("%1=%2 ro%3 en%4")
                     .arg(box->objectName(), box->text())
                     .arg(box->isReadOnly())
                     .arg(box->isEnabled());
    for (LockableComboBox *list : w->findChildren<LockableComboBox *>())
        state << QStringLiteral("%1 locked%2").arg(list->objectName()).arg(list->isLocked());
    for (QWidget *c : {static_cast<QWidget *>(w->Command1), static_cast<QWidget *>(w->Command2),
                       static_cast<QWidget *>(w->Command14)})
        state << QStringLiteral("%1 en%2").arg(c->objectName()).arg(c->isEnabled());
    // isVisibleTo(w) is used so the result depends on the grid alone, not on whether the window
    // itself is on screen.
    state << QStringLiteral("grids %1 %2").arg(w->MSHFlexGrid1->isVisibleTo(w)).arg(w->MSHFlexGrid2->isVisibleTo(w));
    state << QStringLiteral("flags %1%2%3%4")
                 .arg(w->slipMode.isNew())
                 .arg(w->slipMode.isEditing())
                 .arg(w->capturing.gross())
                 .arg(w->capturing.tare());
    state << w->Label44->text() << w->Command18->text();
    return state;
}

// The port row of weighbridge 1 cut for the simulator's frames, every byte read at once.
void cutForFrames()
{
    // The simulator tells where its StxSign frames start and how long they are, and port row 1 is
    // given those values.
    const IndicatorSim::Cut cut = IndicatorSim::cutOf(IndicatorSim::Format::StxSign);
    Sql::run(QStringLiteral("update port set startstring = ?, endstring = ?, lenstr = 0, rth = 1 where ID = 1"),
             {cut.start, cut.length});
}

void insertSlip(int id, const QString &wb, const QString &vehicle, double gross, double tare, const QString &state)
{
    // A weight of 0 gets an empty date, and the net is stored only when the gross is heavier. For
    // example, (9, 15000, 0) stores a gross date, an empty tare date and a net of 15000.
    const SqlResult r = Sql::run(
        QStringLiteral("insert into weight (ID, wb, veh_no, cust_name, gwt, gwtdate, gwttime, twt, twtdate, twttime, "
                       "nwt, charge, noedit) values (?, ?, ?, 'ACME', ?, ?, '08:00', ?, ?, '10:00', ?, 0, ?)"),
        {id, wb, vehicle, gross, gross != 0 ? "2026-03-01" : "", tare, tare != 0 ? "2026-03-01" : "",
         gross > tare ? gross - tare : 0, state});
    QVERIFY2(r.ok, qPrintable(r.error));
}
}

// The main window with the weighing screen, set up by its activation.
struct Screen
{
    // Each Screen brings its own TestStation and a speaker that records what is said, and both
    // live as long as the test.
    TestStation station;
    RecordingSpeaker speaker;
    weightment *w = nullptr;

    Screen()
    {
        MDIForm1::instance()->resize(1366, 768);
        station.clock.set(morning);
    }
    // Waiting for the main window to become active lets focus checks such as
    // QTRY_COMPARE(focusWidget) pass. Clearing the dialogs and speech afterwards keeps whatever
    // opening the screen did out of the assertions.
    weightment *open()
    {
        w = weightment::showInMainWindow();
        MDIForm1::instance()->show();
        MDIForm1::instance()->activateWindow();
        if (!QTest::qWaitForWindowActive(MDIForm1::instance()))
            qWarning("main window not active");
        w->Timer1->stop();
        station.dialogs.clear();
        speaker.spoken.clear();
        return w;
    }
};

class FunctionKeysTest : public QObject
{
    Q_OBJECT

private slots:
    // Deleting every window after each test makes the next showInMainWindow build the screen anew.
    void cleanup() { deleteAllWindows(); }

    void keysActOnceWhenReleased()
    {
        Screen s;
        weightment *w = s.open();
        showSteady(w->Text14, w->Timer3, QStringLiteral("12340"));

        // A held key repeats its release; only the last, real one counts.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier, QString(), true);
        // An auto-repeated release, a press with no release, and releases of F9, F12 and A all
        // leave the gross box at "0" and start no capture.
        QApplication::sendEvent(w->Text2, &repeat);
        QTest::keyPress(w->Text2, Qt::Key_F1);
        for (Qt::Key other : {Qt::Key_F9, Qt::Key_F12, Qt::Key_A})
            QTest::keyRelease(w->Text2, other);
        QCOMPARE(w->Text3->text(), QStringLiteral("0"));
        QVERIFY(!w->capturing.gross());

        // Any control may have the focus, and Shift makes no difference.
        QTest::keyRelease(w->Command14, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(w->Text3->text(), QStringLiteral("12340"));
        QVERIFY(w->capturing.gross());
    }

    void captureKeysTakeTheReadingAndSpeak_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("otherWeight");   // the tare for F1, the gross for F2
        QTest::addColumn<QString>("live");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("spoken");
        // The live text "  025000" comes into the gross box as "25000". With no tare the gross is
        // spoken. With a tare of 8000 the net, 25000 − 8000 = 17000, is spoken.
        QTest::newRow("F1 first weighing") << int(Qt::Key_F1) << "0" << "  025000" << true << "25000"
                                           << "Gross Weight is 25000";
        QTest::newRow("F1 with the tare taken") << int(Qt::Key_F1) << "8000" << "25000" << true << "25000"
                                                << "Net Weight is 17000";
        QTest::newRow("F2 first weighing") << int(Qt::Key_F2) << "0" << "8000" << true << "8000"
                                           << "Tare Weight is 8000";
        // The net may keep a decimal: 25000 − 8000.5 = 16999.5.
        QTest::newRow("F2 with the gross taken") << int(Qt::Key_F2) << "25000" << "8000.5" << true << "8000.5"
                                                 << "Net Weight is 16999.5";
        QTest::newRow("audio off") << int(Qt::Key_F2) << "25000" << "8000" << false << "8000" << "";
    }

    void captureKeysTakeTheReadingAndSpeak()
    {
        QFETCH(int, key);
        QFETCH(QString, otherWeight);
        QFETCH(QString, live);
        QFETCH(bool, audio);
        QFETCH(QString, weight);
        QFETCH(QString, spoken);
        Screen s;
        WB_SQL(QStringLiteral("update other set useaudio = ? where ID = 1"), audio ? 1 : 0);
        weightment *w = s.open();
        const bool gross = key == Qt::Key_F1;
        QLineEdit *box = gross ? w->Text3 : w->Text4;
        (gross ? w->Text4 : w->Text3)->setText(otherWeight);
        showSteady(w->Text14, w->Timer3, live);
        // The date box takes the clock's day as dd/MM/yyyy, and the time box takes 21:05 with the
        // seconds dropped.
        s.station.clock.set(QDateTime(QDate(2026, 3, 15), QTime(21, 5, 40)));

        press(w->Text2, Qt::Key(key));

        QCOMPARE(box->text(), weight);
        QCOMPARE((gross ? w->Text9 : w->Text10)->text(), QStringLiteral("15/03/2026"));
        QCOMPARE((gross ? w->Text12 : w->Text13)->text(), QStringLiteral("21:05"));
        QCOMPARE(s.speaker.spoken, spoken.isEmpty() ? QStringList() : QStringList{spoken});
        QCOMPARE(w->capturing.gross(), gross);
        QCOMPARE(w->capturing.tare(), !gross);
        // The focus may move after the key's handling returns, hence the waiting compare.
        QTRY_COMPARE(QApplication::focusWidget(), box);
        // The capture goes on with the next reading.
        const QString next = QString::number(weight.toDouble() + 10);
        w->Text14->setText(next);
        QCOMPARE(box->text(), next);
    }

    void captureKeysWithoutAVoiceWeighSilently()
    {
        Screen s;
        WB_SQL(QStringLiteral("update other set useaudio = 1 where ID = 1"));
        weightment *w = s.open();
        // With speech switched on but no voice available, the capture still happens, only without
        // sound.
        w->speechVoice.reset();
        showSteady(w->Text14, w->Timer3, QStringLiteral("25000"));
        press(w->Text2, Qt::Key_F1);
        QCOMPARE(w->Text3->text(), QStringLiteral("25000"));
        QVERIFY(w->capturing.gross());
    }

    // In axle weighing F1 copies the axle total into the gross box. It sets no date or time,
    // starts no capture and says nothing.
    void grossKeyInAxleWeighingTakesTheAxleTotal()
    {
        Screen s;
        WB_SQL(QStringLiteral("update other set axle = 1, useaudio = 1 where ID = 1"));
        weightment *w = s.open();
        w->Text14->setText(QStringLiteral("30000"));
        // An empty total is copied too; the gross box's own rule makes it 0.
        for (const auto &[total, gross] : {std::pair{"12000", "12000"}, std::pair{"", "0"}}) {
            w->Text32->setText(QString::fromLatin1(total));
            press(w->Text2, Qt::Key_F1);
            QCOMPARE(w->Text3->text(), QString::fromLatin1(gross));
            QCOMPARE(w->Text9->text(), QString());
            QCOMPARE(w->Text12->text(), QString());
            QVERIFY(!w->capturing.gross() && !w->capturing.tare());
        }
        QVERIFY(s.speaker.spoken.isEmpty());
    }

    void captureKeysOnADisabledWeightBoxDoNothing()
    {
        Screen s;
        WB_SQL(QStringLiteral("update other set useaudio = 1 where ID = 1"));
        weightment *w = s.open();
        w->Text14->setText(QStringLiteral("25000"));
        // A shown slip whose weights are taken: both boxes are disabled.
        for (const auto &[key, box] : {std::pair{Qt::Key_F1, w->Text3}, std::pair{Qt::Key_F2, w->Text4}}) {
            box->setText(QStringLiteral("7000"));
            box->setEnabled(false);
            const QStringList before = screenState(w);
            press(w->Text2, key);
            QCOMPARE(screenState(w), before);
        }
        QVERIFY(s.speaker.spoken.isEmpty());
    }

    void newSlipNumberPerWeighbridge_data()
    {
        QTest::addColumn<QString>("wb");
        QTest::addColumn<QList<int>>("slips1");
        QTest::addColumn<QList<int>>("slips2");
        QTest::addColumn<QString>("proposed");
        // The proposed number is the highest slip number on that weighbridge plus one: 14 gives
        // 15, and 1, 2, 7 gives 8, not the gap. A weighbridge with no slips starts at 1.
        QList<int> fourteen;
        for (int i = 1; i <= 14; ++i)
            fourteen << i;
        QTest::newRow("no slips") << "1" << QList<int>{} << QList<int>{} << "1";
        QTest::newRow("slips 1 to 14") << "1" << fourteen << QList<int>{3} << "15";
        QTest::newRow("a gap") << "1" << QList<int>{1, 2, 7} << QList<int>{} << "8";
        QTest::newRow("weighbridge 2") << "2" << fourteen << QList<int>{3} << "4";
        QTest::newRow("weighbridge 3 without slips") << "3" << fourteen << QList<int>{3} << "1";
    }

    void newSlipNumberPerWeighbridge()
    {
        QFETCH(QString, wb);
        QFETCH(QList<int>, slips1);
        QFETCH(QList<int>, slips2);
        QFETCH(QString, proposed);
        Screen s;
        for (int id : slips1)
            insertSlip(id, QStringLiteral("1"), QStringLiteral("MH1"), 20000, 7000, QStringLiteral("complete"));
        for (int id : slips2)
            insertSlip(id, QStringLiteral("2"), QStringLiteral("GJ2"), 20000, 7000, QStringLiteral("complete"));
        weightment *w = s.open();
        // 99 is put in first so that the proposal is seen to replace it.
        w->Text1->setText(QStringLiteral("99"));
        if (wb == QLatin1String("1")) {
            press(w->Text2, Qt::Key_F3);
        } else {
            // Another weighbridge number starts a new slip as F3 would, once its change is done.
            w->Text23->setText(wb);
            // Right after the change the number is still 99, so the new slip comes later and the
            // next check waits for it.
            QCOMPARE(w->Text1->text(), QStringLiteral("99"));
        }
        QTRY_COMPARE(w->Text1->text(), proposed);
        QVERIFY(w->slipMode.isNew() && !w->slipMode.isEditing());
    }

    void newSlipOpensAndClearsTheWholeEntry()
    {
        Screen s;
        insertSlip(12, QStringLiteral("1"), QStringLiteral("MH12"), 15000, 0, QStringLiteral("notare"));
        weightment *w = s.open();
        // The queued answer "12" goes to F5's input box, so F5 shows slip 12 and locks the boxes
        // before F3 is pressed.
        s.station.dialogs.inputs << QStringLiteral("12");
        press(w->Text2, Qt::Key_F5);
        QCOMPARE(w->Text2->text(), QStringLiteral("MH12"));
        // Whatever the boxes hold and however they are locked, F3 starts afresh.
        for (QLineEdit *box : {w->Text6, w->Text7, w->Text8, w->Text11, w->Text26, w->Text25, w->Text27, w->Text28,
                               w->Text29, w->Text30, w->Text9, w->Text10, w->Text12, w->Text13})
            box->setText(QStringLiteral("9"));
        for (LockableComboBox *list : w->findChildren<LockableComboBox *>())
            list->setEditText(QStringLiteral("X"));
        for (QLineEdit *box : {w->Text8, w->Text28, w->Text29})
            box->setReadOnly(true);
        w->Image1->setPixmap(QPixmap(4, 4));
        w->Label44->setText(QStringLiteral("Entry Saved Successfully:Press F3 For New Entry"));
        w->setPaymentMark(QStringLiteral("DEBIT"));
        w->MSHFlexGrid2->show();
        w->Text24->setText(QStringLiteral("9876543210"));
        w->Check1->setChecked(true);
        w->Text32->setText(QStringLiteral("12000"));
        w->capturing.start(WeightCapture::Side::Gross);
        w->slipMode.startEditing();

        press(w->Text2, Qt::Key_F3);

        // 13 is the highest slip, 12, plus one.
        QCOMPARE(w->Text1->text(), QStringLiteral("13"));
        // lockedNames gives the names of the boxes still locked, so an empty list means every box
        // that a new slip opens is open.
        QCOMPARE(lockedNames(newSlipOpens(w)), QStringList());
        QVERIFY(w->Text3->isEnabled() && w->Text4->isEnabled() && w->Command1->isEnabled() && w->Command2->isEnabled());
        const QList<std::pair<QLineEdit *, QString>> defaults{{w->Text2, ""},   {w->Text3, "0"},  {w->Text4, "0"},
                                                              {w->Text5, "0"},  {w->Text6, "D"},  {w->Text7, "D"},
                                                              {w->Text8, "0"},  {w->Text9, ""},   {w->Text10, ""},
                                                              {w->Text12, ""},  {w->Text13, ""},  {w->Text11, ""},
                                                              {w->Text26, ""},  {w->Text27, ""},  {w->Text25, ""},
                                                              {w->Text28, "0"}, {w->Text29, "0"}, {w->Text30, ""}};
        for (const auto &[box, value] : defaults)
            QVERIFY2(box->text() == value, qPrintable(box->objectName() + QStringLiteral(": ") + box->text()));
        for (LockableComboBox *list : {w->Combo16, w->Combo17, w->Combo6, w->Combo5, w->Combo7, w->Combo4, w->Combo13,
                                       w->Combo3, w->Combo2, w->Combo8, w->Combo9, w->Combo10, w->Combo11, w->Combo12})
            QVERIFY2(list->currentText().isEmpty(), qPrintable(list->objectName()));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("GENERAL"));
        QVERIFY(w->Image1->pixmap().isNull());
        QCOMPARE(w->Label44->text(), QString());
        QCOMPARE(w->Command18->text(), QStringLiteral("CASH"));
        // A new slip starts as CASH on a green button.
        QCOMPARE(w->Command18->palette().color(QPalette::Button), QColor(0, 255, 0));
        QVERIFY(!w->MSHFlexGrid2->isVisibleTo(w));
        QVERIFY(w->slipMode.isNew() && !w->slipMode.isEditing());
        // Left as they were: the mobile number, the cash tick and the axle total. Emptying the tag box
        // ends the gross capture, as any change of that box does.
        QCOMPARE(w->Text24->text(), QStringLiteral("9876543210"));
        QVERIFY(w->Check1->isChecked());
        QCOMPARE(w->Text32->text(), QStringLiteral("12000"));
        QCOMPARE(w->Text23->text(), QStringLiteral("1"));
        QVERIFY(!w->capturing.gross());
    }

    void newSlipLocksAHandTypedWeightAgain()
    {
        Screen s;
        weightment *w = s.open();
        // The gross and tare keys open their boxes for typing on this slip only.
        for (QLineEdit *box : {w->Text3, w->Text4}) {
            box->setFocus();
            QTest::keyClick(box, box == w->Text3 ? '*' : '/');
            QVERIFY(!box->isReadOnly());
        }

        press(w->Text2, Qt::Key_F3);

        // On the new slip a weight typed straight into its box would pass for the indicator's ("D").
        for (QLineEdit *box : {w->Text3, w->Text4}) {
            // After F3 both boxes are read-only again. Typing "5" then leaves "0", and the mode
            // box keeps "D".
            QVERIFY2(box->isReadOnly(), qPrintable(box->objectName()));
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("5"));
            QCOMPARE(box->text(), QStringLiteral("0"));
        }
        QCOMPARE(w->Text6->text(), QStringLiteral("D"));
    }

    void cancelShowsTheHighestSlipReadOnly()
    {
        Screen s;
        WB_SQL(QStringLiteral("update other set useaudio = 1 where ID = 1"));
        insertSlip(9, QStringLiteral("1"), QStringLiteral("MH9"), 15000, 0, QStringLiteral("notare"));
        insertSlip(5, QStringLiteral("1"), QStringLiteral("MH5"), 20000, 7000, QStringLiteral("complete"));
        // Slip 30 is on weighbridge 2, so it does not count as the highest here.
        insertSlip(30, QStringLiteral("2"), QStringLiteral("GJ30"), 20000, 7000, QStringLiteral("complete"));
        weightment *w = s.open();
        w->Text2->setText(QStringLiteral("HALF ENTERED"));
        w->Label44->setText(QStringLiteral("Entry Saved Successfully:Press F3 For New Entry"));
        w->MSHFlexGrid1->show();
        w->MSHFlexGrid2->show();
        w->capturing.start(WeightCapture::Side::Tare);
        w->Command14->setEnabled(true);

        press(w->Text2, Qt::Key_F4);

        // The highest number, though slip 5 was weighed after it.
        QCOMPARE(w->Text1->text(), QStringLiteral("9"));
        QCOMPARE(w->Text2->text(), QStringLiteral("MH9"));
        // Every box that a shown slip locks is locked.
        QCOMPARE(lockedNames(shownSlipLocks(w)).size(), shownSlipLocks(w).size());
        QVERIFY(!w->slipMode.isNew() && !w->slipMode.isEditing() && !w->capturing.gross() && !w->capturing.tare());
        QVERIFY(!w->MSHFlexGrid1->isVisibleTo(w) && !w->MSHFlexGrid2->isVisibleTo(w));
        QVERIFY(!w->Command14->isEnabled());
        QCOMPARE(w->Label44->text(), QString());
        // Only the missing tare can still be captured.
        QVERIFY(!w->Text3->isEnabled() && !w->Command1->isEnabled());
        QVERIFY(w->Text4->isEnabled() && w->Command2->isEnabled());
        showSteady(w->Text14, w->Timer3, QStringLiteral("7000"));
        press(w->Text2, Qt::Key_F1);
        // The gross is taken, so F1 leaves 15000 and says nothing. F2 still takes the live 7000 as
        // the tare.
        QCOMPARE(w->Text3->text(), QStringLiteral("15000"));
        QVERIFY(s.speaker.spoken.isEmpty());
        press(w->Text2, Qt::Key_F2);
        QCOMPARE(w->Text4->text(), QStringLiteral("7000"));

        // The slip shown already comes back as stored, not as captured since; with both weights
        // neither capture key does anything.
        WB_SQL(QStringLiteral("delete from weight where ID = 9"));
        press(w->Text2, Qt::Key_F4);
        QCOMPARE(w->Text1->text(), QStringLiteral("5"));
        w->Text4->setText(QStringLiteral("1234"));
        press(w->Text2, Qt::Key_F4);
        QCOMPARE(w->Text4->text(), QStringLiteral("7000"));
        QVERIFY(!w->Text3->isEnabled() && !w->Text4->isEnabled());
        s.speaker.spoken.clear();
        press(w->Text2, Qt::Key_F1);
        press(w->Text2, Qt::Key_F2);
        QCOMPARE(w->Text3->text(), QStringLiteral("20000"));
        QCOMPARE(w->Text4->text(), QStringLiteral("7000"));
        QVERIFY(s.speaker.spoken.isEmpty());
    }

    void cancelOnAWeighbridgeWithoutSlipsKeepsTheNumber()
    {
        Screen s;
        weightment *w = s.open();
        w->Text2->setText(QStringLiteral("MH1"));
        press(w->Text2, Qt::Key_F4);
        // With no slips on weighbridge 1 the number stays 1, and the vehicle text stays too. The
        // boxes are still locked and no message appears.
        QCOMPARE(w->Text1->text(), QStringLiteral("1"));
        QCOMPARE(w->Text2->text(), QStringLiteral("MH1"));
        QCOMPARE(lockedNames(shownSlipLocks(w)).size(), shownSlipLocks(w).size());
        QVERIFY(!w->slipMode.isNew());
        QVERIFY(s.station.dialogs.shown.isEmpty());
    }

    void findShowsTheSlipOfTheTypedNumber_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("found");
        QTest::newRow("slip 7") << "7" << true;
        // Leading blanks are accepted. Fractions, trailing letters, a cancelled box, another
        // weighbridge's slip, an absent number, an over-long number and a quote all find nothing.
        QTest::newRow("blanks before") << "   7" << true;
        QTest::newRow("a fraction") << "1.5" << false;
        QTest::newRow("letters after a slip number") << "12abc" << false;
        QTest::newRow("cancelled") << "" << false;
        QTest::newRow("only on weighbridge 2") << "8" << false;
        QTest::newRow("no such slip") << "13" << false;
        QTest::newRow("too long a number") << "99999999999999999999" << false;
        QTest::newRow("quote") << "7'" << false;
    }

    void findShowsTheSlipOfTheTypedNumber()
    {
        QFETCH(QString, answer);
        QFETCH(bool, found);
        Screen s;
        insertSlip(7, QStringLiteral("1"), QStringLiteral("MH7"), 15000, 0, QStringLiteral("notare"));
        insertSlip(12, QStringLiteral("1"), QStringLiteral("MH12"), 20000, 7000, QStringLiteral("complete"));
        insertSlip(8, QStringLiteral("2"), QStringLiteral("GJ8"), 20000, 7000, QStringLiteral("complete"));
        weightment *w = s.open();
        w->Text2->setText(QStringLiteral("NEW1"));
        w->Label44->setText(QStringLiteral("Entry Saved Successfully:Press F3 For New Entry"));
        w->Command14->setEnabled(true);
        const QStringList before = screenState(w);
        s.station.dialogs.inputs << answer;

        press(w->Text2, Qt::Key_F5);

        QCOMPARE(s.station.dialogs.inputPrompts, QStringList{QStringLiteral("Enter Slip No.,Find Slip")});
        QVERIFY(s.station.dialogs.shown.isEmpty());
        // An answer that finds nothing leaves every watched part of the screen unchanged, with no
        // message box.
        if (!found) {
            QCOMPARE(screenState(w), before);
            return;
        }
        QCOMPARE(w->Text1->text(), QStringLiteral("7"));
        QCOMPARE(w->Text2->text(), QStringLiteral("MH7"));
        QCOMPARE(lockedNames(shownSlipLocks(w)).size(), shownSlipLocks(w).size());
        QVERIFY(!w->Command14->isEnabled());
        QVERIFY(!w->Text3->isEnabled() && w->Text4->isEnabled());
        QCOMPARE(w->Label44->text(), QString());
        QVERIFY(w->slipMode.isNew() && !w->slipMode.isEditing());   // the modes are the operator's
    }

    void pendingListKeyShowsTheListInEditMode()
    {
        Screen s;
        insertSlip(12, QStringLiteral("1"), QStringLiteral("MH12"), 15000, 0, QStringLiteral("notare"));
        weightment *w = s.open();
        // Slip 12 has no tare yet, so it is the only one in the pending list.
        QCOMPARE(columnOf(w->MSHFlexGrid2), QStringList{QStringLiteral("12")});
        // A second F6 keeps the list shown and focused. It does not hide it.
        for (int i = 0; i < 2; ++i) {
            press(w->Text2, Qt::Key_F6);
            QVERIFY(w->MSHFlexGrid2->isVisibleTo(w));
            QTRY_COMPARE(QApplication::focusWidget(), w->MSHFlexGrid2);
            QVERIFY(!w->slipMode.isNew() && w->slipMode.isEditing());
        }
    }

    void logoutKeyReturnsToTheLoginOfTheSetting_data()
    {
        QTest::addColumn<QString>("rfid");
        QTest::addColumn<bool>("cardLogin");
        QTest::newRow("rfid on") << "1" << true;
        QTest::newRow("rfid off") << "0" << false;
        QTest::newRow("rfid Null") << "NULL" << false;
    }

    void logoutKeyReturnsToTheLoginOfTheSetting()
    {
        QFETCH(QString, rfid);
        QFETCH(bool, cardLogin);
        Screen s;
        // The value is put into the SQL text unquoted, so "NULL" stores a SQL Null, and that leads
        // to the ordinary login.
        WB_SQL(QStringLiteral("update other set rfid = %1 where ID = 1").arg(rfid));
        WB_SQL(QStringLiteral("insert into use (uname, stat) values ('CLERK', 1)"));
        WB_SQL(QStringLiteral("update use set stat = 1 where uname = 'ruvel'"));
        QPointer<weightment> w = s.open();
        w->Text2->setText(QStringLiteral("HALF ENTERED"));
        w->capturing.start(WeightCapture::Side::Gross);

        press(w->Text2, Qt::Key_F7);

        // Log out clears every logged-in user, the extra CLERK included, not only the one using
        // the screen.
        QCOMPARE(Sql::run(QStringLiteral("select count(*) from use where stat <> 0")).scalar().toInt(), 0);
        // The screen is deleted after the key's handling, so the QPointer becomes null only later.
        QTRY_VERIFY(!w);
        QVERIFY(MDIForm1::existing() && MDIForm1::existing()->isVisible());
        QCOMPARE(bool(Screens::existing<rfidlogin>()), cardLogin);
        QCOMPARE(bool(Screens::existing<login>()), !cardLogin);
        QVERIFY(s.station.dialogs.shown.isEmpty());
    }

    void logoutKeyWithNobodyLoggedInDoesNothing()
    {
        Screen s;
        QPointer<weightment> w = s.open();
        press(w->Text2, Qt::Key_F7);
        // The short wait gives a deferred close the chance to happen, so its absence shows.
        QTest::qWait(50);
        QVERIFY(w && w->isVisible());
        QVERIFY(!Screens::existing<login>() && !Screens::existing<rfidlogin>());
        QVERIFY(w->slipMode.isNew());
    }

    void logoutKeyDuringASaveWaitsForItsEnd()
    {
        Screen s;
        WB_SQL(QStringLiteral("update use set stat = 1 where uname = 'ruvel'"));
        insertSlip(12, QStringLiteral("1"), QStringLiteral("MH12"), 20000, 7000, QStringLiteral("complete"));
        QPointer<weightment> w = s.open();
        // Slip 12 again: the save stops in the box "Slip No. already exist".
        w->Text1->setText(QStringLiteral("12"));
        w->slipMode.startNew();
        bool stillThere = false;
        bool stillLoggedIn = false;
        // Runs while the "already exist" box is open. F3 is ignored, and F7 must neither close the
        // screen nor log out yet.
        s.station.dialogs.whileShown = [&](const Dialogs::Box &) {
            press(w->Text2, Qt::Key_F3);   // ignored while the command runs
            press(w->Text2, Qt::Key_F7);
            QCoreApplication::processEvents();
            stillThere = w && w->isVisible() && w->Text1->text() == QLatin1String("12");
            stillLoggedIn = Sql::run(QStringLiteral("select stat from use where uname = 'ruvel'")).scalar().toInt()
                == 1;
        };

        w->Command6->click();

        QCOMPARE(s.station.dialogs.texts(), QStringList{QStringLiteral("Slip No. already exist")});
        QVERIFY(stillThere);
        QVERIFY(stillLoggedIn);
        // Once the save command has ended, the deferred log out goes ahead and leads to the login
        // screen.
        QTRY_VERIFY(!w);
        QVERIFY(Screens::existing<login>());
        QCOMPARE(Sql::run(QStringLiteral("select count(*) from use where stat <> 0")).scalar().toInt(), 0);
    }

    void oneWeighingFromFrameToStoredSlip()
    {
        Screen s;
        // A pair of linked serial ports in the station's folder, one end for the screen's port 1
        // and the other for sending simulated frames.
        PortPair indicator(s.station.folder(), 1);
        QVERIFY(indicator.isReady());
        cutForFrames();
        WB_SQL(QStringLiteral("update use set stat = 1 where uname = 'ruvel'"));
        insertSlip(3, QStringLiteral("1"), QStringLiteral("MH3"), 20000, 7000, QStringLiteral("complete"));
        weightment *w = s.open();
        QVERIFY(w->MSComm1->PortOpen());
        // Each frame is waited for, so the last one sent is the reading that stands.
        const auto send = [&](double weight) {
            QVERIFY(indicator.send(IndicatorSim::frame(IndicatorSim::Format::StxSign, weight)));
            QTRY_COMPARE(w->Text14->text(), QString::number(weight));
        };

        // Loaded truck: new slip, vehicle, gross from the frames of the truck driving on.
        press(w->Text2, Qt::Key_F3);
        // Slip 3 is the highest on weighbridge 1, so the new slip is 4.
        QCOMPARE(w->Text1->text(), QStringLiteral("4"));
        QTest::keyClicks(w->Text2, QStringLiteral("mh12ab1234"));
        // F1 takes only a weight the scale shows at rest: once the truck has stopped on the deck.
        for (double weight : IndicatorSim::driveOn(25000, 12))
            send(weight);
        // The test waits for the live box's text to turn green, (0,128,0), before pressing F1, and
        // again before ending the tare capture.
        w->Timer3->setInterval(100);
        QTRY_COMPARE(w->Text14->palette().color(QPalette::Text), QColor(0, 128, 0));
        press(w->Text2, Qt::Key_F1);
        QCOMPARE(w->Text3->text(), QStringLiteral("25000"));
        // Return ends the gross capture, so a 0 from the truck driving off no longer reaches the
        // gross box.
        QTest::keyClick(w->Text3, Qt::Key_Return);
        QVERIFY(!w->capturing.gross());
        send(0);   // the truck drives off
        QCOMPARE(w->Text3->text(), QStringLiteral("25000"));
        w->Command6->click();
        QCOMPARE(w->Label44->text(), QStringLiteral("Entry Saved Successfully:Press F3 For New Entry"));

        // Empty truck, later: picked from the pending list, its tare captured.
        s.station.clock.set(QDateTime(QDate(2026, 3, 14), QTime(11, 20, 0)));
        send(8000);
        press(w->Text2, Qt::Key_F6);
        QCOMPARE(columnOf(w->MSHFlexGrid2), QStringList{QStringLiteral("4")});
        w->MSHFlexGrid2->setCurrentCell(0, 0);
        // Return on the grid row opens slip 4 for editing and starts the tare capture, so the
        // frame of 8020 flows into the tare box.
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
        QVERIFY(w->slipMode.isEditing() && w->capturing.tare());
        send(8020);
        QTRY_COMPARE(w->Text4->text(), QStringLiteral("8020"));
        QTRY_COMPARE(w->Text14->palette().color(QPalette::Text), QColor(0, 128, 0));
        QTest::keyClick(w->Text4, Qt::Key_Return);
        QVERIFY(!w->capturing.tare());
        w->Command6->click();
        QCOMPARE(w->Label44->text(), QStringLiteral("Entry Updated Successfully:Press F3 For New Entry"));
        QVERIFY(s.station.dialogs.shown.isEmpty());

        const SqlResult row = Sql::run(QStringLiteral(
            "select veh_no, gwt, gwtdate, gwttime, twt, twtdate, twttime, nwt, noedit, use, secweighby, trans "
            "from weight where ID = 4 and wb = '1'"));
        QCOMPARE(row.count(), 1);
        // The vehicle typed in lower case is stored in capitals. The net is 25000 − 8020 = 16980,
        // the slip is complete, both weighings are by the logged-in user, and the payment is CASH.
        QCOMPARE(row.rows.first(),
                 (QVariantList{"MH12AB1234", 25000.0, "2026-03-14", "09:05", 8020.0, "2026-03-14", "11:20", 16980.0,
                               "complete", "ruvel", "ruvel", "CASH"}));
        // The completed slip leaves the pending list.
        QVERIFY(columnOf(w->MSHFlexGrid2).isEmpty());
    }
};

QTEST_MAIN(FunctionKeysTest)
#include "tst_functionkeys.moc"
