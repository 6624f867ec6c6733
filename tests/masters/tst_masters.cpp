/*
 * Qt Test suite that opens master screens through Masters::openFromMenu and checks how they sit in
 * the main window's MDI area beside the weighing screen. Each test builds a TestStation first, and
 * cleanup drops the main window afterwards, so every case starts from a fresh window. Closing a
 * screen defers its deletion, so the tests flush deferred deletes before they read QPointer guards
 * or ask Screens which screens exist.
 */
#include "MasterScreens.h"
#include "platform/ColorCode.h"
#include "screens/app/Screens.h"
#include "screens/masters/Masters.h"
#include "screens/weighing/weightment.h"
#include "support/TestStation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace MasterScreens;

namespace {
// Delivers pending DeferredDelete events at once, so widgets queued with deleteLater are destroyed
// and any QPointer to them reads null before the next check.
void deferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
}

class MastersTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, so no subwindow or screen from one case carries into the
    // next.
    void cleanup() { dropMainWindow(); }

    // Each row gives a menu item, the objectName and class of the screen it must open, the button
    // that closes that screen, and whether opening it closes the weighing screen.
    void menuItemsOpenTheirMasters_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("screenClass");
        QTest::addColumn<QString>("closeButton");
        QTest::addColumn<bool>("closesWeighing");
        // Pairs of menu item and screen objectName; every pair opens a list_master that Command3
        // closes.
        const QStringList lists{"transmst", "Form2",     "sm",     "city",     "dm",  "desti",  "rcity", "roycity",
                                "prdmst",   "Prod_list", "vehtyp", "veh_type", "fd1", "Form7",  "fd2",   "Form8",
                                "fd3",      "Form9",     "fd4",    "Form10",   "fd5", "Form11", "fd6",   "Form12"};
        // Steps by two, so i is the item and i + 1 its screen; the list must keep an even length.
        for (int i = 0; i < lists.size(); i += 2)
            QTest::newRow(qPrintable(lists.at(i)))
                << lists.at(i) << lists.at(i + 1) << "list_master" << "Command3" << true;
        QTest::newRow("Customer") << "Customer" << "cust_master" << "cust_master" << "Command3" << true;
        QTest::newRow("rname") << "rname" << "royname" << "royname" << "Command3" << true;
        QTest::newRow("vhmst") << "vhmst" << "rate_master" << "rate_master" << "Command5" << true;
        // The only row where the weighing screen survives the master being opened.
        QTest::newRow("rfid") << "rfid" << "rptdtslip" << "rptdtslip" << "Command11" << false;
    }

    // Opening a master closes the weighing screen (but for the tag master); closing it brings it back.
    void menuItemsOpenTheirMasters()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        QFETCH(QString, screenClass);
        QFETCH(QString, closeButton);
        QFETCH(bool, closesWeighing);
        TestStation station;
        // Stores a green background, Courier and size 13 in the colour row with ID 1, so the label
        // colour and box font checked below can only come from these settings.
        WB_SQL(QStringLiteral("update colour set color = ?, foname = 'Courier', fosize = 13 where ID = 1"),
               ColorCode::fromColor(QColor(0, 128, 0)));
        QPointer<weightment> weighing = weightment::showInMainWindow();

        QPointer<QWidget> master = Masters::openFromMenu(item);
        deferredDeletes();
        QVERIFY(master);
        QCOMPARE(master->objectName(), screen);
        QCOMPARE(QString::fromLatin1(master->metaObject()->className()), screenClass);
        QCOMPARE(MDIForm1::instance()->activeScreen(), master.data());
        QVERIFY(MDIForm1::instance()->windowOf(master)->isMaximized());
        // With closesWeighing true the guard must read null once deletes are flushed; for rfid it
        // must still point at the screen.
        QCOMPARE(weighing.isNull(), closesWeighing);
        // The display settings reach the master at its activation.
        QCOMPARE(master->findChild<QLabel *>(QStringLiteral("Label1"))->palette().color(QPalette::Window),
                 QColor(0, 128, 0));
        QCOMPARE(master->findChild<QLineEdit *>(QStringLiteral("Text1"))->font().pointSizeF(), 13.0);

        // A second open of the same item must return the same widget and add no subwindow, so the
        // count is taken before it.
        const int windows = int(MDIForm1::instance()->area()->subWindowList().size());
        QCOMPARE(Masters::openFromMenu(item), master.data());
        QCOMPARE(MDIForm1::instance()->area()->subWindowList().size(), windows);

        // Closing the master must bring a weighing screen back and make it the active screen.
        master->findChild<QPushButton *>(closeButton)->click();
        deferredDeletes();
        QVERIFY(master.isNull());
        QVERIFY(Screens::existing<weightment>());
        QCOMPARE(MDIForm1::instance()->activeScreen(), Screens::existing<weightment>());
        // Only a weighing screen that was never closed can be the same object; otherwise a new one
        // was created.
        if (!closesWeighing)
            QCOMPARE(Screens::existing<weightment>(), weighing.data());
        QVERIFY(station.dialogs.shown.isEmpty());
    }

    void unknownItemOpensNothing()
    {
        TestStation station;
        QVERIFY(!Masters::openFromMenu(QStringLiteral("bogus")));
    }

    void closeBoxActsAsClose()
    {
        TestStation station;
        QPointer<QWidget> master = Masters::openFromMenu(QStringLiteral("Customer"));
        QVERIFY(!Screens::existing<weightment>());
        // Closing the subwindow frame instead of pressing Command3 must still restore the weighing
        // screen.
        MDIForm1::instance()->windowOf(master)->close();
        deferredDeletes();
        QVERIFY(master.isNull());
        QVERIFY(Screens::existing<weightment>());
    }

    // A weighing screen that the operator opened while the master was open stays as it is.
    void openWeighingScreenIsOnlyRepainted()
    {
        TestStation station;
        QWidget *master = Masters::openFromMenu(QStringLiteral("sm"));
        // Shown while the master is open, then the master is made active again, so its close meets
        // an existing weighing screen.
        QPointer<weightment> weighing = weightment::showInMainWindow();
        MDIForm1::instance()->area()->setActiveSubWindow(MDIForm1::instance()->windowOf(master));
        master->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
        deferredDeletes();
        QVERIFY(weighing);
        QCOMPARE(Screens::existing<weightment>(), weighing.data());
        // Only the weighing screen's subwindow is left, so closing the master added no second one.
        QCOMPARE(MDIForm1::instance()->area()->subWindowList().size(), 1);
    }
};

QTEST_MAIN(MastersTest)
#include "tst_masters.moc"
