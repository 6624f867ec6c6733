#include "app/MDIForm1.h"
#include "app/Screens.h"
#include "app/db/Sql.h"
#include "app/portt.h"
#include "support/PortPair.h"
#include "support/TestStation.h"
#include "weighing/weightment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {
template <typename T>
T *control(QWidget *screen, const QString &name)
{
    T *c = screen->findChild<T *>(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return c;
}

QLineEdit *box(QWidget *s, const QString &name) { return control<QLineEdit>(s, name); }
QCheckBox *tick(QWidget *s, const QString &name) { return control<QCheckBox>(s, name); }
QString textOf(QWidget *s, const QString &name) { return box(s, name)->text(); }

QVariant stored(const QString &statement, const QVariantList &params = {})
{
    return Sql::run(statement, params).scalar();
}

void logIn(const QString &user)
{
    Sql::run(QStringLiteral("update use set stat=0"));
    if (user.isEmpty())
        return;
    if (Stored::whole(stored(QStringLiteral("select count(*) from use where uname=? collate binary"), {user})) == 0)
        Sql::run(QStringLiteral("insert into use (uname, stat) values (?, 1)"), {user});
    Sql::run(QStringLiteral("update use set stat=1 where uname=? collate binary"), {user});
}

// Another child window takes the front, then the panel is brought back: a fresh activation.
void switchAwayAndBack()
{
    auto *other = new QWidget;
    other->setObjectName(QStringLiteral("other"));
    MDIForm1::instance()->showChild(other);
    portt::showInMainWindow();
}

void press(QWidget *w, Qt::Key key)
{
    w->setFocus();
    QTest::keyClick(w, key);
}
}

class ControlPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { delete MDIForm1::existing(); }

    void loadShowsEveryGroup()
    {
        TestStation station;
        logIn(QStringLiteral("ruvel"));
        WB_SQL("update port set portno=3, rth=16, rtse=0, Setting='4800,E,7,1', startstring=5, endstring=6, "
               "lenstr=18 where ID=1");
        WB_SQL("update smsset set sms=1, smsport=7, apisms=0, apismsuid='smsuser', apismspwd='smspass', "
               "apismssid='WBSTN'");
        WB_SQL("update usbset set usbcam=1");
        WB_SQL("update multiwe set multiweigh=1");
        WB_SQL("update other set gwkey=70, twkey=84, unlock=85, company=?, addr='Main Road', ton=0, kggm=1, "
               "revstring=0, nodecimal=2, p1=1, p2=0, transport=1, royalty=1, camimg=1, rfid=1, adfield2=1, "
               "actemail=1, email='office@example.com', subject='Slip', usecredit=1, axle=1, autotare=1, "
               "ipcam=0, ipcamadd='10.0.0.9', ipcampas='cam1', estart=2, eend=7 where ID=1",
               QStringLiteral("O'Brien Weighbridge"));
        WB_SQL("update fld set fieldname='TRUCK NO.' where ID=5");
        WB_SQL("update fld set fieldname='DRIVER' where ID=12");

        portt *panel = portt::showInMainWindow();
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
        // Hidden settings are loaded, and the secrets are masked
        QCOMPARE(textOf(panel, "Text10"), QStringLiteral("smsuser"));
        QCOMPARE(textOf(panel, "Text7"), QStringLiteral("smspass"));
        QCOMPARE(textOf(panel, "Text6"), QStringLiteral("WBSTN"));
        QCOMPARE(textOf(panel, "Text63"), QStringLiteral("10.0.0.9"));
        QCOMPARE(textOf(panel, "Text61"), QStringLiteral("cam1"));
        for (const char *secret : {"Text7", "Text61", "Text66", "Text19"})
            QCOMPARE(box(panel, secret)->echoMode(), QLineEdit::Password);
        QVERIFY(box(panel, "Text10")->isHidden());
        QVERIFY(tick(panel, "Check34")->isHidden());
        QVERIFY(box(panel, "Text63")->isReadOnly());   // camera 1 off
    }

    void administratorViewOnlyForRuvel_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("administrator");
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
        WB_SQL("insert into use (uname, stat) values ('RUVEL ', 0)");
        logIn(user);
        portt *panel = portt::showInMainWindow();

        QCOMPARE(!control<QGroupBox>(panel, "Frame2")->isHidden(), administrator);
        auto *grid = control<QTableWidget>(panel, "MSHFlexGrid1");
        QCOMPARE(!grid->isHidden(), administrator);
        for (const char *keyBox : {"Text14", "Text60", "Text15", "Label17", "Label19", "Label23"})
            QCOMPARE(!panel->findChild<QWidget *>(keyBox)->isHidden(), administrator);
        for (const char *portBox : {"Text1", "Text8", "Text9"})
            QCOMPARE(box(panel, portBox)->isReadOnly(), !administrator);
        QVERIFY(!box(panel, "Text13")->isReadOnly());

        // The combo box is locked outside the administrator's view.
        auto *rts = control<QComboBox>(panel, "Combo4");
        rts->setFocus();
        QTest::keyClick(rts, Qt::Key_Down);
        QCOMPARE(rts->currentText(), administrator ? QStringLiteral("False") : QStringLiteral("True"));

        // The administrator's account is never listed, in any case.
        QStringList listed;
        for (int row = 0; row < grid->rowCount(); ++row)
            listed << grid->item(row, 0)->text();
        QVERIFY(listed.contains(QStringLiteral("mohan")));
        QVERIFY(listed.contains(QStringLiteral("RUVEL ")));
        QVERIFY(!listed.contains(QStringLiteral("ruvel"), Qt::CaseInsensitive));
    }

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
        control<QRadioButton>(panel, "Option2")->click();   // left over from before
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
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Screens::existing<weightment>());

        box(panel, "Text17")->setText(QStringLiteral("edited"));
        tick(panel, "Check1")->click();
        switchAwayAndBack();
        QCOMPARE(textOf(panel, "Text17"), QStringLiteral("Weighbridge Demo"));
        QVERIFY(!tick(panel, "Check1")->isChecked());

        // Closing the panel does not bring the weighing screen back.
        MDIForm1::instance()->windowOf(panel)->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Screens::existing<weightment>());
    }

    void comPortsAreListedAfresh()
    {
        TestStation station;
        PortPair one(station.folder(), 1);
        PortPair three(station.folder(), 3);
        QVERIFY(one.isReady() && three.isReady());
        // Every other number points at nothing, whatever serial ports this machine has.
        for (int n = 1; n <= 16; ++n) {
            if (n != 1 && n != 3)
                QVERIFY(QFile::link(station.path(QStringLiteral("nothing")), station.path(QStringLiteral("ports/COM%1").arg(n))));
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
        QCOMPARE(items(), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    }
};

QTEST_MAIN(ControlPanelTest)
#include "tst_controlpanel.moc"
