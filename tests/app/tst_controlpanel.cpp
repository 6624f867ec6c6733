/*
 * Drives the control panel screen portt inside the main window, against a database that each
 * test's TestStation or LoggedInStation prepares. The tests check what the panel loads into its
 * boxes, what its save writes back and what it refuses, who gets the administrator view, how its
 * tick boxes lock each other out, and how its string-length test uses a serial port. Every test
 * seeds its rows with WB_SQL or the helpers before it opens the panel, because the panel reads the
 * database when it is shown or brought to the front. Boxes are found by object name, and the
 * station's dialogs record the boxes the panel shows, with their text and icon. cleanup deletes
 * every window after each row, so no screen carries over to the next test.
 */
#include "db/Connection.h"
#include "db/Sql.h"
#include "domain/devices/IndicatorLink.h"
#include "domain/devices/SerialPortControl.h"
#include "platform/PasswordHash.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/portt.h"
#include "screens/app/rfidlogin.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/OtherProgram.h"
#include "support/PortPair.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include "FrameGenerator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOption>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// Finds the tick box with that object name through control; the panel's Check boxes are reached
// only this way.
QCheckBox *tick(QWidget *s, const QString &name) { return control<QCheckBox>(s, name); }
// Gives the current text of the named line edit. Comparing this text is how the tests see what the
// panel loaded or computed.
QString textOf(QWidget *s, const QString &name) { return box(s, name)->text(); }

// Runs one statement with its bound parameters and returns the scalar that Sql gives back, so a
// check can read a stored column in one call.
QVariant stored(const QString &statement, const QVariantList &params = {})
{
    return Sql::run(statement, params).scalar();
}

// Leaves at most one user logged in, marked by stat=1. It clears every row first, so a login from
// an earlier step never survives: logIn("mohan") after logIn("ruvel") leaves only mohan at 1. An
// empty name leaves nobody logged in.
void logIn(const QString &user)
{
    Sql::run(QStringLiteral("update use set stat=0"));
    if (user.isEmpty())
        return;
    // The match uses collate binary, so "Ruvel" does not pick up the row 'ruvel'. A row is
    // inserted only when no exact match exists, which keeps clear of the unique key on uname.
    if (Stored::whole(stored(QStringLiteral("select count(*) from use where uname=? collate binary"), {user})) == 0)
        Sql::run(QStringLiteral("insert into use (uname, stat) values (?, 1)"), {user});
    Sql::run(QStringLiteral("update use set stat=1 where uname=? collate binary"), {user});
}

// Another child window takes the front, then the panel is brought back: a fresh activation.
void switchAwayAndBack()
{
    // Any new child window taking the front is enough; the object name only tells it apart from
    // the screens. The panel is then shown again, and the tests use this as the way to make it
    // read its settings afresh.
    auto *other = new QWidget;
    other->setObjectName(QStringLiteral("other"));
    MDIForm1::instance()->showChild(other);
    portt::showInMainWindow();
}

// Splits a setup string on semicolons and runs each piece in turn, so no statement passed here can
// hold a semicolon of its own. Empty pieces are skipped, so an empty setup runs nothing. A
// statement that fails is printed in the failure message.
void runAll(const QString &statements)
{
    for (const QString &statement : statements.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        QVERIFY2(Sql::run(statement).ok, qPrintable(statement));
}

// Reads column 0 of every row of the user grid MSHFlexGrid1, in grid order. It expects each row to
// have an item in that column.
QStringList gridNames(QWidget *panel)
{
    auto *grid = control<QTableWidget>(panel, "MSHFlexGrid1");
    QStringList names;
    for (int row = 0; row < grid->rowCount(); ++row)
        names << grid->item(row, 0)->text();
    return names;
}

// The panel with a change in three of the rows that its UPDATE writes: port, field captions, general.
portt *panelWithChanges()
{
    // Each value differs from the station's starting one that noneOfTheChangesStored checks. Text9
    // is the port Setting, Text33 the caption of fld row 1 (see
    // saveForAnotherWeighbridgeKeepsStationRow), and Text17 the company of other row 1.
    portt *panel = portt::showInMainWindow();
    box(panel, "Text9")->setText(QStringLiteral("2400,N,8,1"));
    box(panel, "Text33")->setText(QStringLiteral("TICKET"));
    box(panel, "Text17")->setText(QStringLiteral("Changed"));
    return panel;
}

bool noneOfTheChangesStored()
{
    // True only while all three rows still hold their starting values. A refused or failed save
    // that kept even one of the three changes makes it false.
    return stored("select Setting from port where ID=1").toString() == QLatin1String("9600,N,8,1")
        && stored("select fieldname from fld where ID=1").toString() == QLatin1String("SLIP NO.")
        && stored("select company from other where ID=1").isNull();
}

// Where the operator finds a child window's close box on the screen: in the main window's menu bar
// while the window is maximized there, else at the end of the window's own title bar.
QRect closeBoxOnScreen(QMdiSubWindow *window)
{
    // The test is (main && maximized) ? corner widget : nullptr. A window that is not maximized,
    // has no QMainWindow, or has no corner widget falls through to the title-bar calculation
    // below.
    const auto *main = qobject_cast<QMainWindow *>(window->window());
    if (QWidget *controls = main && window->isMaximized() ? main->menuBar()->cornerWidget() : nullptr)
        return {controls->mapToGlobal(QPoint()), controls->size()};
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    // The style places the close button by the window's flags, so they are copied before the close
    // button's rectangle is asked for.
    bar.titleBarFlags = window->windowFlags();
    // The title bar is taken as the full window width and the style's title-bar height.
    // subControlRect then returns the close button within it, in window coordinates, which the
    // return maps to global ones.
    bar.rect = QRect(0, 0, window->width(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window));
    const QRect box = window->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton,
                                                      window);
    return {window->mapToGlobal(box.topLeft()), box.size()};
}

void enterInIdBox(QWidget *panel, const QString &id)
{
    // Text13 is the ID box. Return there asks the panel to load that port row;
    // enterLoadsAnotherPortRow shows what happens with a number, a word or an ID that has no row.
    QLineEdit *idBox = box(panel, "Text13");
    idBox->setText(id);
    QTest::keyClick(idBox, Qt::Key_Return);
}
}

class ControlPanelTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test opens screens through showInMainWindow or existing, which would otherwise find a
    // screen left from the row before.
    void cleanup() { deleteAllWindows(); }

    // Each table gets values that differ from the station's defaults, so every box is checked
    // against something it could only have read from its own column.
    void loadShowsEveryGroup()
    {
        TestStation station;
        // ruvel gets the administrator view, so the key boxes and the user frame are shown and can
        // be read.
        logIn(QStringLiteral("ruvel"));
        WB_SQL("update port set portno=3, rth=16, rtse=0, Setting='4800,E,7,1', startstring=5, endstring=6, "
               "lenstr=18 where ID=1");
        WB_SQL("update smsset set sms=1, smsport=7, apisms=0, apismsuid='smsuser', apismspwd='smspass', "
               "apismssid='WBSTN'");
        WB_SQL("update usbset set usbcam=1");
        WB_SQL("update multiwe set multiweigh=1");
        // The company is bound as a parameter because it holds an apostrophe, and Text17 must show
        // it unchanged.
        WB_SQL("update other set gwkey=70, twkey=84, unlock=85, company=?, addr='Main Road', ton=0, kggm=1, "
               "revstring=0, nodecimal=2, p1=1, p2=0, transport=1, royalty=1, camimg=1, rfid=1, adfield2=1, "
               "actemail=1, email='office@example.com', subject='Slip', usecredit=1, axle=1, autotare=1, "
               "ipcam=0, ipcamadd='10.0.0.9', ipcampas='cam1', estart=2, eend=7 where ID=1",
               QStringLiteral("O'Brien Weighbridge"));
        WB_SQL("update fld set fieldname='TRUCK NO.' where ID=5");
        WB_SQL("update fld set fieldname='DRIVER' where ID=12");

        portt *panel = portt::showInMainWindow();
        // A finished load with no box shown is what the later checks rely on;
        // failedLoadRefusesSave shows the other case.
        QVERIFY(panel->settingsLoaded());
        QVERIFY(station.dialogs.shown.isEmpty());
        // Port row
        QCOMPARE(textOf(panel, "Text13"), QStringLiteral("1"));
        QCOMPARE(textOf(panel, "Text1"), QStringLiteral("3"));
        QCOMPARE(textOf(panel, "Text8"), QStringLiteral("16"));
        QCOMPARE(control<QComboBox>(panel, "Combo4")->currentText(), QStringLiteral("False"));
        QCOMPARE(textOf(panel, "Text9"), QStringLiteral("4800,E,7,1"));
        QCOMPARE(textOf(panel, "Text21"), QStringLiteral("5"));
        QCOMPARE(textOf(panel, "Text22"), QStringLiteral("6"));
        QCOMPARE(textOf(panel, "Text23"), QStringLiteral("18"));
        // Ethernet boxes: off, so disabled
        QVERIFY(!tick(panel, "Check19")->isChecked());
        // estart=2 is shown even though its box is disabled, because Check19 (ethernet) is off.
        QCOMPARE(textOf(panel, "Text4"), QStringLiteral("2"));
        QVERIFY(!box(panel, "Text4")->isEnabled());
        QVERIFY(!box(panel, "Text5")->isEnabled());
        // Keys, name and address
        QCOMPARE(textOf(panel, "Text14"), QStringLiteral("F"));
        QCOMPARE(textOf(panel, "Text60"), QStringLiteral("T"));
        QCOMPARE(textOf(panel, "Text15"), QStringLiteral("U"));
        QCOMPARE(textOf(panel, "Text17"), QStringLiteral("O'Brien Weighbridge"));
        QCOMPARE(textOf(panel, "Text18"), QStringLiteral("Main Road"));
        // Printer, axle, units
        QVERIFY(tick(panel, "Check9")->isChecked());
        QVERIFY(!tick(panel, "Check10")->isChecked());
        QVERIFY(tick(panel, "Check37")->isChecked());
        QVERIFY(control<QRadioButton>(panel, "Option2")->isChecked());
        QCOMPARE(textOf(panel, "Text69"), QStringLiteral("2"));
        // Field captions
        QCOMPARE(textOf(panel, "Text45"), QStringLiteral("1"));
        QCOMPARE(textOf(panel, "Text31"), QStringLiteral("TRUCK NO."));
        QCOMPARE(textOf(panel, "Text11"), QStringLiteral("12"));
        QCOMPARE(textOf(panel, "Text27"), QStringLiteral("DRIVER"));
        QCOMPARE(textOf(panel, "Text46"), QStringLiteral("17"));
        QVERIFY(tick(panel, "Check25")->isChecked());
        QVERIFY(!tick(panel, "Check26")->isChecked());
        // Feature switches
        QVERIFY(tick(panel, "Check1")->isChecked());
        QVERIFY(tick(panel, "Check2")->isChecked());
        QVERIFY(tick(panel, "Check3")->isChecked());
        QCOMPARE(textOf(panel, "Text2"), QStringLiteral("7"));
        QVERIFY(tick(panel, "Check4")->isChecked());
        QVERIFY(tick(panel, "Check6")->isChecked());
        QVERIFY(tick(panel, "Check16")->isChecked());   // the USB camera was ticked before it
        QVERIFY(tick(panel, "Check18")->isChecked());
        QVERIFY(tick(panel, "Check28")->isChecked());
        QCOMPARE(textOf(panel, "Text58"), QStringLiteral("office@example.com"));
        QCOMPARE(textOf(panel, "Text59"), QStringLiteral("Slip"));
        QVERIFY(tick(panel, "Check29")->isChecked());
        QVERIFY(tick(panel, "Check36")->isChecked());
        QVERIFY(!tick(panel, "Check30")->isChecked());
        // Hidden settings are loaded, but no password; the password boxes are masked
        QCOMPARE(textOf(panel, "Text10"), QStringLiteral("smsuser"));
        // apismspwd is stored as 'smspass', yet Text7 stays empty. Text61 below stays empty the
        // same way despite ipcampas 'cam1': stored passwords are never loaded into boxes.
        QCOMPARE(textOf(panel, "Text7"), QString());
        QCOMPARE(textOf(panel, "Text6"), QStringLiteral("WBSTN"));
        QCOMPARE(textOf(panel, "Text63"), QStringLiteral("10.0.0.9"));
        QCOMPARE(textOf(panel, "Text61"), QString());
        for (const char *secret : {"Text7", "Text61", "Text66", "Text19"})
            QCOMPARE(box(panel, secret)->echoMode(), QLineEdit::Password);
        // The user id was loaded into Text10 above, even though the box is hidden.
        QVERIFY(box(panel, "Text10")->isHidden());
        QVERIFY(tick(panel, "Check34")->isHidden());
        QVERIFY(box(panel, "Text63")->isReadOnly());   // camera 1 off
    }

    void administratorViewOnlyForRuvel_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("administrator");
        // Only the exact name ruvel gets the view. "Ruvel" differs in case and is refused, and the
        // empty name logs nobody in.
        QTest::newRow("ruvel") << "ruvel" << true;
        QTest::newRow("Ruvel") << "Ruvel" << false;
        QTest::newRow("operator") << "mohan" << false;
        QTest::newRow("nobody") << "" << false;
    }

    void administratorViewOnlyForRuvel()
    {
        QFETCH(QString, user);
        QFETCH(bool, administrator);
        TestStation station;
        // "Ruvel" as its own account needs the administrator row renamed out of the way of the unique key.
        if (user == QLatin1String("Ruvel"))
            WB_SQL("update use set uname='Ruvel' where uname='ruvel'");
        WB_SQL("insert into use (uname, stat) values ('mohan', 0)");
        // 'RUVEL ' has a trailing space, so it is a different name from the administrator's in any
        // case. It must still be listed.
        WB_SQL("insert into use (uname, stat) values ('RUVEL ', 0)");
        logIn(user);
        // Through the password, as the station opens it: the user list is read whoever is logged in.
        portt *panel = portt::showThroughPassword();

        // The user frame, the grid and the key boxes are all shown exactly when administrator is
        // true.
        QCOMPARE(!control<QGroupBox>(panel, "Frame2")->isHidden(), administrator);
        auto *grid = control<QTableWidget>(panel, "MSHFlexGrid1");
        QCOMPARE(!grid->isHidden(), administrator);
        for (const char *keyBox : {"Text14", "Text60", "Text15", "Label17", "Label19", "Label23"})
            QCOMPARE(!panel->findChild<QWidget *>(keyBox)->isHidden(), administrator);
        // Port boxes are read-only outside the view, but Text13, the ID box, stays editable so any
        // user can pick a row.
        for (const char *portBox : {"Text1", "Text8", "Text9"})
            QCOMPARE(box(panel, portBox)->isReadOnly(), !administrator);
        QVERIFY(!box(panel, "Text13")->isReadOnly());

        // The combo box is locked outside the administrator's view.
        auto *rts = control<QComboBox>(panel, "Combo4");
        rts->setFocus();
        QTest::keyClick(rts, Qt::Key_Down);
        // The non-administrator branch shows that the combo starts at True. There Down leaves a
        // locked combo at True, while an unlocked one moves to False.
        QCOMPARE(rts->currentText(), administrator ? QStringLiteral("False") : QStringLiteral("True"));

        // The administrator's account is never listed, in any case.
        QStringList listed;
        for (int row = 0; row < grid->rowCount(); ++row)
            listed << grid->item(row, 0)->text();
        QVERIFY(listed.contains(QStringLiteral("mohan")));
        QVERIFY(listed.contains(QStringLiteral("RUVEL ")));
        // The administrator row is hidden whatever its case: in the "Ruvel" row it was renamed to
        // 'Ruvel', and it is still left out.
        QVERIFY(!listed.contains(QStringLiteral("ruvel"), Qt::CaseInsensitive));
    }

    void administratorViewEndsWithTheAdministratorsLogin_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("logged out") << "";
        QTest::newRow("another user") << "mohan";
    }

    // The panel stays open behind a logout; whoever comes to it next must not get the user frame.
    void administratorViewEndsWithTheAdministratorsLogin()
    {
        QFETCH(QString, next);
        TestStation station;
        logIn(QStringLiteral("ruvel"));
        portt *panel = portt::showInMainWindow();
        QVERIFY(!control<QGroupBox>(panel, "Frame2")->isHidden());

        // The panel stays open across the change of login. Only the activation below makes it
        // judge the view again.
        logIn(next);
        switchAwayAndBack();
        QVERIFY(control<QGroupBox>(panel, "Frame2")->isHidden());
        QVERIFY(control<QTableWidget>(panel, "MSHFlexGrid1")->isHidden());
        for (const char *keyBox : {"Text14", "Text60", "Text15", "Label17", "Label19", "Label23"})
            QVERIFY2(panel->findChild<QWidget *>(keyBox)->isHidden(), keyBox);
        for (const char *portBox : {"Text1", "Text8", "Text9"})
            QVERIFY2(box(panel, portBox)->isReadOnly(), portBox);
        QVERIFY(!box(panel, "Text13")->isReadOnly());
        auto *rts = control<QComboBox>(panel, "Combo4");
        // Compared with the text before the key, because the starting value differs between the
        // two rows.
        const QString before = rts->currentText();
        rts->setFocus();
        QTest::keyClick(rts, Qt::Key_Down);
        QCOMPARE(rts->currentText(), before);

        // The administrator's next login brings the view back.
        logIn(QStringLiteral("ruvel"));
        switchAwayAndBack();
        QVERIFY(!control<QGroupBox>(panel, "Frame2")->isHidden());
        QVERIFY(!box(panel, "Text1")->isReadOnly());
    }

    // NULL columns are not a failed load; settingsLoaded stays true. Each box shows a fallback
    // instead: port 1, threshold 8, True, 9600,N,8,1, zero for the string positions, and fixed
    // texts for company and address.
    void nullsShowFallbacks()
    {
        TestStation station;
        WB_SQL("update port set portno=NULL, rth=NULL, rtse=NULL, Setting=NULL, startstring=NULL, endstring=NULL, "
               "lenstr=NULL where ID=1");
        WB_SQL("update other set company=NULL, addr=NULL, gwkey=NULL, nodecimal=NULL, estart=NULL where ID=1");
        WB_SQL("update smsset set smsport=NULL");
        WB_SQL("update fld set fieldname=NULL where ID=3");
        portt *panel = portt::showInMainWindow();
        QVERIFY(panel->settingsLoaded());
        QCOMPARE(textOf(panel, "Text1"), QStringLiteral("1"));
        QCOMPARE(textOf(panel, "Text8"), QStringLiteral("8"));
        QCOMPARE(control<QComboBox>(panel, "Combo4")->currentText(), QStringLiteral("True"));
        QCOMPARE(textOf(panel, "Text9"), QStringLiteral("9600,N,8,1"));
        QCOMPARE(textOf(panel, "Text21"), QStringLiteral("0"));
        QCOMPARE(textOf(panel, "Text22"), QStringLiteral("0"));
        QCOMPARE(textOf(panel, "Text23"), QStringLiteral("0"));
        QCOMPARE(textOf(panel, "Text17"), QStringLiteral("Weighbridge Demo"));
        QCOMPARE(textOf(panel, "Text18"), QStringLiteral("Address Not Available"));
        // A NULL key code leaves its box empty rather than showing a letter.
        QCOMPARE(textOf(panel, "Text14"), QString());
        QCOMPARE(textOf(panel, "Text69"), QStringLiteral("0"));
        QCOMPARE(textOf(panel, "Text4"), QString());
        QCOMPARE(textOf(panel, "Text2"), QStringLiteral("0"));
        QCOMPARE(textOf(panel, "Text29"), QStringLiteral("1"));
    }

    void unitOptionEndsOnLastTrue_data()
    {
        QTest::addColumn<QVariant>("ton");
        QTest::addColumn<QVariant>("kggm");
        QTest::addColumn<QVariant>("revstring");
        QTest::addColumn<QString>("selected");
        // ton, kggm and revstring select Option1, Option2 and Option3. When several are true the
        // last one wins, so tonnes together with reversed selects Option3. None true, zero or
        // NULL, leaves no option checked.
        QTest::newRow("tonnes") << QVariant(1) << QVariant(0) << QVariant(0) << "Option1";
        QTest::newRow("tonnes and reversed") << QVariant(1) << QVariant(0) << QVariant(1) << "Option3";
        QTest::newRow("all three") << QVariant(1) << QVariant(1) << QVariant(1) << "Option3";
        QTest::newRow("none") << QVariant(0) << QVariant(0) << QVariant(0) << "";
        QTest::newRow("all Null") << QVariant() << QVariant() << QVariant() << "";
    }

    void unitOptionEndsOnLastTrue()
    {
        QFETCH(QVariant, ton);
        QFETCH(QVariant, kggm);
        QFETCH(QVariant, revstring);
        QFETCH(QString, selected);
        TestStation station;
        portt *panel = portt::showInMainWindow();
        // An option left checked here must be cleared by the reload. Otherwise the "none" rows
        // would still see Option2 checked.
        control<QRadioButton>(panel, "Option2")->click();   // left over from before
        // A QVariant() row binds SQL NULL, which the panel has to treat like 0.
        WB_SQL("update other set ton=?, kggm=?, revstring=? where ID=1", ton, kggm, revstring);
        switchAwayAndBack();
        for (const char *option : {"Option1", "Option2", "Option3"})
            QCOMPARE(control<QRadioButton>(panel, option)->isChecked(), selected == QLatin1String(option));
    }

    void activationReplacesEditsAndClosesWeighingScreen()
    {
        TestStation station;
        weightment::showInMainWindow();
        QVERIFY(Screens::existing<weightment>());
        portt *panel = portt::showInMainWindow();
        // Opening the panel closes the weighing screen through a deferred delete. The posted
        // deletes are run first, so existing no longer finds it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Screens::existing<weightment>());

        box(panel, "Text17")->setText(QStringLiteral("edited"));
        tick(panel, "Check1")->click();
        switchAwayAndBack();
        // The edits were not saved, so the reactivation replaces them with the stored values.
        QCOMPARE(textOf(panel, "Text17"), QStringLiteral("Weighbridge Demo"));
        QVERIFY(!tick(panel, "Check1")->isChecked());

        // Closing the panel does not bring the weighing screen back.
        MDIForm1::instance()->windowOf(panel)->close();
        // Runs the deferred deletes from the close, so a weighing screen recreated by it would
        // already exist for the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Screens::existing<weightment>());
    }

    void comPortsAreListedAfresh()
    {
        TestStation station;
        // PortPair makes ports 1 and 3 inside the station folder. Every other COM number up to 16
        // becomes a link to a path that does not exist, so it cannot open.
        PortPair one(station.folder(), 1);
        PortPair three(station.folder(), 3);
        QVERIFY(one.isReady() && three.isReady());
        // Every other number points at nothing, whatever serial ports this machine has.
        for (int n = 1; n <= 16; ++n) {
            if (n != 1 && n != 3)
                QVERIFY(QFile::link(station.path(QStringLiteral("nothing")),
                                    station.path(QStringLiteral("ports/COM%1").arg(n))));
        }
        portt *panel = portt::showInMainWindow();
        auto *list = control<QComboBox>(panel, "Combo1");
        const auto items = [list] {
            QStringList l;
            for (int i = 0; i < list->count(); ++i)
                l << list->itemText(i);
            return l;
        };
        QCOMPARE(items(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
        switchAwayAndBack();
        // After a second activation the list is still 1, 3 and not 1, 3, 1, 3: the list is rebuilt
        // each time, not appended to.
        QCOMPARE(items(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    }

    void saveWritesBackWhatIsShown()
    {
        TestStation station;
        logIn(QStringLiteral("ruvel"));
        // The stored SMS and camera passwords let the save be checked for leaving them alone,
        // since their boxes load empty.
        WB_SQL("update smsset set apismsuid='smsuser', apismspwd='keep-me'");
        WB_SQL("update other set ipcampas='cam1', p1=1, p2=0 where ID=1");
        portt *panel = portt::showInMainWindow();
        box(panel, "Text1")->setText(QStringLiteral("4"));
        box(panel, "Text8")->setText(QStringLiteral("12"));
        control<QComboBox>(panel, "Combo4")->setCurrentText(QStringLiteral("False"));
        box(panel, "Text9")->setText(QStringLiteral("19200,N,8,1"));
        box(panel, "Text21")->setText(QStringLiteral("2"));
        box(panel, "Text22")->setText(QStringLiteral("5"));
        // An empty length box is saved as 0, and after the reload it shows "0".
        box(panel, "Text23")->clear();
        // Only the first character counts, in upper case: "f" is stored as 70 and "tx" as 84, and
        // the reload shows F and T.
        box(panel, "Text14")->setText(QStringLiteral("f"));
        box(panel, "Text60")->setText(QStringLiteral("tx"));
        box(panel, "Text17")->setText(QStringLiteral("Joe's \"Best\" Scale"));
        click(panel, "Option2");
        box(panel, "Text69")->setText(QStringLiteral("3"));
        box(panel, "Text27")->setText(QStringLiteral("DRIVER"));
        click(panel, "Check26");
        click(panel, "Check2");
        click(panel, "Check3");
        box(panel, "Text2")->setText(QStringLiteral("6"));
        click(panel, "Check1");
        // Ticking Check10 unticks Check9, so p1 becomes 0 and p2 becomes 1 (see interlocks).
        click(panel, "Check10");
        box(panel, "Text58")->setText(QStringLiteral("office@example.com"));

        click(panel, "Command1");
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Port Setting Updated Successfully")});
        // The success box carries no icon. Refusals carry Exclamation and failed saves carry
        // Critical.
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::None);

        const SqlResult port = Sql::run(QStringLiteral("select * from port where ID=1"));
        QCOMPARE(port.first("portno").toInt(), 4);
        QCOMPARE(port.first("rth").toInt(), 12);
        QCOMPARE(port.first("rtse").toInt(), 0);
        QCOMPARE(port.first("Setting").toString(), QStringLiteral("19200,N,8,1"));
        QCOMPARE(port.first("startstring").toInt(), 2);
        QCOMPARE(port.first("endstring").toInt(), 5);
        // The length is compared as a QVariant of 0, so it must come back as a stored integer zero
        // and not as NULL.
        QCOMPARE(port.first("lenstr"), QVariant(0));
        const SqlResult other = Sql::run(QStringLiteral("select * from other where ID=1"));
        QCOMPARE(other.first("gwkey").toInt(), 70);
        QCOMPARE(other.first("twkey").toInt(), 84);
        QCOMPARE(other.first("company").toString(), QStringLiteral("Joe's \"Best\" Scale"));
        QCOMPARE(other.first("ton").toInt(), 0);
        QCOMPARE(other.first("kggm").toInt(), 1);
        QCOMPARE(other.first("revstring").toInt(), 0);
        QCOMPARE(other.first("nodecimal").toInt(), 3);
        QCOMPARE(other.first("adfield1").toInt(), 1);
        QCOMPARE(other.first("royalty").toInt(), 1);
        QCOMPARE(other.first("p1").toInt(), 0);
        QCOMPARE(other.first("p2").toInt(), 1);
        QCOMPARE(other.first("email").toString(), QStringLiteral("office@example.com"));
        // Text61 loaded empty and was not typed into, so the stored camera password is kept as it
        // was.
        QCOMPARE(other.first("ipcampas").toString(), QStringLiteral("cam1"));
        QCOMPARE(other.first("estart").toInt(), 2);   // disabled while Ethernet is off, written as shown
        QCOMPARE(stored("select fieldname from fld where ID=12").toString(), QStringLiteral("DRIVER"));
        QCOMPARE(stored("select fieldname from fld where ID=1").toString(), QStringLiteral("SLIP NO."));
        QCOMPARE(stored("select multiweigh from multiwe").toInt(), 1);
        const SqlResult sms = Sql::run(QStringLiteral("select * from smsset"));
        QCOMPARE(sms.first("sms").toInt(), 1);
        QCOMPARE(sms.first("smsport").toInt(), 6);
        QCOMPARE(sms.first("apismspwd").toString(), QStringLiteral("keep-me"));
        // Only the ID 1 rows were shown, so the save must not have touched other row 2.
        QVERIFY(stored("select company from other where ID=2").isNull());

        switchAwayAndBack();
        QCOMPARE(textOf(panel, "Text23"), QStringLiteral("0"));
        QCOMPARE(textOf(panel, "Text14"), QStringLiteral("F"));
        QCOMPARE(textOf(panel, "Text60"), QStringLiteral("T"));
        QCOMPARE(textOf(panel, "Text17"), QStringLiteral("Joe's \"Best\" Scale"));
        QCOMPARE(control<QComboBox>(panel, "Combo4")->currentText(), QStringLiteral("False"));
        QVERIFY(control<QRadioButton>(panel, "Option2")->isChecked());
        QVERIFY(tick(panel, "Check26")->isChecked());
        QVERIFY(tick(panel, "Check10")->isChecked());
        QVERIFY(!tick(panel, "Check9")->isChecked());
        QCOMPARE(textOf(panel, "Text27"), QStringLiteral("DRIVER"));
    }

    // The indicator reads its cut when it opens, not for each frame: the save tells it to read again.
    void aSavedConversionReachesTheOpenIndicatorLink()
    {
        TestStation station;
        logIn(QStringLiteral("ruvel"));
        PortPair indicator(station.folder(), 1);
        QVERIFY(indicator.isReady());
        WB_SQL("update port set portno = 1, rth = 1 where ID = 1");
        IndicatorLink link;
        // The link opens port 1 with the threshold of 1 set above. The first frame, sent before
        // any save, shows what it reads with the stored conversion: "12340".
        QVERIFY(link.openSerial());
        QSignalSpy readings(&link, &IndicatorLink::reading);
        const QByteArray frame = IndicatorSim::frame(IndicatorSim::Format::StxSign, 12340);
        QVERIFY(indicator.send(frame));
        QTRY_COMPARE(readings.size(), 1);
        QCOMPARE(readings.last().at(0).toString(), QStringLiteral("12340"));

        portt *panel = portt::showInMainWindow();
        // Option2 with one decimal in Text69 makes the same frame read as "1234" once the save has
        // reached the open link.
        click(panel, "Option2");   // the weight sent in tenths, scaled
        box(panel, "Text69")->setText(QStringLiteral("1"));
        click(panel, "Command1");
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Port Setting Updated Successfully")});
        QVERIFY(indicator.send(frame));
        QTRY_COMPARE(readings.size(), 2);
        QCOMPARE(readings.last().at(0).toString(), QStringLiteral("1234"));
    }

    // The finding: with the card login on and no card user, the control-panel password opened the panel
    // but its UPDATE wanted a logged-in user, so the card login could not be switched off again. The
    // password is the authority of a panel opened through it, and of no other.
    void thePasswordIsTheAuthorityOfAPanelOpenedThroughIt_data()
    {
        QTest::addColumn<QString>("opening");
        // A panel opened with the password may save whoever is logged in, or nobody. A panel
        // opened any other way needs a logged-in user with allowpanel, such as ravi; nobody, or
        // mohan without the right, gets the refusal text.
        QTest::addColumn<QString>("user");   // logged in; "" nobody
        QTest::addColumn<QString>("refusal");   // "" stored
        const QString nobody = QStringLiteral("Nobody is logged in: log in first. Nothing was changed.");
        QTest::newRow("card login's Esc, nobody logged in") << "card login" << "" << "";
        QTest::newRow("weighing screen's frame, nobody logged in") << "weighing frame" << "" << "";
        QTest::newRow("weighing screen's frame, a user without the right") << "weighing frame" << "mohan" << "";
        QTest::newRow("otherwise, nobody logged in") << "otherwise" << "" << nobody;
        QTest::newRow("otherwise, a user without the right")
            << "otherwise" << "mohan" << "mohan does not have the right to do this. Nothing was changed.";
        QTest::newRow("otherwise, a user with the right") << "otherwise" << "ravi" << "";
    }

    void thePasswordIsTheAuthorityOfAPanelOpenedThroughIt()
    {
        QFETCH(QString, opening);
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        TestStation station;
        WB_SQL("update other set rfid = 1");
        WB_SQL("insert into use (uname, stat) values ('mohan', 0)");
        WB_SQL("insert into use (uname, stat, allowpanel) values ('ravi', 0, 1)");
        logIn(user);
        const QString password = QString::fromLatin1(TestStation::adminPassword);
        if (opening == QLatin1String("card login")) {
            auto *cardLogin = Screens::get<rfidlogin>();
            cardLogin->show();
            // The queued password answers the password request that Esc on the card login brings
            // up.
            station.dialogs.passwords.enqueue(password);
            QTest::keyClick(cardLogin->Text1, Qt::Key_Escape);
        } else if (opening == QLatin1String("weighing frame")) {
            weightment::showPasswordFrame(weightment::PasswordFrame::ControlPanel);
            weightment *weighing = Screens::existing<weightment>();
            weighing->Text20->setText(password);
            // Command24 submits the password typed into the weighing screen's control-panel frame.
            weighing->Command24->click();
        } else {
            portt::showInMainWindow();
        }
        QPointer<portt> panel = Screens::existing<portt>();
        QVERIFY(panel && panel->settingsLoaded());
        // Dialogs from opening the panel are dropped, so only the boxes of the save are compared.
        station.dialogs.clear();
        // The grid, and so mohan, is listed exactly when the panel's authority would allow a save.
        QCOMPARE(gridNames(panel).contains(QStringLiteral("mohan")), refusal.isEmpty());

        // With rfid set to 1, Check18 starts ticked. The click unticks it, so a save that is
        // allowed switches the card login off, and a refused one leaves rfid at 1.
        click(panel, "Check18");
        QVERIFY(!tick(panel, "Check18")->isChecked());
        click(panel, "Command1");
        QCOMPARE(station.dialogs.texts(),
                 refusal.isEmpty() ? QStringList{QStringLiteral("Port Setting Updated Successfully")}
                                   : QStringList{refusal});
        QCOMPARE(Stored::isTrue(stored(QStringLiteral("select rfid from other where ID = 1"))), !refusal.isEmpty());
        if (opening == QLatin1String("otherwise"))
            return;

        // The password given for a panel ends with it.
        MDIForm1::closeScreen(panel);
        QTRY_VERIFY(!panel);
        WB_SQL("update other set rfid = 1");
        logIn(QString());
        // A new panel opened without the password by nobody gets no authority from the earlier
        // one: the grid is empty and the save is refused.
        panel = portt::showInMainWindow();
        station.dialogs.clear();
        QVERIFY(gridNames(panel).isEmpty());
        click(panel, "Command1");
        QCOMPARE(station.dialogs.texts(),
                 QStringList{QStringLiteral("Nobody is logged in: log in first. Nothing was changed.")});
        QVERIFY(Stored::isTrue(stored(QStringLiteral("select rfid from other where ID = 1"))));
    }

    // The card login keeps out of the way of the panel opened through its Esc, and the panel's box belongs
    // to the main window, the one the operator works in. Brought forward meanwhile, a login goes again
    // when the operator turns back to the main window; the panel closed, the login that the setting asks
    // for comes back in front, alone.
    void aPanelOpenedThroughTheCardLoginIsNotUnderIt_data()
    {
        QTest::addColumn<bool>("untick");
        QTest::addColumn<QString>("loginAfter");
        QTest::newRow("card login kept") << false << "rfidlogin";
        QTest::newRow("USE RFID TAG unticked") << true << "login";
    }

    void aPanelOpenedThroughTheCardLoginIsNotUnderIt()
    {
        QFETCH(bool, untick);
        QFETCH(QString, loginAfter);
        TestStation station;
        WB_SQL("update other set rfid = 1");
        QPointer<rfidlogin> cardLogin = Screens::get<rfidlogin>();
        cardLogin->show();
        // Waits until the card login is the active window, so that Esc goes to it.
        QTRY_COMPARE(QApplication::activeWindow(), cardLogin.data());
        station.dialogs.passwords.enqueue(QString::fromLatin1(TestStation::adminPassword));
        QTest::keyClick(cardLogin->Text1, Qt::Key_Escape);
        QPointer<portt> panel = Screens::existing<portt>();
        QVERIFY(panel && panel->isVisible());
        // The login is hidden while the panel opened through it is up.
        QVERIFY(!cardLogin->isVisible());
        QWidget *main = MDIForm1::existing();
        QTRY_COMPARE(QApplication::activeWindow(), main);
        // Maximized as the other screens open, its close box within the screen even where the panel is
        // wider than the screen (run at 1024x768 too, tests/CMakeLists.txt).
        QMdiSubWindow *window = MDIForm1::existing()->windowOf(panel);
        QVERIFY(window->isMaximized());
        const QRect close = closeBoxOnScreen(window);
        // The close box must lie within the screen's geometry. The failure message gives its
        // position and the screen's width.
        QVERIFY2(main->screen()->geometry().contains(close),
                 qPrintable(QStringLiteral("close box at %1,%2 on a screen %3 wide")
                                .arg(close.x())
                                .arg(close.y())
                                .arg(main->screen()->geometry().width())));

        if (untick)
            click(panel, "Check18");
        Dialogs::install(nullptr);   // a real box, as the operator sees it
        QString shownText;
        QWidget *owner = nullptr;
        QTimer closer;
        // click below blocks inside the real box's own event loop. This timer, polling every 50
        // ms, finds the box there, records its text and parent, and accepts it so that the click
        // returns.
        connect(&closer, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                shownText = box->text();
                owner = box->parentWidget();
                box->accept();
            }
        });
        closer.start(50);
        click(panel, "Command1");
        closer.stop();
        Dialogs::install(&station.dialogs);
        QCOMPARE(shownText, QStringLiteral("Port Setting Updated Successfully"));
        // The box's parent must be the main window, not the hidden card login.
        QCOMPARE(owner, main);
        QVERIFY(!cardLogin->isVisible());

        MDIForm1::existing()->FW->trigger();   // nobody logged in: the login comes forward
        // Which login comes forward follows the saved setting: the card login while Check18 stays
        // ticked, the plain login once it is unticked.
        QPointer<QWidget> front = Screens::existing(qPrintable(loginAfter));
        QVERIFY(front && front->isVisible());
        QVERIFY(front->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTRY_COMPARE(QApplication::activeWindow(), front.data());
        main->activateWindow();
        // Activating the main window hides the login again, while the panel stays visible.
        QTRY_VERIFY(!front->isVisible());
        QVERIFY(panel->isVisible());

        MDIForm1::closeScreen(panel);
        QVERIFY(front->isVisible());
        QVERIFY(front->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTRY_COMPARE(QApplication::activeWindow(), front.data());
        // The card login survives only while the setting asks for it. Unticked, it goes away, so
        // the pointer is polled until deletion.
        QTRY_COMPARE(bool(cardLogin), !untick);
    }

    void saveForAnotherWeighbridgeKeepsStationRow()
    {
        LoggedInStation station;
        WB_SQL("update other set company='Station One', ton=1, nodecimal=1 where ID=1");
        WB_SQL("update other set ton=0, revstring=1, nodecimal=3 where ID=2");
        portt *panel = portt::showInMainWindow();
        // Loads port row 2 through the ID box before editing, so the save targets that row.
        enterInIdBox(panel, QStringLiteral("2"));
        box(panel, "Text21")->setText(QStringLiteral("9"));
        box(panel, "Text17")->setText(QStringLiteral("Second"));
        box(panel, "Text33")->setText(QStringLiteral("TICKET"));
        click(panel, "Command1");
        // The start string goes to port row 2 only; row 1 keeps its value of 2.
        QCOMPARE(stored("select startstring from port where ID=2").toInt(), 9);
        QCOMPARE(stored("select startstring from port where ID=1").toInt(), 2);
        QCOMPARE(stored("select company from other where ID=2").toString(), QStringLiteral("Second"));
        QCOMPARE(stored("select company from other where ID=1").toString(), QStringLiteral("Station One"));
        // Field captions are not kept per row: the fld caption row 1 takes TICKET, whichever port
        // ID is shown.
        QCOMPARE(stored("select fieldname from fld where ID=1").toString(), QStringLiteral("TICKET"));
        // Each weighbridge keeps its own units.
        const SqlResult units = Sql::run(QStringLiteral("select ID, ton, revstring, nodecimal from other order by ID"));
        // other row 1 keeps ton 1 and nodecimal 1, although the panel showed row 2's units while
        // saving.
        QCOMPARE(units.value(0, "ton").toInt(), 1);
        QCOMPARE(units.value(0, "nodecimal").toInt(), 1);
        QCOMPARE(units.value(1, "ton").toInt(), 0);
        QCOMPARE(units.value(1, "revstring").toInt(), 1);
        QCOMPARE(units.value(1, "nodecimal").toInt(), 3);
    }

    // The camera and SMS-service passwords never sit in a box in the clear, a save keeps the stored
    // ones whole (the camera boxes take 6 characters), and a typed one is stored as a hash.
    void storedPasswordsStayOutOfTheBoxes()
    {
        TestStation station;
        logIn(QStringLiteral("ruvel"));
        WB_SQL("update smsset set apisms=1, apismspwd='sms-secret-1'");
        WB_SQL("update other set ipcam=1, ipcampas='camera-pass-1', ipcampas2='camera-pass-2' where ID=1");
        portt *panel = portt::showInMainWindow();
        // All three password boxes load empty despite the stored values.
        for (const char *secret : {"Text7", "Text61", "Text66"})
            QVERIFY2(textOf(panel, secret).isEmpty(), secret);

        click(panel, "Command1");
        // Saving with the boxes empty keeps each stored password whole. The camera passwords are
        // longer than the six characters their boxes take, so what a box holds must not be written
        // back over them.
        QCOMPARE(stored("select apismspwd from smsset").toString(), QStringLiteral("sms-secret-1"));
        QCOMPARE(stored("select ipcampas from other where ID=1").toString(), QStringLiteral("camera-pass-1"));
        QCOMPARE(stored("select ipcampas2 from other where ID=1").toString(), QStringLiteral("camera-pass-2"));

        switchAwayAndBack();
        box(panel, "Text7")->setText(QStringLiteral("new-sms"));
        box(panel, "Text61")->setText(QStringLiteral("cam-9"));
        click(panel, "Command1");
        // The camera and the SMS service read them: stored as typed, never hashed.
        QCOMPARE(stored("select apismspwd from smsset").toString(), QStringLiteral("new-sms"));
        QCOMPARE(stored("select ipcampas from other where ID=1").toString(), QStringLiteral("cam-9"));
        QCOMPARE(stored("select ipcampas2 from other where ID=1").toString(), QStringLiteral("camera-pass-2"));
        for (const char *secret : {"Text7", "Text61", "Text66"})
            QCOMPARE(box(panel, secret)->echoMode(), QLineEdit::Password);

        // Kept as they are by the next save.
        switchAwayAndBack();
        click(panel, "Command1");
        // After the reload the boxes are empty again, and this save must keep the passwords typed
        // before.
        QCOMPARE(stored("select apismspwd from smsset").toString(), QStringLiteral("new-sms"));
        QCOMPARE(stored("select ipcampas from other where ID=1").toString(), QStringLiteral("cam-9"));
    }

    void refusedValueWritesNothing_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        // Each row names a box whose text is not a whole number, or an ID with no port row. The
        // refusal must start with the text given, and may go on after it.
        QTest::newRow("empty start string") << "Text21" << "" << "Start String must be a whole number.";
        QTest::newRow("port name") << "Text1" << "COM3" << "COM PORT NO: must be a whole number.";
        QTest::newRow("decimals in words") << "Text69" << "two" << "Decmials must be a whole number.";
        QTest::newRow("SMS port") << "Text2" << "1.5" << "SMS PORT NO: must be a whole number.";
        QTest::newRow("Ethernet start") << "Text4" << "x"
                                        << "Start String of the Ethernet port must be a whole number.";
        QTest::newRow("no such row") << "Text13" << "9" << "There is no port row with ID 9.";
        QTest::newRow("ID not a number") << "Text13" << "one" << "ID must be a whole number.";
    }

    void refusedValueWritesNothing()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        LoggedInStation station;
        portt *panel = panelWithChanges();
        box(panel, boxName)->setText(value);
        click(panel, "Command1");
        // Exactly one box is shown, the refusal, and no success follows it.
        QCOMPARE(station.dialogs.shown.size(), 1);
        QVERIFY2(station.dialogs.lastText().startsWith(refusal), qPrintable(station.dialogs.lastText()));
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Exclamation);
        // The three valid changes from panelWithChanges are not stored either: the check refuses
        // before anything is written.
        QVERIFY(noneOfTheChangesStored());
    }

    void anUpdateIsStoredWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("hindrance");
        QTest::addColumn<QString>("why");
        QTest::newRow("another program holds the database")
            << ""
            << "The database is in use by another program, which holds it locked. Nothing was changed: "
               "try again once that program has let go of the database.";
        QTest::newRow("a later row is refused")
            << "create trigger refuse before update on other begin select raise(abort, 'refused'); end"
            << "refused";
    }

    // The port row is not kept when a later row fails, and no success is told; the wait for another
    // program is cut short here: its 5 s are the save's test.
    void anUpdateIsStoredWholeOrNotAtAll()
    {
        QFETCH(QString, hindrance);
        QFETCH(QString, why);
        LoggedInStation station;
        portt *panel = panelWithChanges();
        station.dialogs.clear();
        if (!hindrance.isEmpty()) {
            WB_SQL(hindrance);
            click(panel, "Command1");
        } else {
            OtherProgram other;
            // Another connection holds an exclusive transaction, so the save cannot get the
            // database.
            other.run(QStringLiteral("begin exclusive"));
            // While brief lives, the wait for the database is cut to 200 ms. gaveUp confirms that
            // the save did wait and then stopped.
            const Sql::WaitLimit brief(200);
            click(panel, "Command1");
            QVERIFY(brief.gaveUp());
        }
        // Both hindrances give the same box, the fixed opening followed by the reason, with a
        // Critical icon.
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("The settings were not updated: ") + why});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        QVERIFY(noneOfTheChangesStored());

        // Unhindered, the same update is stored.
        WB_SQL("drop trigger if exists refuse");
        station.dialogs.clear();
        click(panel, "Command1");
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Port Setting Updated Successfully")});
        // Retrying on the same panel stores the very edits that were refused before.
        QCOMPARE(stored("select Setting from port where ID=1").toString(), QStringLiteral("2400,N,8,1"));
        QCOMPARE(stored("select company from other where ID=1").toString(), QStringLiteral("Changed"));
    }

    void failedLoadRefusesSave()
    {
        LoggedInStation station;
        WB_SQL("update other set company='Kept' where ID=1");
        // Without caption row 17 the load fails, and the box names the field captions.
        WB_SQL("delete from fld where ID=17");
        portt *panel = portt::showInMainWindow();
        QVERIFY(!panel->settingsLoaded());
        QCOMPARE(station.dialogs.shown.size(), 1);
        QVERIFY(station.dialogs.lastText().contains(QLatin1String("field captions")));
        box(panel, "Text1")->setText(QStringLiteral("7"));
        station.dialogs.clear();
        // A save from a panel that did not load is refused, so boxes that were never filled from
        // the database cannot overwrite it. portno, company and caption 12 keep their stored
        // values.
        click(panel, "Command1");
        QCOMPARE(station.dialogs.shown.size(), 1);
        QVERIFY(station.dialogs.lastText().contains(QLatin1String("not loaded")));
        QCOMPARE(stored("select portno from port where ID=1").toInt(), 1);
        QCOMPARE(stored("select company from other where ID=1").toString(), QStringLiteral("Kept"));
        QCOMPARE(stored("select fieldname from fld where ID=12").toString(), QStringLiteral("FIELD1"));
    }

    void ownBoxIsNoDeactivation()
    {
        LoggedInStation station;
        portt *panel = portt::showInMainWindow();
        QApplication::setActiveWindow(MDIForm1::instance());
        // A real box takes the activation from the main window while it is up.
        station.dialogs.whileShown = [](const Dialogs::Box &) {
            QWidget box;
            box.show();
            QApplication::setActiveWindow(&box);
            QCoreApplication::processEvents();
            box.close();
            QApplication::setActiveWindow(MDIForm1::instance());
            QCoreApplication::processEvents();
        };
        box(panel, "Text21")->setText(QStringLiteral("4"));
        click(panel, "Command1");
        // The activation lost to its own box must not count as leaving the panel. The panel stays
        // loaded, and the next save stores 6.
        QVERIFY(panel->settingsLoaded());
        box(panel, "Text21")->setText(QStringLiteral("6"));
        click(panel, "Command1");
        QCOMPARE(stored("select startstring from port where ID=1").toInt(), 6);
        QCOMPARE(station.dialogs.shown.size(), 2);

        station.dialogs.whileShown = nullptr;
        auto *other = new QWidget;
        MDIForm1::instance()->showChild(other);
        // A real change of child does unload the panel, until showInMainWindow brings it back and
        // reloads.
        QVERIFY(!panel->settingsLoaded());
        portt::showInMainWindow();
        QVERIFY(panel->settingsLoaded());
    }

    void enterLoadsAnotherPortRow()
    {
        TestStation station;
        WB_SQL("update port set portno=2, rth=10, rtse=0, Setting='2400,N,8,1', startstring=4, endstring=6, "
               "lenstr=20 where ID=2");
        WB_SQL("update other set ton=0, kggm=0, revstring=1, nodecimal=3 where ID=2");
        WB_SQL("update other set company='Station One', ton=1 where ID=1");
        portt *panel = portt::showInMainWindow();
        // Enter with 2 loads port row 2 and the units of other row 2: revstring 1 selects Option3
        // and nodecimal is 3.
        enterInIdBox(panel, QStringLiteral("2"));
        QCOMPARE(textOf(panel, "Text13"), QStringLiteral("2"));
        QCOMPARE(textOf(panel, "Text1"), QStringLiteral("2"));
        QCOMPARE(textOf(panel, "Text8"), QStringLiteral("10"));
        QCOMPARE(control<QComboBox>(panel, "Combo4")->currentText(), QStringLiteral("False"));
        QCOMPARE(textOf(panel, "Text9"), QStringLiteral("2400,N,8,1"));
        QCOMPARE(textOf(panel, "Text21"), QStringLiteral("4"));
        QCOMPARE(textOf(panel, "Text22"), QStringLiteral("6"));
        QCOMPARE(textOf(panel, "Text23"), QStringLiteral("20"));
        QVERIFY(control<QRadioButton>(panel, "Option3")->isChecked());
        QVERIFY(!control<QRadioButton>(panel, "Option1")->isChecked());
        QCOMPARE(textOf(panel, "Text69"), QStringLiteral("3"));
        // The company is not per row here, so row 1's company stays in Text17.
        QCOMPARE(textOf(panel, "Text17"), QStringLiteral("Station One"));   // the station's row stays shown

        // A word in the ID box goes back to row 1 without a box: ID 1, length 13 and Option1 from
        // row 1's ton.
        enterInIdBox(panel, QStringLiteral("ab"));
        QCOMPARE(textOf(panel, "Text13"), QStringLiteral("1"));
        QCOMPARE(textOf(panel, "Text23"), QStringLiteral("13"));
        QVERIFY(control<QRadioButton>(panel, "Option1")->isChecked());
        QVERIFY(station.dialogs.shown.isEmpty());

        enterInIdBox(panel, QStringLiteral("9"));
        // An ID with no row shows its box and leaves row 1 shown: ID 1 and start string 2.
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("There is no port row with ID 9.")});
        QCOMPARE(textOf(panel, "Text13"), QStringLiteral("1"));
        QCOMPARE(textOf(panel, "Text21"), QStringLiteral("2"));
    }

    void interlocks_data()
    {
        // setup is semicolon-separated SQL for runAll. clicks are made in order, messages are the
        // boxes expected in order, and each box name in ticked or unticked must end in that state.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("unticked");
        const QString noCamera = QStringLiteral("No Camera is Activated.Select any Camera Above");
        const QString ipCamera = QStringLiteral(
            "You have selected CCTV IP Camera Please Deselect CCTV IP Camera First");
        const QString usbCamera = QStringLiteral("You have selected USB Camera Please Deselect USB Camera First");
        const QString gsm = QStringLiteral("GSM SMS IS ACTIVE PLEASE DEACTIVATE GSM");
        using L = QStringList;
        QTest::newRow("plain paper unticks pre-printed")
            << "update other set p1=1, p2=0 where ID=1" << L{"Check10"} << L{} << L{"Check10"} << L{"Check9"};
        QTest::newRow("pre-printed unticks plain paper")
            << "update other set p1=0, p2=1 where ID=1" << L{"Check9"} << L{} << L{"Check9"} << L{"Check10"};
        QTest::newRow("unticking leaves the other as it was")
            << "update other set p1=1, p2=0 where ID=1" << L{"Check9"} << L{} << L{} << L{"Check9", "Check10"};
        QTest::newRow("camera image without a camera") << "" << L{"Check16"} << L{noCamera} << L{} << L{"Check16"};
        // With no clicks at all, a stored camera image without a camera raises the message during
        // the load itself, and its tick is cleared.
        QTest::newRow("camera image stored without a camera")
            << "update other set camimg=1 where ID=1" << L{} << L{noCamera} << L{} << L{"Check16"};
        QTest::newRow("unticking the USB camera keeps the camera image")
            << "update usbset set usbcam=1; update other set camimg=1 where ID=1" << L{"Check4"} << L{} << L{"Check16"}
            << L{"Check4"};
        QTest::newRow("camera image unticked without a camera")
            << "update usbset set usbcam=1; update other set camimg=1 where ID=1" << L{"Check4", "Check16"}
            << L{noCamera} << L{} << L{"Check4", "Check16"};
        QTest::newRow("IP camera image is a camera")
            << "update other set ipcam2=1 where ID=1" << L{"Check16"} << L{} << L{"Check16", "Check35"} << L{};
        QTest::newRow("USB camera refused beside an IP camera")
            << "update other set ipcam=1 where ID=1" << L{"Check4"} << L{ipCamera} << L{"Check34"} << L{"Check4"};
        // Both IP cameras are stored on beside the USB camera, so the message is shown once for
        // each and both are unticked.
        QTest::newRow("IP camera refused beside the USB camera")
            << "update usbset set usbcam=1; update other set ipcam=1, ipcam2=1 where ID=1" << L{}
            << L{usbCamera, usbCamera} << L{"Check4"} << L{"Check34", "Check35"};
        // The modem (Check3) wins over the SMS service (Check20) when both are stored on. Ticking
        // the modem by hand, as in the next row, leaves the service ticked.
        QTest::newRow("SMS service refused beside the modem")
            << "update smsset set sms=1, apisms=1" << L{} << L{gsm} << L{"Check3"} << L{"Check20"};
        QTest::newRow("ticking the modem keeps the SMS service")
            << "update smsset set apisms=1" << L{"Check3"} << L{} << L{"Check3", "Check20"} << L{};
    }

    void interlocks()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, unticked);
        TestStation station;
        runAll(setup);
        portt *panel = portt::showInMainWindow();
        for (const QString &name : clicks)
            click(panel, name);
        QCOMPARE(station.dialogs.texts(), messages);
        // Every interlock message is shown without an icon.
        for (const Dialogs::Box &b : station.dialogs.shown)
            QCOMPARE(b.icon, Dialogs::Icon::None);
        for (const QString &name : ticked)
            QVERIFY2(tick(panel, name)->isChecked(), qPrintable(name));
        for (const QString &name : unticked)
            QVERIFY2(!tick(panel, name)->isChecked(), qPrintable(name));
    }

    void switchesEnableTheirBoxes()
    {
        TestStation station;
        WB_SQL("update other set ethernet=1, ipcam=1 where ID=1");
        WB_SQL("update smsset set apisms=1");
        portt *panel = portt::showInMainWindow();
        const QStringList serial{"Text1", "Text8", "Text9", "Text13", "Text14", "Text15", "Text21", "Text22", "Text23"};
        QVERIFY(tick(panel, "Check19")->isChecked());
        // With Ethernet on, every serial box and the combo are disabled, and Text4 is enabled.
        for (const QString &name : serial)
            QVERIFY2(!box(panel, name)->isEnabled(), qPrintable(name));
        QVERIFY(!control<QComboBox>(panel, "Combo4")->isEnabled());
        QVERIFY(box(panel, "Text4")->isEnabled());
        QVERIFY(!box(panel, "Text63")->isReadOnly());
        QVERIFY(!box(panel, "Text10")->isReadOnly());
        // Disabled boxes get a grey base of 192, 192, 192, and enabled ones the white base checked
        // after the untick.
        QCOMPARE(box(panel, "Text64")->palette().color(QPalette::Base), QColor(192, 192, 192));

        // Unticking Ethernet swaps the two groups: the serial boxes are enabled and white, and
        // Text4 is disabled and grey.
        click(panel, "Check19");
        for (const QString &name : serial)
            QVERIFY2(box(panel, name)->isEnabled(), qPrintable(name));
        QVERIFY(!box(panel, "Text4")->isEnabled());
        QCOMPARE(box(panel, "Text4")->palette().color(QPalette::Base), QColor(192, 192, 192));
        QCOMPARE(box(panel, "Text1")->palette().color(QPalette::Base), QColor(255, 255, 255));
    }

    void helpPicturesToggle()
    {
        TestStation station;
        portt *panel = portt::showInMainWindow();
        auto *example = panel->findChild<QWidget *>("Picture1");
        auto *mailHelp = panel->findChild<QWidget *>("Picture2");
        click(panel, "Command6");
        QVERIFY(!example->isHidden());
        QCOMPARE(control<QPushButton>(panel, "Command6")->text(), QStringLiteral("close example"));
        click(panel, "Command8");
        QVERIFY(!mailHelp->isHidden());
        QCOMPARE(control<QPushButton>(panel, "Command8")->text(), QStringLiteral("close"));
        // The two pictures toggle on their own: closing the example leaves the mail help shown,
        // and each button's caption follows its picture.
        click(panel, "Command6");
        QVERIFY(example->isHidden());
        QVERIFY(!mailHelp->isHidden());
        QCOMPARE(control<QPushButton>(panel, "Command6")->text(), QStringLiteral("view example"));
    }

    void stringLengthCountsArrivingCharacters_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QString>("shown");
        // The count is taken once the threshold number of characters has arrived, and blanks at
        // the ends are dropped. Three leading spaces in a 16-byte frame give 13, while CR LF are
        // counted, giving 18.
        QTest::newRow("sixteen") << QByteArray("=+.(12345)kg;..=") << 16 << "16";
        QTest::newRow("leading spaces") << QByteArray("   (12345)kg;..=") << 16 << "13";
        QTest::newRow("line end counts") << QByteArray("=+.(12345)kg;..=\r\n") << 18 << "18";
        // With threshold 0 no reading is taken, so Text23 keeps the station's 13.
        QTest::newRow("threshold 0 raises nothing") << QByteArray("=+.(12345)kg;..=") << 0 << "13";
    }

    void stringLengthCountsArrivingCharacters()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, threshold);
        QFETCH(QString, shown);
        TestStation station;
        PortPair pair(station.folder(), 5);
        QVERIFY(pair.isReady());
        portt *panel = portt::showInMainWindow();
        box(panel, "Text1")->setText(QStringLiteral("5"));   // edited, not saved: the test uses it
        // Text8 holds the threshold the test waits for, read from the box as typed.
        box(panel, "Text8")->setText(QString::number(threshold));
        click(panel, "Command5");
        QVERIFY2(station.dialogs.shown.isEmpty(), qPrintable(station.dialogs.lastText()));
        QVERIFY(pair.send(frame));
        if (threshold > 0)
            QTRY_COMPARE(textOf(panel, "Text23"), shown);
        else
            QTest::qWait(300);
        QCOMPARE(textOf(panel, "Text23"), shown);
    }

    // The finding: the test took what had queued on the line before it began, 2,400 characters
    // for frames of 12 after 200 frames waited, and UPDATE stored that. It answers with a frame that
    // arrives after it starts: one, or a few while an indicator streams.
    void stringLengthIsOfAFrameNotOfTheBacklog_data()
    {
        QTest::addColumn<bool>("streaming");
        QTest::newRow("one frame after") << false;
        QTest::newRow("an indicator that streams") << true;
    }

    void stringLengthIsOfAFrameNotOfTheBacklog()
    {
        QFETCH(bool, streaming);
        TestStation station;
        PortPair pair(station.folder(), 5);
        QVERIFY(pair.isReady());
        const QByteArray frame("+012340kg\r\n\x03");
        // The expected length below is the size of one frame, 12 bytes including CR LF and the
        // last byte.
        QCOMPARE(frame.size(), 12);
        portt *panel = portt::showInMainWindow();
        box(panel, "Text1")->setText(QStringLiteral("5"));
        box(panel, "Text8")->setText(QStringLiteral("12"));
        // The box is cleared so that the wait below ends only on a length the test itself writes.
        box(panel, "Text23")->clear();
        // 200 frames are 2400 characters, queued at the port before the test starts. The test must
        // not count them.
        QVERIFY(pair.send(frame.repeated(200)));
        QTest::qWait(300);   // all of it waits at the port

        click(panel, "Command5");
        QVERIFY2(station.dialogs.shown.isEmpty(), qPrintable(station.dialogs.lastText()));
        QTimer stream;
        // Streaming sends a frame every 5 ms, so a few frames may arrive within one reading. The
        // bound accepts 12 up to four frames, 48.
        QObject::connect(&stream, &QTimer::timeout, [&] { pair.send(frame); });
        if (streaming)
            stream.start(5);
        QVERIFY(pair.send(frame));
        QTRY_VERIFY(!textOf(panel, "Text23").isEmpty());
        const int length = textOf(panel, "Text23").toInt();
        if (streaming)
            QVERIFY2(length >= 12 && length <= 4 * 12, qPrintable(QString::number(length)));
        else
            QCOMPARE(length, 12);
    }

    void stringLengthTestEndsWhenFocusLeaves()
    {
        TestStation station;
        PortPair pair(station.folder(), 5);
        QVERIFY(pair.isReady());
        portt *panel = portt::showInMainWindow();
        // Focus changes only take effect in the active window, so the main window is made active
        // first.
        QApplication::setActiveWindow(MDIForm1::instance());
        box(panel, "Text1")->setText(QStringLiteral("5"));
        box(panel, "Text8")->setText(QStringLiteral("4"));
        click(panel, "Command5");
        QVERIFY(pair.send("ABCD"));
        QTRY_COMPARE(textOf(panel, "Text23"), QStringLiteral("4"));
        box(panel, "Text23")->setFocus();
        QTRY_VERIFY(box(panel, "Text23")->hasFocus());
        box(panel, "Text17")->setFocus();
        QTRY_VERIFY(box(panel, "Text17")->hasFocus());
        // Focus has left Text23 for Text17, which ends the test: these 8 characters must not
        // replace the 4.
        QVERIFY(pair.send("ABCDEFGH"));
        QTest::qWait(300);
        QCOMPARE(textOf(panel, "Text23"), QStringLiteral("4"));
    }

    // The finding: after "Check String Length" the panel stayed open behind the weighing screen holding
    // the indicator's port, and the live display stayed empty. The test's port is let go after its
    // reading, by UPDATE, and when the panel is left or closed; each alone frees it.
    void weighingScreenReadsTheIndicatorAfterTheStringLengthTest_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("its reading") << "reading";
        QTest::newRow("UPDATE") << "update";
        QTest::newRow("the panel left for the weighing screen") << "left";
        QTest::newRow("the panel closed") << "closed";
    }

    void weighingScreenReadsTheIndicatorAfterTheStringLengthTest()
    {
        QFETCH(QString, ending);
        TestStation station;
        logIn(QStringLiteral("ruvel"));
        PortPair indicator(station.folder(), 1);
        QVERIFY(indicator.isReady());
        const IndicatorSim::Cut cut = IndicatorSim::cutOf(IndicatorSim::Format::StxSign);
        // The start and length of the weight in the simulated frame are stored, so the weighing
        // screen can cut 12340 out of it. lenstr 0 sets no length.
        WB_SQL("update port set portno = 1, rth = 1, startstring = ?, endstring = ?, lenstr = 0 where ID = 1",
               cut.start, cut.length);
        const QByteArray frame = IndicatorSim::frame(IndicatorSim::Format::StxSign, 12340);

        QPointer<portt> panel = portt::showInMainWindow();
        auto *testPort = panel->findChild<SerialPortControl *>(QStringLiteral("MSComm1"));
        click(panel, "Command5");
        // The panel's own port MSComm1 holds the indicator's port while the test runs.
        QVERIFY(testPort->PortOpen());
        if (ending == QLatin1String("reading")) {
            QVERIFY(indicator.send(frame));
            // The length is the whole frame's size, since the frame has no blanks at its ends to
            // drop.
            QTRY_COMPARE(textOf(panel, "Text23"), QString::number(frame.size()));   // no blanks at its ends
            QVERIFY(!testPort->PortOpen());
        } else if (ending == QLatin1String("update")) {
            click(panel, "Command1");
            QCOMPARE(station.dialogs.lastText(), QStringLiteral("Port Setting Updated Successfully"));
            QVERIFY(!testPort->PortOpen());
        } else if (ending == QLatin1String("closed")) {
            // The "left" row does nothing here: showing the weighing screen below is what leaves
            // the panel.
            MDIForm1::closeScreen(panel);
        }

        weightment *weighing = weightment::showInMainWindow();
        if (ending != QLatin1String("closed"))
            QVERIFY(panel && panel->isVisible());   // still open behind
        // The weighing screen's port must have opened. If not, the failure prints its error.
        QVERIFY2(weighing->MSComm1->PortOpen(), qPrintable(weighing->MSComm1->error()));
        QVERIFY(indicator.send(frame));
        QTRY_COMPARE(weighing->Text14->text(), QStringLiteral("12340"));
    }

    void stringLengthTestThatCannotStart_data()
    {
        QTest::addColumn<QString>("portNo");
        QTest::addColumn<QString>("setting");
        QTest::newRow("no such port") << "15" << "9600,N,8,1";
        QTest::newRow("port not a number") << "COM5" << "9600,N,8,1";
        QTest::newRow("bad line settings") << "5" << "9600,X,8,1";
    }

    void stringLengthTestThatCannotStart()
    {
        QFETCH(QString, portNo);
        QFETCH(QString, setting);
        TestStation station;
        PortPair pair(station.folder(), 5);
        // COM15 points at a path that does not exist, so the "no such port" row cannot open it.
        QVERIFY(QFile::link(station.path(QStringLiteral("nothing")), station.path(QStringLiteral("ports/COM15"))));
        portt *panel = portt::showInMainWindow();
        box(panel, "Text1")->setText(portNo);
        box(panel, "Text9")->setText(setting);
        click(panel, "Command5");
        // Each row gives exactly one box, which says that the test did not start.
        QCOMPARE(station.dialogs.shown.size(), 1);
        QVERIFY(station.dialogs.lastText().startsWith(QLatin1String("The string length test did not start")));
        QVERIFY(pair.send("=+.(12345)kg;..=\r\n"));
        QTest::qWait(200);
        // A frame sent on port 5 leaves Text23 at the station's 13, so no port was left listening
        // after the failed start.
        QCOMPARE(textOf(panel, "Text23"), QStringLiteral("13"));
    }

    void createUserWithRights()
    {
        TestStation station;
        logIn(QStringLiteral("ruvel"));
        portt *panel = portt::showInMainWindow();
        box(panel, "Text16")->setText(QStringLiteral("mohan"));
        box(panel, "Text19")->setText(QStringLiteral("Pass-1"));
        // Check38 is the only right ticked, so only allowrpt is stored as 1 and the other rights
        // are 0.
        click(panel, "Check38");
        click(panel, "Command3");
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("NEW USER CREATED")});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Information);
        const SqlResult user = Sql::run(QStringLiteral("select * from use where uname='mohan'"));
        QCOMPARE(user.count(), 1);
        QCOMPARE(user.first("allowrpt").toInt(), 1);
        for (const char *right : {"allowdel", "allowunlock", "allowticketsett", "allowmst", "allowpwdchg", "allowpanel",
                                  "allowdisplaysett"})
            QCOMPARE(user.first(right).toInt(), 0);
        // A new user is not logged in: stat is 0.
        QCOMPARE(user.first("stat").toInt(), 0);
        const QString hash = user.first("upass").toString();
        QVERIFY(!hash.contains(QLatin1String("Pass-1")));
        // The plain password does not appear in the stored value, and PasswordHash::matchesLogin
        // accepts it for PASS-1, the upper-case form of the typed Pass-1.
        QVERIFY(PasswordHash::matchesLogin(hash, QStringLiteral("PASS-1")));
        // ruvel is logged in but never listed, so mohan alone is in the grid.
        QCOMPARE(gridNames(panel), QStringList{QStringLiteral("mohan")});
        // The boxes keep what was set for the next user.
        QVERIFY(tick(panel, "Check38")->isChecked());
        QCOMPARE(textOf(panel, "Text16"), QStringLiteral("mohan"));
    }

    void createRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("same name") << "mohan" << "USER ALREADY EXIST CHOOSE ANOTHER";
        // An existing name is refused in any case, and so is "Ruvel" against the administrator's
        // 'ruvel'.
        QTest::newRow("other case") << "MoHaN" << "USER ALREADY EXIST CHOOSE ANOTHER";
        QTest::newRow("administrator") << "Ruvel" << "USER ALREADY EXIST CHOOSE ANOTHER";
        QTest::newRow("empty name") << "" << "Enter a user name.";
    }

    void createRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        TestStation station;
        logIn(QStringLiteral("ruvel"));
        WB_SQL("insert into use (uname, upass) values ('mohan', 'x')");
        portt *panel = portt::showInMainWindow();
        box(panel, "Text16")->setText(name);
        box(panel, "Text19")->setText(QStringLiteral("Pass-1"));
        click(panel, "Command3");
        QCOMPARE(station.dialogs.texts(), QStringList{refusal});
        // Two rows remain, ruvel and mohan, and mohan's upass stays 'x': a refused name overwrites
        // nothing.
        QCOMPARE(stored("select count(*) from use").toInt(), 2);
        QCOMPARE(stored("select upass from use where uname='mohan'").toString(), QStringLiteral("x"));
    }

    void deleteUsersFromTheGrid()
    {
        TestStation station;
        logIn(QStringLiteral("ruvel"));
        WB_SQL("insert into use (uname) values ('anil')");
        WB_SQL("insert into use (uname) values ('bala')");
        portt *panel = portt::showInMainWindow();
        QCOMPARE(gridNames(panel), (QStringList{QStringLiteral("anil"), QStringLiteral("bala")}));
        // With no click in the grid, the first listed user is the one deleted.
        click(panel, "Command4");   // the first listed user, without a click in the grid
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("User Deleted")});
        QCOMPARE(gridNames(panel), QStringList{QStringLiteral("bala")});
        click(panel, "Command4");
        QCOMPARE(gridNames(panel), QStringList{});
        QCOMPARE(stored("select count(*) from use").toInt(), 1);
        station.dialogs.clear();
        click(panel, "Command4");
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Select a user to delete.")});
        // Only ruvel is left. The administrator is never listed, so the grid cannot delete that
        // account.
        QCOMPARE(stored("select uname from use").toString(), QStringLiteral("ruvel"));
    }
};

QTEST_MAIN(ControlPanelTest)
#include "tst_controlpanel.moc"
