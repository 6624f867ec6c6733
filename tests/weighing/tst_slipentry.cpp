// Slip entry on the weighing screen: numeric boxes, net and amount, barcode, look-ups, the slip
// loader, the pending list's pick and Remove, and the noon sweep.
#include "db/Database.h"
#include "db/Sql.h"
#include "domain/weighing/Code39.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "platform/LockableComboBox.h"
#include "platform/PictureBox.h"
#include "screens/app/MDIForm1.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/Recorders.h"
#include "support/SteadyReading.h"
#include "support/TestStation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// Faces of the payment button: green for CASH, red for any other payment text and for an empty
// one.
const QColor green(0, 255, 0);
const QColor red(255, 0, 0);

// Reads the Button role of the palette, the colour the screen sets on Command18 for the payment
// shown.
QColor faceOf(const QPushButton *button) { return button->palette().color(QPalette::Button); }

// Texts of column 0, top to bottom; every row must have an item in that column, since item() gives
// null for an empty cell.
QStringList column0(const QTableWidget *grid)
{
    QStringList values;
    for (int r = 0; r < grid->rowCount(); ++r)
        values << grid->item(r, 0)->text();
    return values;
}
}

// A station with the main window and the weighing screen, set up by its activation.
struct Screen
{
    // Gives the recorded dialogs, the settable clock and file paths that the tests read and drive.
    TestStation station;
    RecordingSpeaker speaker;
    weightment *w = nullptr;

    // Sizes the main window before any screen is shown in it.
    Screen() { MDIForm1::instance()->resize(1366, 768); }
    // Deletes the main window after each test, so the next test builds its screen in a new one.
    ~Screen() { delete MDIForm1::existing(); }
    weightment *open()
    {
        // Builds the weighing screen inside the main window and then shows and activates that
        // window, which the focus and key tests depend on.
        w = weightment::showInMainWindow();
        MDIForm1::instance()->show();
        MDIForm1::instance()->activateWindow();
        w->Timer1->stop();   // the tests tick the clock themselves
        // Dialogs raised while the screen opens are dropped, so each test's checks see only what
        // it caused.
        station.dialogs.clear();
        return w;
    }
};

class SlipEntryTest : public QObject
{
    Q_OBJECT

private slots:
    // A box refuses what is no number, and a number beyond the ceiling of its kind with the box named.
    void numericBoxesRefuseWhatTheyCannotHold_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");   // empty: taken
        // Rows show what a box takes: an optional sign, digits with an optional decimal point
        // after at least one digit, and blanks around them. Grouping commas, comma decimals,
        // exponents, letters, a leading point and empty text are refused.
        const QString enter = QStringLiteral("Enter Numeric Values");
        QTest::newRow("gross whole") << "Text3" << "15000" << "";
        QTest::newRow("gross decimal") << "Text3" << "15000.5" << "";
        QTest::newRow("gross grouped") << "Text3" << "1,000" << enter;
        QTest::newRow("gross letter after digits") << "Text3" << "150A" << enter;
        QTest::newRow("gross emptied") << "Text3" << "" << enter;
        QTest::newRow("tare with blanks") << "Text4" << " 600 " << "";
        QTest::newRow("tare comma decimal") << "Text4" << "6,5" << enter;
        QTest::newRow("charge negative") << "Text8" << "-20" << "";
        QTest::newRow("charge emptied") << "Text8" << "" << enter;
        QTest::newRow("charge exponent") << "Text8" << "1e3" << enter;
        QTest::newRow("price no leading digit") << "Text28" << ".5" << enter;
        QTest::newRow("price") << "Text28" << "12.5" << "";
        QTest::newRow("amount words") << "Text29" << "TEN" << enter;
        QTest::newRow("amount typed") << "Text29" << "700" << "";

        // Ceilings hold for negative values too, as the tare row at -1000000 shows: 999999 for a
        // weight, 999999999999 for an amount, 9999999 for a rate.
        const QString weight = QStringLiteral("is beyond the ceiling of a weight, 999999 either way.");
        const QString amount = QStringLiteral("is beyond the ceiling of an amount, 999999999999 either way.");
        // "17" then 307 zeros is 309 digits, about 1.7e308, still a finite double, so it parses
        // and is refused for the ceiling; 309 nines lies beyond the double range and is refused as
        // no number at all.
        const QString digits309 = "17" + QString(307, u'0');
        QTest::newRow("gross at the ceiling") << "Text3" << "999999" << "";
        QTest::newRow("gross beyond") << "Text3" << "1000000" << "The gross weight \"1000000\" " + weight;
        QTest::newRow("gross of 309 digits")
            << "Text3" << digits309 << "The gross weight \"" + digits309 + "\" " + weight;
        QTest::newRow("gross beyond any double") << "Text3" << QString(309, u'9') << enter;
        QTest::newRow("tare beyond, negative") << "Text4" << "-1000000" << "The tare weight \"-1000000\" " + weight;
        QTest::newRow("charge at the ceiling") << "Text8" << "999999999999" << "";
        QTest::newRow("charge beyond") << "Text8" << "99999999999999999999"
                                       << "The charge \"99999999999999999999\" " + amount;
        QTest::newRow("price beyond") << "Text28" << "10000000"
                                      << "The price per tonne \"10000000\" is beyond the ceiling of a rate, 9999999 "
                                         "either way.";
        QTest::newRow("amount beyond") << "Text29" << "1000000000000" << "The amount \"1000000000000\" " + amount;
    }

    void numericBoxesRefuseWhatTheyCannotHold()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Screen s;
        weightment *w = s.open();
        auto *field = w->findChild<QLineEdit *>(box);
        // Setting "7" first makes every case a change from what the box held, the empty text
        // included.
        field->setText(QStringLiteral("7"));
        field->setText(text);
        QCOMPARE(s.station.dialogs.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // A refused text is replaced by "0"; a taken one stays exactly as typed, blanks included.
        QCOMPARE(field->text(), message.isEmpty() ? text : QStringLiteral("0"));
    }

    // Typed into the box that has the focus: the refused text leaves a selected 0 that the next keys replace.
    void theZeroOfARefusalIsTypedOver_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("charge") << "Text8";
        QTest::newRow("price") << "Text28";
        QTest::newRow("amount") << "Text29";
    }

    void theZeroOfARefusalIsTypedOver()
    {
        QFETCH(QString, box);
        Screen s;
        weightment *w = s.open();
        auto *field = w->findChild<QLineEdit *>(box);
        field->setFocus();
        // The "X" is refused at the third key: one dialog, and the box holds "0", selected.
        QTest::keyClicks(field, QStringLiteral("12X"));
        QCOMPARE(s.station.dialogs.texts(), QStringList{QStringLiteral("Enter Numeric Values")});
        QCOMPARE(field->text(), QStringLiteral("0"));
        QCOMPARE(field->selectedText(), QStringLiteral("0"));
        // Typing replaces the selected zero, so "100" stands alone and raises no second dialog.
        QTest::keyClicks(field, QStringLiteral("100"));
        QCOMPARE(field->text(), QStringLiteral("100"));
        QCOMPARE(s.station.dialogs.texts().size(), 1);
    }

    void netAndAmountFollowTheBoxes()
    {
        Screen s;
        weightment *w = s.open();
        // The same weights give another net depending on which box changed last.
        w->Text4->setText(QStringLiteral("0"));
        // With the tare already 0, a gross of 15000 typed now still leaves the net at 0.
        w->Text3->setText(QStringLiteral("15000"));
        QCOMPARE(w->Text5->text(), QStringLiteral("0"));
        // Changing the tare to 1 and back recomputes the net as 15000 - 0.
        w->Text4->setText(QStringLiteral("1"));
        w->Text4->setText(QStringLiteral("0"));
        QCOMPARE(w->Text5->text(), QStringLiteral("15000"));

        // Net 15000 - 6000 = 9000; at a price of 400 per tonne the amount is 9000 * 400 / 1000 =
        // 3600.
        w->Text4->setText(QStringLiteral("6000"));
        QCOMPARE(w->Text5->text(), QStringLiteral("9000"));
        w->Text28->setText(QStringLiteral("400"));
        QCOMPARE(w->Text29->text(), QStringLiteral("3600"));
        // Net 1000 at 12.5 per tonne gives 12.5, shown as 12; at 13.5 it gives 13.5, shown as 14,
        // so a half goes to the even whole.
        w->Text4->setText(QStringLiteral("14000"));   // net 1000
        w->Text28->setText(QStringLiteral("12.5"));
        QCOMPARE(w->Text29->text(), QStringLiteral("12"));
        w->Text28->setText(QStringLiteral("13.5"));
        QCOMPARE(w->Text29->text(), QStringLiteral("14"));

        // A heavier tare gives no net and so no amount.
        w->Text3->setText(QStringLiteral("6000"));
        // A tare of 12500 against a gross of 6000 would be negative, so net and amount both show
        // 0.
        w->Text4->setText(QStringLiteral("12500"));
        QCOMPARE(w->Text5->text(), QStringLiteral("0"));
        QCOMPARE(w->Text29->text(), QStringLiteral("0"));

        // A typed amount stays until the net or the price changes.
        w->Text29->setText(QStringLiteral("999"));
        // The net becomes 13500 - 12500 = 1000, and at 13.5 per tonne the typed 999 is overwritten
        // by 14.
        w->Text3->setText(QStringLiteral("13500"));
        QCOMPARE(w->Text29->text(), QStringLiteral("14"));

        // No price gives an amount beyond what money holds: the price box refuses it first.
        w->Text3->setText(QStringLiteral("1000"));
        // Gross 1000 and tare 0 give a net of 1000; the huge price is refused by its own ceiling
        // before any amount is worked out, so both price and amount show 0.
        w->Text4->setText(QStringLiteral("0"));
        s.station.dialogs.clear();
        w->Text28->setText(QStringLiteral("922337203685478"));
        QCOMPARE(s.station.dialogs.texts(),
                 QStringList{QStringLiteral("The price per tonne \"922337203685478\" is beyond the ceiling of a "
                                            "rate, 9999999 either way.")});
        QCOMPARE(w->Text28->text(), QStringLiteral("0"));
        QCOMPARE(w->Text29->text(), QStringLiteral("0"));
    }

    void refusedGrossIsDrawnThenRedrawnAsZero()
    {
        Screen s;
        // Turns the barcode on in the settings row, so Picture1 is shown and follows the gross.
        WB_SQL(QStringLiteral("update other set barcode=1 where ID=1"));
        weightment *w = s.open();
        QVERIFY(w->Picture1->isVisibleTo(w));
        w->Text4->setText(QStringLiteral("6000"));
        w->Text3->setText(QStringLiteral("15000"));
        // Picture1's width is compared with the width Code39::draw gives for the same text, height
        // and font.
        const int height = w->Picture1->height();
        QCOMPARE(w->Picture1->width(), Code39::draw(QStringLiteral("15000"), height, w->Picture1->font()).width);

        int widthWhileAsked = 0;
        // The hook runs while the refusal dialog is up: at that moment the barcode still shows the
        // refused "15000A".
        s.station.dialogs.whileShown = [&](const Dialogs::Box &) { widthWhileAsked = w->Picture1->width(); };
        w->Text3->setText(QStringLiteral("15000A"));
        QCOMPARE(widthWhileAsked, Code39::draw(QStringLiteral("15000A"), height, w->Picture1->font()).width);
        QCOMPARE(w->Text3->text(), QStringLiteral("0"));
        // After the dialog the gross is "0", so the barcode is redrawn for "0" and the net drops
        // to 0.
        QCOMPARE(w->Picture1->width(), Code39::draw(QStringLiteral("0"), height, w->Picture1->font()).width);
        QCOMPARE(w->Text5->text(), QStringLiteral("0"));
    }

    void enterMovesOnAndFocusHighlights()
    {
        Screen s;
        // usecharge and vehtyp make the charge box and the vehicle type list part of the screen
        // for this test.
        WB_SQL(QStringLiteral("update other set usecharge=1, vehtyp=1 where ID=1"));
        weightment *w = s.open();
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::instance()));
        w->Text8->setText(QStringLiteral("250"));
        w->Text8->setFocus();
        // QTRY_COMPARE waits, since the yellow focus colour may be set only after the focus event
        // has been handled.
        QTRY_COMPARE(w->Text8->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(w->Text8->selectedText(), QStringLiteral("250"));

        const QStringList order = w->tabSequence();
        // Finds the first control after name in the tab order that is visible and enabled; gives
        // null if there is none.
        auto nextAfter = [&](const QString &name) {
            for (qsizetype i = order.indexOf(name) + 1; i < order.size(); ++i)
                if (QWidget *c = w->control(order.at(i)); c->isVisibleTo(w) && c->isEnabled())
                    return c;
            return static_cast<QWidget *>(nullptr);
        };
        QWidget *afterCharge = nextAfter(QStringLiteral("Text8"));
        QVERIFY(afterCharge && afterCharge != w->Text8);
        // Enter moves the focus on without changing the text, and the yellow highlight leaves the
        // charge box.
        QTest::keyClick(w->Text8, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), afterCharge);
        QCOMPARE(w->Text8->text(), QStringLiteral("250"));
        QVERIFY(w->Text8->palette().color(QPalette::Base) != QColor(255, 255, 0));

        QWidget *afterType = nextAfter(QStringLiteral("Combo13"));
        QVERIFY(afterType);
        w->Combo13->setFocus();
        QTest::keyClick(w->Combo13, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), afterType);

        // The net box has no Enter of its own.
        w->Text5->setFocus();
        QTest::keyClick(w->Text5, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text5);

        // The weighbridge box goes to the vehicle number in a new slip, else to the slip number.
        w->Text23->show();
        // Text23 is shown and enabled by hand so that its Enter can be tried.
        w->Text23->setEnabled(true);
        w->Text23->setFocus();
        QTest::keyClick(w->Text23, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text2);
        // Once the new slip has ended, Enter in the weighbridge box goes to the slip number
        // instead.
        w->slipMode.end();
        w->Text23->setFocus();
        QTest::keyClick(w->Text23, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->Text1);
    }

    void partyPickSetsTheMarkAndShowsTheBalance()
    {
        Screen s;
        // chdb and usecredit both turn on the party look-up; the next test shows that without them
        // a pick looks up nothing.
        WB_SQL(QStringLiteral("update other set chdb=1, usecredit=1 where ID=1"));
        WB_SQL(QStringLiteral("insert into customer (name, trans) values ('ACME', 'DEBIT'), ('BETA', 'CHEQUE'), "
                              "('GAMMA', NULL)"));
        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 1250.5)"));
        weightment *w = s.open();
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::instance()));

        w->Combo1->setFocus();
        // A pick sets the party's payment text on Command18, red for a payment other than CASH,
        // and shows its balance from remainbal.
        pick(w->Combo1, QStringLiteral("ACME"));
        QCOMPARE(w->Command18->text(), QStringLiteral("DEBIT"));
        QCOMPARE(faceOf(w->Command18), red);
        QVERIFY(w->Label57->isVisibleTo(w) && w->Label58->isVisibleTo(w));
        QCOMPARE(w->Label58->text(), QStringLiteral("1250.5"));
        QCOMPARE(w->slipTexts().payment, QStringLiteral("DEBIT"));

        // Each click swaps between CASH (green) and the party's payment (red).
        w->Command18->click();
        QCOMPARE(w->Command18->text(), QStringLiteral("CASH"));
        QCOMPARE(faceOf(w->Command18), green);
        w->Command18->click();
        QCOMPARE(w->Command18->text(), QStringLiteral("DEBIT"));
        QCOMPARE(faceOf(w->Command18), red);

        // Another payment text shows as it is, on red; no balance leaves the labels and shows "0".
        pick(w->Combo1, QStringLiteral("BETA"));
        // BETA has no remainbal row, so the balance shows "0" and its labels stay visible.
        QCOMPARE(w->Command18->text(), QStringLiteral("CHEQUE"));
        QCOMPARE(faceOf(w->Command18), red);
        QCOMPARE(w->Label58->text(), QStringLiteral("0"));
        QVERIFY(w->Label58->isVisibleTo(w));
        w->Command18->click();
        QCOMPARE(w->Command18->text(), QStringLiteral("CASH"));
        // GAMMA's payment is NULL, which shows as CASH on green.
        pick(w->Combo1, QStringLiteral("GAMMA"));
        QCOMPARE(w->Command18->text(), QStringLiteral("CASH"));
        QCOMPARE(faceOf(w->Command18), green);

        // Leaving the party hides the balance.
        w->Text2->setFocus();
        // Moving the focus out of the party box hides both balance labels.
        QVERIFY(!w->Label57->isVisibleTo(w) && !w->Label58->isVisibleTo(w));

        // Typed, not picked: no look-up.
        w->Combo1->setEditText(QStringLiteral("ACME"));
        // Text typed into the box does no look-up, so the payment stays CASH.
        QCOMPARE(w->Command18->text(), QStringLiteral("CASH"));
    }

    void partyPickFollowsTheSwitches()
    {
        Screen s;
        WB_SQL(QStringLiteral("insert into customer (name, trans) values ('ACME', 'DEBIT')"));
        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 100)"));
        weightment *w = s.open();
        // With neither switch set in the settings row, the pick leaves CASH and shows no balance.
        pick(w->Combo1, QStringLiteral("ACME"));
        QCOMPARE(w->Command18->text(), QStringLiteral("CASH"));
        QVERIFY(!w->Label58->isVisibleTo(w));
    }

    void cashEntryFollowsTheBox()
    {
        Screen s;
        WB_SQL(QStringLiteral("update other set usecredit=1 where ID=1"));
        weightment *w = s.open();
        // Each click flips the cash-entry flag of the slip mode.
        w->Check1->click();
        QVERIFY(w->slipMode.cashEntry());
        w->Check1->click();
        QVERIFY(!w->slipMode.cashEntry());
        w->Check1->click();
        w->Check1->setChecked(false);   // as the end of a save does: the flag is the save's to clear
        QVERIFY(w->slipMode.cashEntry());
    }

    void rateComesFromTheBandOfTheGrossAtThePick()
    {
        Screen s;
        WB_SQL(QStringLiteral("update other set usecharge=1, vehtyp=1 where ID=1"));
        WB_SQL(QStringLiteral("insert into vehiclelist (vname) values ('TRUCK'), ('TEMPO')"));
        WB_SQL(QStringLiteral(
            "insert into ratelist values (1, 'TRUCK', 0, 10000, 50), (2, 'TRUCK', 10000.01, 40000, 80)"));
        weightment *w = s.open();
        pick(w->Combo13, QStringLiteral("TRUCK"));
        // The charge comes from the first band of the picked type that holds the current gross, 0
        // to 10000 here, giving 50.
        QCOMPARE(w->Text8->text(), QStringLiteral("50"));   // the band that holds a gross of 0
        w->Text3->setText(QStringLiteral("25000"));
        QCOMPARE(w->Text8->text(), QStringLiteral("50"));   // kept until the type is picked again
        pick(w->Combo13, QStringLiteral("TRUCK"));
        QCOMPARE(w->Text8->text(), QStringLiteral("80"));
        // 10000.005 lies above the first band's 10000 and below the second's 10000.01, so no band
        // holds it and the charge is 0.
        w->Text3->setText(QStringLiteral("10000.005"));
        pick(w->Combo13, QStringLiteral("TRUCK"));
        QCOMPARE(w->Text8->text(), QStringLiteral("0"));
        w->Text8->setText(QStringLiteral("5"));
        // TEMPO has no bands, so the typed 5 gives way to 0; no dialog is raised either way.
        pick(w->Combo13, QStringLiteral("TEMPO"));
        QCOMPARE(w->Text8->text(), QStringLiteral("0"));
        QVERIFY(s.station.dialogs.shown.isEmpty());
    }

    void supplierPickRepeatsItsLastSlip()
    {
        Screen s;
        WB_SQL(QStringLiteral("insert into rname (name) values ('RAM'), ('SHYAM')"));
        WB_SQL(QStringLiteral("insert into weight (ID, wb, lname, lno, lcity) values (7, '1', 'RAM', 'R-1', 'PUNE'), "
                              "(12, '2', 'RAM', '', 'NASIK')"));
        weightment *w = s.open();
        // Slip 12 is RAM's most recent one: its empty royalty number replaces "OLD" and its city
        // NASIK is picked.
        w->Text11->setText(QStringLiteral("OLD"));
        pick(w->Combo17, QStringLiteral("RAM"));
        QCOMPARE(w->Text11->text(), QString());
        QCOMPARE(w->Combo16->currentText(), QStringLiteral("NASIK"));
        // SHYAM has no slip, so both fields are cleared.
        pick(w->Combo17, QStringLiteral("SHYAM"));
        QCOMPARE(w->Text11->text(), QString());
        QCOMPARE(w->Combo16->currentText(), QString());
    }

    void vehicleListOffersEarlierNumbersAndTheirTare()
    {
        Screen s;
        // autotare makes the vehicle box offer earlier numbers; the list is not shown without it.
        WB_SQL(QStringLiteral("update other set autotare=1 where ID=1"));
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no, noedit) values (1, '1', 'MH12AB1234', 'complete'), "
                              "(2, '2', 'MH14CD5678', 'complete'), (3, '1', 'GJ1', 'complete')"));
        WB_SQL(QStringLiteral("insert into veh values ('MH14CD5678', 4200)"));
        weightment *w = s.open();
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::instance()));
        w->Text3->setText(QStringLiteral("15000"));
        w->Text2->setFocus();
        // The typed text is upper-cased, and the list holds the numbers that start with it from
        // both weighbridges, with GJ1 left out.
        QTest::keyClicks(w->Text2, QStringLiteral("mh1"));
        QCOMPARE(w->Text2->text(), QStringLiteral("MH1"));
        QVERIFY(w->MSHFlexGrid1->isVisibleTo(w));
        QCOMPARE(column0(w->MSHFlexGrid1), (QStringList{"MH12AB1234", "MH14CD5678"}));

        // Clicking row 1 takes MH14CD5678 and its tare of 4200 from veh, so the net is 15000 -
        // 4200 = 10800.
        const QRect cell = w->MSHFlexGrid1->visualItemRect(w->MSHFlexGrid1->item(1, 0));
        QTest::mouseClick(w->MSHFlexGrid1->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(w->Text2->text(), QStringLiteral("MH14CD5678"));
        QCOMPARE(w->Text4->text(), QStringLiteral("4200"));
        QCOMPARE(w->Text5->text(), QStringLiteral("10800"));
        QVERIFY(!w->MSHFlexGrid1->isVisibleTo(w));

        // Esc in the vehicle box hides the list without picking.
        w->Text2->setFocus();
        // Backspace changes the text, so the list shows again.
        QTest::keyClick(w->Text2, Qt::Key_Backspace);
        QVERIFY(w->MSHFlexGrid1->isVisibleTo(w));
        QTest::keyClick(w->Text2, Qt::Key_Escape);
        QVERIFY(!w->MSHFlexGrid1->isVisibleTo(w));
        QCOMPARE(w->Text2->text(), QStringLiteral("MH14CD567"));

        // A key in the list picks the current number; Enter goes on to the party.
        QTest::keyClicks(w->Text2, QStringLiteral("8"));
        // After the "8" only MH14CD5678 matches, so row 0 is that number.
        w->MSHFlexGrid1->setFocus();
        w->MSHFlexGrid1->setCurrentCell(0, 0);
        QTest::keyClick(w->MSHFlexGrid1, Qt::Key_Return);
        QCOMPARE(w->Text2->text(), QStringLiteral("MH14CD5678"));
        QCOMPARE(QApplication::focusWidget(), w->Combo1);
        QVERIFY(!w->MSHFlexGrid1->isVisibleTo(w));

        // No match hides the list; outside a new slip it is not shown.
        w->Text2->setFocus();
        // "X" leaves no match, so the list hides.
        QTest::keyClicks(w->Text2, QStringLiteral("X"));
        QVERIFY(!w->MSHFlexGrid1->isVisibleTo(w));
        w->Text2->clear();
        // After the new slip has ended, typing shows no list at all.
        w->slipMode.end();
        QTest::keyClicks(w->Text2, QStringLiteral("MH"));
        QVERIFY(!w->MSHFlexGrid1->isVisibleTo(w));
    }

    void vehicleListNeedsAutoTareAndNoTagReader()
    {
        Screen s;
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no) values (1, '1', 'MH12AB1234')"));
        weightment *w = s.open();
        // autotare is off in the settings row here, so no list shows.
        QTest::keyClicks(w->Text2, QStringLiteral("MH"));
        QVERIFY(!w->MSHFlexGrid1->isVisibleTo(w));
        WB_SQL(QStringLiteral("update other set autotare=1 where ID=1"));
        // With autotare on but Text30 shown, the list still stays hidden.
        w->Text30->show();
        QTest::keyClicks(w->Text2, QStringLiteral("1"));
        QVERIFY(!w->MSHFlexGrid1->isVisibleTo(w));
    }

    void loaderShowsAStoredSlip()
    {
        Screen s;
        // barcode and axle on: the loader must also draw the barcode and fill the axle grid.
        WB_SQL(QStringLiteral("update other set barcode=1, axle=1 where ID=1"));
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        // The stored picture path points at this file.
        const QString picture = s.station.path(QStringLiteral("Webcam1.jpg"));
        QVERIFY(photo.save(picture, "BMP"));   // named .jpg, written as a bitmap
        // Slip 12 fills every field, with ISO dates that should come back as dd/MM/yyyy and a
        // stored net of 8000 that differs from 15000 - 6000.
        WB_SQL(
            QStringLiteral(
                "insert into weight (ID, wb, cust_name, product, veh_no, veh_type, gwt, twt, nwt, charge, fmode, "
                "smode, "
                "lno, lcity, lname, gwtdate, gwttime, twtdate, twttime, pic, inout, challan, transporter, source, "
                "desti, "
                "bags, ratept, totamt, adfield1, adfield2, adfield3, adfield4, adfield5, adfield6, trans, noedit) "
                "values "
                "(12, '1', 'ACME', 'SAND', 'MH12AB1234', 'TRUCK', 15000, 6000, 8000, 50, 'M', 'D', 'R-1', 'PUNE', "
                "'RAM', '2026-03-01', '09:05', '2026-03-02', '21:40', ?, 'IN', 'CH-9', 'FAST', 'PUNE', 'NASIK', '40', "
                "400, 3333, 'U1', 'U2', 'U3', 'U4', 'U5', 'U6', 'DEBIT', 'complete')"),
            picture);
        // Slip 13's picture file is never written, slip 14 has empty columns, and slip 15 exists
        // only on weighbridge '2', which this screen does not load.
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no, gwt, twt, nwt, pic) values "
                              "(13, '1', 'GJ1', 15000, 6000, 9000, ?), (14, '1', 'GJ2', 7000, NULL, NULL, NULL), "
                              "(15, '2', 'OTHER-WB', 1, 1, 1, NULL)"),
               s.station.path(QStringLiteral("deleted.jpg")));
        // Two axle rows belong to slip 12 on weighbridge '1'; the third is on weighbridge '2' and
        // is left out.
        WB_SQL(QStringLiteral("insert into axle values (12, 1, 5000, '1'), (12, 2, 10000, '1'), (12, 1, 7, '2')"));
        weightment *w = s.open();

        // Typing a number loads that slip straight away.
        w->Text1->setText(QStringLiteral("12"));
        SlipTexts v = w->slipTexts();
        const QStringList got{v.party,         v.material,      v.vehicleNo,     v.vehicleType,   v.gross,
                              v.tare,          v.net,           v.charge,        v.grossMode,     v.tareMode,
                              v.royaltyNo,     v.city,          v.supplier,      v.grossDate,     v.grossTime,
                              v.tareDate,      v.tareTime,      v.picturePath,   v.inOut,         v.challan,
                              v.transporter,   v.source,        v.destination,   v.bags,          v.pricePerTonne,
                              v.amount,        v.userFields[0], v.userFields[1], v.userFields[2], v.userFields[3],
                              v.userFields[4], v.userFields[5], v.payment};
        const QStringList expected{"ACME",  "SAND",       "MH12AB1234", "TRUCK", "15000", "6000", "8000",
                                   "50",    "M",          "D",          "R-1",   "PUNE",  "RAM",  "01/03/2026",
                                   "09:05", "02/03/2026", "21:40",      picture, "IN",    "CH-9", "FAST",
                                   "PUNE",  "NASIK",      "40",         "400",   "3333",  "U1",   "U2",
                                   "U3",    "U4",         "U5",         "U6",    "DEBIT"};
        QCOMPARE(got, expected);   // the stored net and amount, not ones worked out on the way
        QCOMPARE(faceOf(w->Command18), red);
        // Image1 shows the 40x30 picture, so the loader reads the file even though its name says
        // .jpg and its content is a bitmap.
        QCOMPARE(w->Image1->pixmap().size(), QSize(40, 30));
        QCOMPARE(w->Picture1->width(),
                 Code39::draw(QStringLiteral("15000"), w->Picture1->height(), w->Picture1->font()).width);
        // Only the two axle rows of weighbridge '1' are listed, and Text32 shows their total: 5000
        // + 10000 = 15000.
        QCOMPARE(column0(w->MSHFlexGrid3), (QStringList{"12", "12"}));
        QCOMPARE(w->Text32->text(), QStringLiteral("15000"));
        QVERIFY(s.station.dialogs.shown.isEmpty());

        // A picture that is gone is not replaced by the one shown before.
        w->Text1->setText(QStringLiteral("13"));
        // Slip 13's picture file does not exist, so Image1 is left empty rather than keeping slip
        // 12's picture.
        QVERIFY(w->Image1->pixmap().isNull());
        QCOMPARE(w->Text5->text(), QStringLiteral("9000"));

        // Empty columns: the charge is refused and becomes "0", price and amount show "0", no mark.
        w->Image1->setPixmap(QPixmap::fromImage(photo));
        // Image1 is given a picture first, so the check below proves that loading slip 14 clears
        // it.
        s.station.dialogs.clear();
        w->Text1->setText(QStringLiteral("14"));
        QCOMPARE(s.station.dialogs.texts(), QStringList{QStringLiteral("Enter Numeric Values")});
        QCOMPARE(w->Text8->text(), QStringLiteral("0"));
        QCOMPARE((QStringList{w->Text4->text(), w->Text5->text(), w->Text28->text(), w->Text29->text()}),
                 QStringList(4, QStringLiteral("0")));
        QCOMPARE(w->Combo1->currentText(), QString());
        QCOMPARE(w->Command18->text(), QString());
        QCOMPARE(faceOf(w->Command18), red);
        QVERIFY(w->Image1->pixmap().isNull());
        QCOMPARE(w->Text32->text(), QStringLiteral("0"));

        // No slip of that number on this weighbridge: the fields stay, the axles go.
        w->Text1->setText(QStringLiteral("12"));
        // Slip 12 is loaded first so that the fields are full; slip 15 is not found here, so those
        // fields stay while the axle grid and total are cleared.
        w->Text1->setText(QStringLiteral("15"));
        QCOMPARE(w->Text2->text(), QStringLiteral("MH12AB1234"));
        QCOMPARE(w->Text32->text(), QStringLiteral("0"));
        QCOMPARE(w->MSHFlexGrid3->rowCount(), 0);
    }

    void pickCapturesTheMissingWeight_data()
    {
        // "notare": only the gross is stored; "nogross": only the tare; "": neither, though the
        // row is stored as nogross.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("live");
        QTest::addColumn<QStringList>("weights");   // gross, gross date, gross time, tare, tare date, tare time
        QTest::addColumn<bool>("capturingGross");
        // Stored gross 15000 of 01/03/2026 09:05, or stored tare 6000 of the same moment; now 14/03/2026 12:30.
        QTest::newRow("tare lighter") << "notare" << "6000"
                                      << QStringList{"15000", "01/03/2026", "09:05", "6000", "14/03/2026", "12:30"}
                                      << false;
        // A reading above the stored gross makes it the new gross, shown as 16000, and the old
        // gross moves with its date and time to the tare.
        QTest::newRow("scale heavier than the gross")
            << "notare" << "16000.5" << QStringList{"16000", "14/03/2026", "12:30", "15000", "01/03/2026", "09:05"}
            << true;
        QTest::newRow("gross missing") << "nogross" << "15000"
                                       << QStringList{"15000", "14/03/2026", "12:30", "6000", "01/03/2026", "09:05"}
                                       << true;
        // The heavier weight is the gross also when the scale is at rest from the start.
        QTest::newRow("gross missing, scale lighter than the tare")
            << "nogross" << "20" << QStringList{"6000", "01/03/2026", "09:05", "20", "14/03/2026", "12:30"} << false;
        // One reading is one weighing: the gross takes it, the tare waits for a later weighing.
        QTest::newRow("no weight stored")
            << "" << "30000" << QStringList{"30000", "14/03/2026", "12:30", "0", "", ""} << true;
        // The leading blanks and zeros of the display text still read as 6000.
        QTest::newRow("display as sent over TCP")
            << "notare" << "  006000" << QStringList{"15000", "01/03/2026", "09:05", "6000", "14/03/2026", "12:30"}
            << false;
        // No weight the scale holds: the box stays as it was, with no date or time.
        QTest::newRow("live display empty")
            << "notare" << "" << QStringList{"15000", "01/03/2026", "09:05", "0", "", ""} << false;
    }

    void pickCapturesTheMissingWeight()
    {
        QFETCH(QString, state);
        QFETCH(QString, live);
        QFETCH(QStringList, weights);
        QFETCH(bool, capturingGross);
        Screen s;
        // Captured weights are stamped 14/03/2026 and 12:30; the seconds are dropped.
        s.station.clock.set(QDateTime(QDate(2026, 3, 14), QTime(12, 30, 15)));
        // "": a slip saved while the display was empty, with neither weight.
        const bool grossStored = state == QLatin1String("notare");
        const bool tareStored = state == QLatin1String("nogross");
        // Slip 12 takes the stored weights of the row's case.
        WB_SQL(QStringLiteral(
                   "insert into weight (ID, wb, veh_no, gwt, gwtdate, gwttime, twt, twtdate, twttime, noedit) "
                   "values (12, '1', 'MH12', ?, ?, ?, ?, ?, ?, ?), (13, '1', 'NEW-TRUCK', 1, '', '', 0, '', "
                   "'', 'notare'), (3, '2', 'GJ3', 1, '', '', 0, '', '', 'notare')"),
               grossStored ? 15000 : 0, grossStored ? "2026-03-01" : "", grossStored ? "09:05" : "",
               tareStored ? 6000 : 0, tareStored ? "2026-03-01" : "", tareStored ? "09:05" : "",
               state.isEmpty() ? QStringLiteral("nogross") : state);
        weightment *w = s.open();
        // Only slip 12 is listed before the pick.
        QCOMPARE(column0(w->MSHFlexGrid2), QStringList{QStringLiteral("12")});
        if (live.isEmpty())
            w->Text14->clear();
        else
            showSteady(w->Text14, w->Timer3, live);
        // Enabled by hand so that the check below shows the pick turns it off.
        w->Command14->setEnabled(true);
        w->MSHFlexGrid2->show();
        w->MSHFlexGrid2->setFocus();
        w->MSHFlexGrid2->setCurrentCell(0, 1);   // on the vehicle number: the row's slip is picked
        // Enter on a row picks that row's slip, loads it in edit mode and captures the missing
        // side from the live display.
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);

        QCOMPARE(w->Text1->text(), QStringLiteral("12"));
        QCOMPARE((QStringList{w->Text3->text(), w->Text9->text(), w->Text12->text(), w->Text4->text(),
                              w->Text10->text(), w->Text13->text()}),
                 weights);
        QVERIFY(!w->slipMode.isNew() && w->slipMode.isEditing());
        // Exactly one side is being captured: the gross or the tare.
        QCOMPARE(w->capturing.gross(), capturingGross);
        QCOMPARE(w->capturing.tare(), !capturingGross);
        QVERIFY(!w->MSHFlexGrid2->isVisibleTo(w));
        // After a pick that captures a weight, the vehicle number, party, Combo3 and Text26 are
        // locked.
        QVERIFY(w->Text2->isReadOnly() && w->Combo1->isLocked() && w->Combo3->isLocked() && w->Text26->isReadOnly());
        QVERIFY(!w->Command14->isEnabled());
        // A box is left open only while its weight is missing.
        QCOMPARE(w->Text3->isEnabled(), weights.at(0) == QLatin1String("0"));
        QCOMPARE(w->Command2->isEnabled(), weights.at(3) == QLatin1String("0"));
    }

    void otherKeysInThePendingListLockAndStampTheTare()
    {
        Screen s;
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no, noedit) values (12, '1', 'MH12', 'notare')"));
        weightment *w = s.open();
        w->Text4->setText(QStringLiteral("5000"));
        // Starts a tare capture by hand, with no slip picked.
        w->capturing.start(WeightCapture::Side::Tare);
        w->Command14->setEnabled(true);
        // The stamp below takes this clock time, 15/03/2026 07:08.
        s.station.clock.set(QDateTime(QDate(2026, 3, 15), QTime(7, 8, 0)));
        w->MSHFlexGrid2->show();
        w->MSHFlexGrid2->setFocus();
        // Any key but Enter or an arrow stamps the tare's date and time, locks the vehicle box and
        // turns Remove off, without picking a slip.
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Escape);
        QCOMPARE(w->Text10->text(), QStringLiteral("15/03/2026"));
        QCOMPARE(w->Text13->text(), QStringLiteral("07:08"));
        QVERIFY(w->Text2->isReadOnly() && !w->Command14->isEnabled());
        QVERIFY(w->slipMode.isNew() && !w->slipMode.isEditing());   // no pick
        // The slip stays new and its number is one past the stored slip 12.
        QCOMPARE(w->Text1->text(), QStringLiteral("13"));

        // An arrow only moves in the list.
        w->Text10->clear();
        w->MSHFlexGrid2->show();
        w->MSHFlexGrid2->setFocus();
        // An arrow key only moves within the list, so no date is stamped.
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Down);
        QCOMPARE(w->Text10->text(), QString());
    }

    void enterOnAnEmptyPendingListDoesNothing()
    {
        Screen s;
        weightment *w = s.open();
        w->Text2->setText(QStringLiteral("MH1"));
        w->MSHFlexGrid2->show();
        w->MSHFlexGrid2->setFocus();
        // With no rows there is nothing to pick: the slip stays new, no side is captured and the
        // vehicle box stays open.
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
        QVERIFY(w->slipMode.isNew() && !w->slipMode.isEditing() && !w->capturing.gross() && !w->capturing.tare());
        QVERIFY(!w->Text2->isReadOnly());
        // With no slip stored, a new slip is numbered 1.
        QCOMPARE(w->Text1->text(), QStringLiteral("1"));
    }

    void pickInAxleModeTakesTheAxleTotal()
    {
        Screen s;
        WB_SQL(QStringLiteral("update other set axle=1 where ID=1"));
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no, noedit) values (12, '1', 'MH12', 'notare')"));
        // The axle rows of slip 12 add up to 5000 + 7000 = 12000.
        WB_SQL(QStringLiteral("insert into axle values (12, 1, 5000, '1'), (12, 2, 7000, '1')"));
        weightment *w = s.open();
        // The live display shows 30000; in axle mode the pick must ignore it.
        w->Text14->setText(QStringLiteral("30000"));
        w->MSHFlexGrid2->show();
        w->MSHFlexGrid2->setFocus();
        w->MSHFlexGrid2->setCurrentCell(0, 0);
        QTest::keyClick(w->MSHFlexGrid2, Qt::Key_Return);
        // The axle total becomes the gross; no side is captured and no box is locked.
        QCOMPARE(w->Text32->text(), QStringLiteral("12000"));
        QCOMPARE(w->Text3->text(), QStringLiteral("12000"));
        QVERIFY(!w->slipMode.isNew() && w->slipMode.isEditing() && !w->capturing.gross() && !w->capturing.tare());
        QVERIFY(!w->Text2->isReadOnly());   // nothing locked
        QVERIFY(!w->MSHFlexGrid2->isVisibleTo(w));
    }

    void removeTakesTheSlipOffThePendingList()
    {
        Screen s;
        WB_SQL(
            QStringLiteral("insert into weight (ID, wb, veh_no, charge, noedit) values (12, '1', 'MH12', 0, 'notare'), "
                           "(12, '2', 'GJ12', 0, 'notare'), (14, '1', 'MH14', 0, 'complete')"));
        weightment *w = s.open();
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::instance()));
        // Loads slip 12 of weighbridge '1' as the slip to remove.
        w->Text1->setText(QStringLiteral("12"));
        w->slipMode.unlock();
        // Remove acts when it gains the focus, so it must be enabled first.
        w->Command14->setEnabled(true);
        w->Text5->setFocus();
        QTest::keyClick(w->Text5, Qt::Key_Tab);   // on to Remove
        // Only the row on this screen's weighbridge is marked complete; slip 12 on weighbridge '2'
        // stays pending.
        QCOMPARE(stateOf(12, "1"), QStringLiteral("complete"));
        QCOMPARE(stateOf(12, "2"), QStringLiteral("notare"));
        QCOMPARE(s.station.dialogs.texts(), QStringList{QStringLiteral("Slip No. Removed From Pending")});
        // After a removal the screen goes back to a new slip, and the pending list is emptied.
        QVERIFY(!w->slipMode.isEditing() && w->slipMode.isNew());
        QCOMPARE(w->MSHFlexGrid2->rowCount(), 0);
        QCOMPARE(w->Text2->text(), QStringLiteral("MH12"));   // still shown

        // A slip that is not pending is "removed" all the same; a number without a slip is not.
        s.station.dialogs.clear();
        w->Text1->setText(QStringLiteral("14"));
        w->Command14->clearFocus();
        // Clearing the focus first lets Remove gain the focus again and act once more.
        w->Command14->setFocus(Qt::MouseFocusReason);
        QCOMPARE(s.station.dialogs.lastText(), QStringLiteral("Slip No. Removed From Pending"));
        // With no slip 99 stored, the removal message is not shown.
        w->Text1->setText(QStringLiteral("99"));
        w->Command14->clearFocus();
        w->Command14->setFocus(Qt::MouseFocusReason);
        QVERIFY(s.station.dialogs.lastText() != QStringLiteral("Slip No. Removed From Pending"));
    }

    void noonSweepAsksAndRemoves()
    {
        Screen s;
        // One second before noon: the clock shows in Panel2 and nothing is asked yet.
        s.station.clock.set(QDateTime(QDate(2026, 3, 14), QTime(11, 59, 59)));
        // Slips 5 and 6 are three or more days old by one stored date each; slip 7 is two days old
        // and slip 8 has no date, so neither of those two is asked about on this day.
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no, noedit, gwtdate, twtdate) values "
                              "(5, '1', 'MH5', 'notare', '2026-03-11', NULL), "
                              "(6, '2', 'GJ6', 'nogross', NULL, '2026-03-10'), "
                              "(7, '1', 'MH7', 'notare', '2026-03-12', NULL), "
                              "(8, '1', 'MH8', 'notare', NULL, NULL)"));
        weightment *w = s.open();
        // The sweep ends editing, as the check below shows.
        w->slipMode.startEditing();
        tick(w);
        QCOMPARE(w->Panel2->text(), QStringLiteral("14/03/2026   11:59"));
        QVERIFY(s.station.dialogs.shown.isEmpty());

        // Yes for slip 5 brings a second message saying it was removed; No for slip 6 keeps it
        // pending.
        s.station.dialogs.answers << Dialogs::Answer::Yes << Dialogs::Answer::No;
        // Noon is reached, and slips from both weighbridges are asked about, the oldest date of
        // each slip being the one named.
        s.station.clock.advance(1);
        tick(w);
        QCOMPARE(
            s.station.dialogs.texts(),
            (QStringList{"REMOVING VEHICLE FROM EDIT:GROSS DATE:'11/03/2026'|Slip No. 5|Truckno. MH5| Not Returned "
                         "After 3 Days",
                         "REMOVED VEHICLE FROM EDIT:GROSS DATE:'11/03/2026'|Slip No. 5|Truckno. MH5",
                         "REMOVING VEHICLE FROM EDIT:TARE DATE:'10/03/2026'|Slip No. 6|Truckno. GJ6|Not Returned "
                         "After 3 Days"}));
        // Each question is asked with Yes and No buttons.
        QCOMPARE(s.station.dialogs.shown.at(0).buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(stateOf(5, "1"), QStringLiteral("complete"));
        QCOMPARE(stateOf(6, "2"), QStringLiteral("nogross"));
        QVERIFY(!w->slipMode.isEditing());
        QCOMPARE(column0(w->MSHFlexGrid2), (QStringList{"5", "7", "8"}));   // until the next refresh

        // Once a day: the same second again asks nothing.
        s.station.dialogs.clear();
        // A second tick at the same noon asks nothing, since the sweep runs once a day.
        tick(w);
        QVERIFY(s.station.dialogs.shown.isEmpty());

        // The next noon asks again about the slip kept, and the one now 3 days old.
        s.station.clock.set(QDateTime(QDate(2026, 3, 15), QTime(11, 59, 59)));
        // On 15/03 slip 6 is still kept and slip 7 is now three days old, so both are asked about
        // at noon.
        tick(w);
        s.station.clock.advance(1);
        tick(w);
        QCOMPARE(s.station.dialogs.shown.size(), 2);
        QVERIFY(s.station.dialogs.shown.at(0).text.contains(QStringLiteral("Slip No. 6|")));
        QVERIFY(s.station.dialogs.shown.at(1).text.contains(QStringLiteral("Slip No. 7|")));
    }

    void noonSweepWaitsWhileTheDatabaseIsClosed()
    {
        Screen s;
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no, noedit, gwtdate) values (5, '1', 'MH5', 'notare', "
                              "'2026-03-01')"));
        weightment *w = s.open();
        s.station.clock.set(QDateTime(QDate(2026, 3, 14), QTime(12, 0, 0)));
        // At noon the database is closed, so the tick asks nothing.
        Database::close();
        tick(w);
        QVERIFY(s.station.dialogs.shown.isEmpty());
        // After reopening, another tick in the same second still asks nothing; that day's sweep is
        // spent.
        QVERIFY(Database::open(Database::filePath()).ok());
        tick(w);
        QVERIFY(s.station.dialogs.shown.isEmpty());
        s.station.clock.set(QDateTime(QDate(2026, 3, 15), QTime(11, 59, 59)));
        tick(w);
        s.station.clock.advance(1);
        tick(w);
        // The next noon asks again, about slip 5 alone.
        QCOMPARE(s.station.dialogs.shown.size(), 1);
    }
};

QTEST_MAIN(SlipEntryTest)
#include "tst_slipentry.moc"
