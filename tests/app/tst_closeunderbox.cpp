// A screen asked to close while one of its handlers waits in a real box stays until the box is
// answered and the handler has returned, then closes; run under the sanitizers it shows that no
// handler touches a deleted screen.
#include "db/Sql.h"
#include "platform/Dialogs.h"
#include "screens/app/Logout.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/portt.h"
#include "screens/masters/Masters.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {
// The screen of the handler and the button that runs it, its boxes filled so that it waits in a box
// and touches the screen after it.
std::pair<QWidget *, QAbstractButton *> handlerReady(const QString &handler)
{
    if (handler == QLatin1String("portt")) {
        portt *panel = portt::showInMainWindow();
        return {panel, control<QAbstractButton>(panel, "Command1")};   // "Port Setting Updated Successfully"
    }
    if (handler == QLatin1String("rptdtslip")) {
        QWidget *tags = Masters::openFromMenu(QStringLiteral("rfid"));
        return {tags, control<QAbstractButton>(tags, "Command3")};   // "Enter Tag ID to Edit", then the tag shown
    }
    weightment *weighing = weightment::showInMainWindow();
    if (handler == QLatin1String("unlock")) {
        weighing->Frame2->show();
        weighing->Text18->setText(QStringLiteral("wrong"));   // "Wrong Password"
        return {weighing, weighing->Command11};
    }
    if (handler == QLatin1String("control panel")) {
        weightment::showPasswordFrame(weightment::PasswordFrame::ControlPanel);
        weighing->Text20->setText(QStringLiteral("wrong"));   // "Wrong Password Try Later"
        return {weighing, weighing->Command24};
    }
    weightment::showPasswordFrame(weightment::PasswordFrame::ChangeUnlock);
    weighing->Text15->setText(QStringLiteral("wrong"));   // "CANNOT CHANGE PASSWORD OLD PASSWORD DOES NOT MATCH ..."
    weighing->Text16->setText(QStringLiteral("new"));
    return {weighing, weighing->Command19};
}

void askToClose(const QString &how, QWidget *screen)
{
    MDIForm1 *main = MDIForm1::existing();
    if (how == QLatin1String("close box"))   // as Ctrl+W does too
        main->windowOf(screen)->close();
    else if (how == QLatin1String("every screen"))
        main->closeAllScreens();
    else if (how == QLatin1String("main window"))
        main->close();
    else if (how == QLatin1String("logout"))
        QVERIFY(!Logout::run());   // carried out once the box is answered
    else
        screen->close();
}

QString textOf(QWidget *box)
{
    if (auto *input = qobject_cast<QInputDialog *>(box))
        return input->labelText();
    return qobject_cast<QMessageBox *>(box)->text();
}

void answer(QWidget *box)
{
    if (auto *input = qobject_cast<QInputDialog *>(box))
        input->setTextValue(QStringLiteral("T1"));
    qobject_cast<QDialog *>(box)->accept();
}
}

class CloseUnderBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Dialogs::install(nullptr);
        deleteAllWindows();
    }

    void aScreenClosedWhileItsHandlerWaitsClosesAfterIt_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("box");
        const QString panel = QStringLiteral("Wrong Password Try Later");
        const QString tag = QStringLiteral("Enter Tag ID to Edit");
        QTest::newRow("control panel password, close box") << "control panel" << "close box" << panel;
        QTest::newRow("control panel password, every screen") << "control panel" << "every screen" << panel;
        QTest::newRow("control panel password, main window") << "control panel" << "main window" << panel;
        QTest::newRow("unlock password, the screen itself") << "unlock" << "screen" << "Wrong Password";
        QTest::newRow("password change, close box") << "change unlock" << "close box"
                                                    << "CANNOT CHANGE PASSWORD OLD PASSWORD DOES NOT MATCH CHECK CAPS "
                                                       "LOCK STATUS IS ON";
        QTest::newRow("control panel screen, close box")
            << "portt" << "close box" << "Port Setting Updated Successfully";
        QTest::newRow("tag master's input box, close box") << "rptdtslip" << "close box" << tag;
        QTest::newRow("tag master's input box, main window") << "rptdtslip" << "main window" << tag;
        QTest::newRow("control panel password, logout") << "control panel" << "logout" << panel;
        QTest::newRow("tag master's input box, logout") << "rptdtslip" << "logout" << tag;
    }

    void aScreenClosedWhileItsHandlerWaitsClosesAfterIt()
    {
        QFETCH(QString, handler);
        QFETCH(QString, closing);
        QFETCH(QString, box);
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into rfiddata (ID, veh_no, tare) values ('T1', 'MH12', 9000)"));
        MDIForm1::instance()->resize(1366, 768);
        const auto ready = handlerReady(handler);
        QWidget *const screen = ready.first;
        const QPointer<QWidget> alive = screen;
        const QPointer<MDIForm1> main = MDIForm1::existing();

        Dialogs::install(nullptr);   // a real box, with its own event loop
        int step = 0;
        bool stoodWhileUp = false;
        QString shown;
        QTimer operatorHand;
        connect(&operatorHand, &QTimer::timeout, [&] {
            QWidget *up = QApplication::activeModalWidget();
            if (!up)
                return;
            if (step++ == 0) {
                askToClose(closing, screen);
                return;
            }
            // A beat later, so that whatever the close let go has been deleted by now.
            stoodWhileUp = alive && main;
            shown = textOf(up);
            answer(up);
            operatorHand.stop();
        });
        operatorHand.start(50);
        ready.second->click();
        operatorHand.stop();
        Dialogs::install(&station.dialogs);

        QCOMPARE(step, 2);
        QCOMPARE(shown, box);
        QVERIFY(stoodWhileUp);
        QVERIFY(alive);   // the handler has returned: the close follows from the event loop
        QTRY_VERIFY(!alive);
        if (closing == QLatin1String("main window"))
            QTRY_VERIFY(!main);
        else
            QVERIFY(main && !main->windowOf(screen));
        if (closing == QLatin1String("logout"))
            QVERIFY(!Logout::run());   // it was carried out: nobody is left logged in
    }
};

QTEST_MAIN(CloseUnderBoxTest)
#include "tst_closeunderbox.moc"
