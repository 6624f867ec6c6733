/*
 * Drives the tab settings screen inside the main window and checks it against the tab table. On
 * opening, the boxes Text1 onward are filled from stored columns. Update (Command1) writes every
 * box back in the column order that LayoutColumns::tabOrder gives, and Command2 shows the default
 * order without storing it. Each test builds a LoggedInStation, whose recorded dialogs it then
 * checks. Enter and mouse focus are tested with simulated input after the main window is made
 * active.
 */
#include "db/LayoutColumns.h"
#include "db/Sql.h"
#include "screens/app/Form5.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "support/TestStation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
Form5 *openScreen() { return Form5::showInMainWindow(); }

// Finds a box by its object name "Text<n>", so box(screen, 27) looks for Text27; findChild gives a
// null pointer when no child has that name.
QLineEdit *box(Form5 *screen, int n) { return screen->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n)); }

QVariant tabColumn(const QString &column)
{
    // The column name is pasted into the query text, so only names from the tests or from
    // LayoutColumns are passed here.
    return Sql::run(QStringLiteral("select %1 from tab").arg(column)).scalar();
}
}

class TabOrderTest : public QObject
{
    Q_OBJECT

private slots:
    // Deletes any main window the test left behind, so the next test's openScreen does not find
    // the previous test's screen.
    void cleanup() { delete MDIForm1::existing(); }

    void activationShowsStoredOrderAndCaptions()
    {
        LoggedInStation station;
        // A NULL vehnotab is expected to show as 0 in Text1, and printtab 40 to show in Text27.
        WB_SQL("update tab set vehnotab=NULL, printtab=40");
        // Field 12 renamed DRIVER is expected on Label19, and field 17 with no name leaves Label20
        // showing FIELD2.
        WB_SQL("update fld set fieldname='DRIVER' where ID=12");
        WB_SQL("update fld set fieldname=NULL where ID=17");
        Form5 *screen = openScreen();
        QCOMPARE(screen->windowTitle(), QStringLiteral("Tab Settings"));
        QCOMPARE(box(screen, 1)->text(), QStringLiteral("0"));
        QCOMPARE(box(screen, 2)->text(), QStringLiteral("1"));
        QCOMPARE(box(screen, 27)->text(), QStringLiteral("40"));
        QCOMPARE(screen->findChild<QLabel *>("Label19")->text(), QStringLiteral("DRIVER"));
        QCOMPARE(screen->findChild<QLabel *>("Label20")->text(), QStringLiteral("FIELD2"));
        QCOMPARE(screen->findChild<QLabel *>("Label24")->text(), QStringLiteral("1"));
        QCOMPARE(screen->findChild<QLabel *>("Label26")->text(), QStringLiteral("Print Button"));
    }

    void updateStoresEveryBox()
    {
        LoggedInStation station;
        Form5 *screen = openScreen();
        // Box n gets 100 - n, so Text1 holds 99 and Text2 holds 98.
        for (int n = 1; n <= Form5::boxCount; ++n)
            box(screen, n)->setText(QString::number(100 - n));
        screen->findChild<QPushButton *>("Command1")->click();
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Tab Settings Updated")});
        const QStringList columns = LayoutColumns::tabOrder();
        // Column i, counted from 0, must hold 99 - i, which ties box n to column n - 1: box 1 with
        // 99 goes to the first column.
        for (int i = 0; i < columns.size(); ++i)
            QCOMPARE(tabColumn(columns.at(i)).toInt(), 99 - i);
    }

    void updateRefusesWhatIsNoWholeNumber_data()
    {
        QTest::addColumn<QString>("typed");
        // Each row types one refused value into Text15: nothing, letters, or a number with a
        // fraction.
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("fraction") << "2.5";
    }

    void updateRefusesWhatIsNoWholeNumber()
    {
        QFETCH(QString, typed);
        LoggedInStation station;
        Form5 *screen = openScreen();
        // Text1 gets a valid 9 before the bad box, so an unchanged vehnotab shows that a refusal
        // stores no box at all, not only the bad one.
        box(screen, 1)->setText(QStringLiteral("9"));
        box(screen, 15)->setText(typed);
        screen->findChild<QPushButton *>("Command1")->click();
        QCOMPARE(station.dialogs.shown.size(), 1);
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Exclamation);
        QCOMPARE(tabColumn(QStringLiteral("vehnotab")).toInt(), 0);
        // The refused text stays in the box for the user to correct.
        QCOMPARE(box(screen, 15)->text(), typed);
    }

    void defaultsAreShownButNotStored()
    {
        LoggedInStation station;
        WB_SQL("update tab set vehnotab=5, grosstab=20");
        // With no default for grosstab, Text7 is expected to show 0 after Command2.
        WB_SQL("update tabdefault set grosstab=NULL");
        Form5 *screen = openScreen();
        screen->findChild<QPushButton *>("Command2")->click();
        QCOMPARE(box(screen, 1)->text(), QStringLiteral("0"));
        QCOMPARE(box(screen, 7)->text(), QStringLiteral("0"));
        QCOMPARE(box(screen, 27)->text(), QStringLiteral("26"));
        QVERIFY(station.dialogs.shown.isEmpty());
        // Defaults only fill the boxes: the stored vehnotab is still 5.
        QCOMPARE(tabColumn(QStringLiteral("vehnotab")).toInt(), 5);

        // Leaving without Update and coming back shows the stored order again.
        MDIForm1::instance()->showChild(new QWidget);
        // The old screen pointer is read again, so this relies on openScreen reactivating the same
        // Form5 and reloading the stored 5 and 20.
        openScreen();
        QCOMPARE(box(screen, 1)->text(), QStringLiteral("5"));
        QCOMPARE(box(screen, 7)->text(), QStringLiteral("20"));
    }

    void enterMovesThroughTheScreensOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Each row gives the box that has focus and the control Enter must move to; Text27 wraps
        // back to Text1.
        QTest::newRow("down the left column") << "Text1" << "Text2";
        QTest::newRow("left column to the right") << "Text13" << "Text15";
        QTest::newRow("save box to IN OUT") << "Text26" << "Text14";
        QTest::newRow("IN OUT to Update") << "Text14" << "Command1";
        QTest::newRow("print box back to the first") << "Text27" << "Text1";
    }

    void enterMovesThroughTheScreensOrder()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        LoggedInStation station;
        Form5 *screen = openScreen();
        // The main window is made active first, because focus set on a widget of an inactive
        // window does not take effect.
        QApplication::setActiveWindow(MDIForm1::instance());
        auto *start = screen->findChild<QLineEdit *>(from);
        start->setFocus();
        // QTRY_VERIFY waits, because focus changes arrive through the event loop.
        QTRY_VERIFY(start->hasFocus());
        const QString before = start->text();
        QTest::keyClick(start, Qt::Key_Return);
        QTRY_VERIFY(screen->findChild<QWidget *>(to)->hasFocus());
        // Enter only moves focus: it must neither change the text nor raise a dialog.
        QCOMPARE(start->text(), before);
        QVERIFY(station.dialogs.shown.isEmpty());
    }

    void focusSelectsTheNumberSoTypingReplacesIt()
    {
        LoggedInStation station;
        Form5 *screen = openScreen();
        QApplication::setActiveWindow(MDIForm1::instance());
        box(screen, 13)->setText(QStringLiteral("12"));
        // The click gives focus, and the box is expected to select its whole text, so the 7 typed
        // next replaces 12 instead of making 127 or 712.
        QTest::mouseClick(box(screen, 13), Qt::LeftButton);
        QTRY_VERIFY(box(screen, 13)->hasFocus());
        QTRY_COMPARE(box(screen, 13)->selectedText(), QStringLiteral("12"));
        QTest::keyClick(box(screen, 13), Qt::Key_7);
        QCOMPARE(box(screen, 13)->text(), QStringLiteral("7"));
    }
};

QTEST_MAIN(TabOrderTest)
#include "tst_taborder.moc"
