#include "db/Sql.h"
#include "platform/Twips.h"
#include "screens/accounts/PrepaidReportScreen.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"
#include "screens/app/login.h"
#include "screens/app/rfidlogin.h"
#include "screens/reports/ReportScreen.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/LayoutCheck.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

namespace {
const QString passwordLogin = QStringLiteral("login");
const QString cardLogin = QStringLiteral("rfidlogin");

// The administrator is logged in, so every screen opens with all it can show.
void logInAdministrator() { WB_SQL("update use set stat = 1 where uname = 'ruvel'"); }

// Every optional field, panel and device control of the screens shown.
void switchEverythingOn()
{
    WB_SQL("update other set transport=1, challan=1, source=1, destination=1, inout=1, bags=1, royalty=1, "
           "usecharge=1, allowexcel=1, camimg=1, barcode=1, usetot=1, rfid=1, adfield1=1, adfield2=1, "
           "adfield3=1, adfield4=1, adfield5=1, adfield6=1, actemail=1, usecredit=1, chdb=1, vehtyp=1, "
           "usesap=1, useaudio=1, autotare=1, axle=1");
    WB_SQL("update usbset set usbcam=1");
    WB_SQL("update smsset set sms=1");
    WB_SQL("update multiwe set multiweigh=1");
}

QWidget *open(const QString &name)
{
    if (name == passwordLogin || name == cardLogin) {
        QWidget *screen = name == passwordLogin ? static_cast<QWidget *>(Screens::get<login>())
                                                : static_cast<QWidget *>(Screens::get<rfidlogin>());
        screen->show();
        return screen;
    }
    MDIForm1 *main = MDIForm1::instance();
    main->resize(1366, 768);
    main->show();
    if (!ScreenOpeners::open(name))
        return nullptr;
    return main->activeScreen();
}

// What the window's title bar shows.
QString titleBarOf(QWidget *screen)
{
    const auto *window = qobject_cast<QMdiSubWindow *>(screen->parentWidget());
    return window ? window->windowTitle() : screen->windowTitle();
}

// Whether the control shows whole, cut by none of the widgets that hold it up to the outer one.
bool wholeWithin(QWidget *control, QWidget *outer)
{
    for (QWidget *holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
        if (!holder->rect().contains(QRect(control->mapTo(holder, QPoint()), control->size())))
            return false;
        if (holder == outer)
            return true;
    }
    return false;
}

// The key goes where the keyboard's would: to the control that has the focus.
void press(Qt::Key key)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}
}

class DesignedScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    void everyScreenShowsItsTextsAndKeepsControlsApart_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("everythingOn");
        // The screen list, so that each screen the station gains is walked too.
        const QStringList screens = QStringList{passwordLogin, cardLogin} + ScreenOpeners::names();
        for (const QString &screen : screens) {
            QTest::newRow(qPrintable(screen + QStringLiteral(", as delivered"))) << screen << false;
            QTest::newRow(qPrintable(screen + QStringLiteral(", every option on"))) << screen << true;
        }
    }

    void everyScreenShowsItsTextsAndKeepsControlsApart()
    {
        QFETCH(QString, screen);
        QFETCH(bool, everythingOn);
        TestStation station;
        logInAdministrator();
        if (everythingOn)
            switchEverythingOn();

        QWidget *shown = open(screen);
        QVERIFY2(shown, qPrintable(screen));
        QCOMPARE(shown->objectName(), screen.section(QLatin1Char('.'), 0, 0));   // "screen.Frame": a frame shown
        // A report's grid shows its column headings once its Ok has run.
        auto *ok = shown->findChild<QPushButton *>(QStringLiteral("Command1"), Qt::FindDirectChildrenOnly);
        if (ok && ok->isVisible() && ok->text() == QLatin1String("Ok"))
            ok->click();
        const QStringList faults = LayoutCheck::faults(shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        if (qobject_cast<ReportScreen *>(shown) || qobject_cast<PrepaidReportScreen *>(shown))
            QVERIFY2(!titleBarOf(shown).isEmpty(), "a report window without a caption");
    }

    // At 1024x768 the control panel's users and automatic tare options, and the weighing screen's
    // BACKUP, lie beyond the work area: it scrolls to what it cannot show, and where a screen fits,
    // no scroll bar comes. Run on the small screens too (tests/CMakeLists.txt).
    void everyControlCanBeBroughtIntoView_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("everythingOn");
        for (const char *screen : {"portt", "weightment"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, as delivered").arg(QLatin1String(screen))))
                << QString::fromLatin1(screen) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, every option on").arg(QLatin1String(screen))))
                << QString::fromLatin1(screen) << true;
        }
    }

    void everyControlCanBeBroughtIntoView()
    {
        QFETCH(QString, screen);
        QFETCH(bool, everythingOn);
        TestStation station;
        logInAdministrator();
        if (everythingOn)
            switchEverythingOn();
        MDIForm1 *main = MDIForm1::instance();
        main->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QVERIFY(ScreenOpeners::open(screen));
        QWidget *shown = main->activeScreen();
        QCOMPARE(shown->objectName(), screen);
        QMdiArea *area = main->area();
        QWidget *view = area->viewport();
        // A screen that fits the work area gets no scroll bars.
        if (area->size().expandedTo(main->windowOf(shown)->size()) == area->size()) {
            QVERIFY(!area->horizontalScrollBar()->isVisible());
            QVERIFY(!area->verticalScrollBar()->isVisible());
        }

        QStringList outOfReach;
        int controls = 0;
        for (QWidget *control : shown->findChildren<QWidget *>()) {
            if (control->focusPolicy() == Qt::NoFocus || !control->isEnabled() || !control->isVisibleTo(shown))
                continue;
            ++controls;
            // As the scroll bars would be dragged until the control is whole in view; a bar that comes
            // takes room from the view, so once more after it.
            for (int pass = 0; pass < 2; ++pass) {
                for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
                    const bool across = bar->orientation() == Qt::Horizontal;
                    const QRect at(control->mapTo(view, QPoint()), control->size());
                    const int beyond = across ? at.right() - view->rect().right() : at.bottom() - view->rect().bottom();
                    const int before = across ? at.left() : at.top();
                    bar->setValue(bar->value() + (before < 0 ? before : qMax(0, qMin(beyond, before))));
                }
                QCoreApplication::processEvents();
            }
            if (!wholeWithin(control, view))
                outOfReach << control->objectName() + QStringLiteral(" (%1)").arg(control->metaObject()->className());
        }
        QVERIFY(controls > 20);
        QVERIFY2(outOfReach.isEmpty(), qPrintable(outOfReach.join(QStringLiteral(", "))));
    }

    // The windows without a caption of their own show their menu item's, as the weighing screen's
    // activation last set it from the field captions.
    void reportWindowsTakeTheirMenuCaption_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("caption");
        QTest::newRow("party report") << "rptcustwise" << "HAULIER Report";
        QTest::newRow("material report") << "materialreport" << "AGGREGATE Report";
        QTest::newRow("royalty report") << "roysupply" << "Royalty Datewise";
        QTest::newRow("party bills") << "billing" << "Customer Debit Bills";
    }

    void reportWindowsTakeTheirMenuCaption()
    {
        QFETCH(QString, screen);
        QFETCH(QString, caption);
        TestStation station;
        logInAdministrator();
        WB_SQL("update fld set fieldname = 'HAULIER' where ID = 2");
        WB_SQL("update fld set fieldname = 'AGGREGATE' where ID = 4");
        QVERIFY(open(QStringLiteral("weightment")));
        QWidget *shown = open(screen);
        QVERIFY(shown);
        QCOMPARE(titleBarOf(shown), caption);
    }

    // The check sees what these screens had wrong: a heading cut by its column, a caption taller than
    // its box, a control put above the top edge; a screen without them passes.
    void layoutCheckSeesCutHeadingsAndTopEdges_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("found");
        QTest::newRow("none") << "" << "";
        QTest::newRow("heading") << "heading" << "Grid: heading \"Charge(Rs)\" needs";
        QTest::newRow("tall caption") << "tall" << "Title: \"PARTY NAME Master\" needs";
        QTest::newRow("above the top") << "above" << "Title is cut off by the edge of Screen";
    }

    void layoutCheckSeesCutHeadingsAndTopEdges()
    {
        QFETCH(QString, fault);
        QFETCH(QString, found);
        QWidget screen;
        screen.setObjectName(QStringLiteral("Screen"));
        screen.resize(600, 400);
        auto *title = new QLabel(QStringLiteral("PARTY NAME Master"), &screen);
        title->setObjectName(QStringLiteral("Title"));
        QFont big = title->font();
        big.setPixelSize(20);
        title->setFont(big);
        Twips::place(title, 120, fault == QLatin1String("above") ? -150 : 0, 4500,
                     fault == QLatin1String("tall") ? 225 : 450);
        auto *grid = new QTableWidget(1, 2, &screen);
        grid->setObjectName(QStringLiteral("Grid"));
        grid->setHorizontalHeaderLabels({QStringLiteral("SLIP NO"), QStringLiteral("Charge(Rs)")});
        Twips::place(grid, 120, 900, 6000, 3000);
        grid->setColumnWidth(1, fault == QLatin1String("heading") ? 20 : 200);
        screen.show();

        const QStringList faults = LayoutCheck::faults(&screen);
        if (found.isEmpty())
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        else
            QVERIFY2(faults.size() == 1 && faults.first().startsWith(found),
                     qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void enterEnterEnterLogsInFromTheUserBox()
    {
        TestStation station;
        login *screen = Screens::get<login>();
        screen->show();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        QVERIFY(QMetaObject::invokeMethod(screen, "Timer1_Timer"));   // the clock shows
        screen->Combo1->setEditText(QStringLiteral("ruvel"));
        screen->Text1->setText(QString::fromLatin1(TestStation::adminPassword));
        screen->Combo1->setFocus();

        press(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen->Text1);
        press(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen->Command1);
        press(Qt::Key_Enter);

        QVERIFY(station.dialogs.shown.isEmpty());
        QCOMPARE(Sql::run(QStringLiteral("select uname from use where stat <> 0")).scalar().toString(),
                 QStringLiteral("ruvel"));
        QVERIFY(Screens::existing<weightment>());
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // The unlock Ok is the one the weighing screen turns Enter into a move to the next control.
        QTest::newRow("control panel password Ok") << "Command24" << "Wrong Password Try Later";
        QTest::newRow("unlock password Ok") << "Command11" << "";
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        TestStation station;
        logInAdministrator();
        auto *screen = qobject_cast<weightment *>(open(QStringLiteral("weightment")));
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::instance()));
        auto *ok = control<QPushButton>(screen, qPrintable(button));
        qobject_cast<QGroupBox *>(ok->parentWidget())->show();
        ok->setFocus();
        station.dialogs.clear();

        press(Qt::Key_Return);

        QCOMPARE(station.dialogs.lastText(), message);
        if (message.isEmpty())
            QVERIFY(QApplication::focusWidget() != ok);
    }

    void enterOnAMastersSaveSaves()
    {
        TestStation station;
        logInAdministrator();
        QWidget *screen = open(QStringLiteral("Form2"));
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowActive(MDIForm1::instance()));
        control<QLineEdit>(screen, "Text1")->setText(QStringLiteral("HILL HAULAGE"));
        control<QPushButton>(screen, "Command1")->setFocus();

        press(Qt::Key_Return);

        QCOMPARE(Sql::run(QStringLiteral("select transport from transport")).scalar().toString(),
                 QStringLiteral("HILL HAULAGE"));
    }
};

QTEST_MAIN(DesignedScreensTest)
#include "tst_designedscreens.moc"
