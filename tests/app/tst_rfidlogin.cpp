/*
 * Tests the card-reader login screen rfidlogin, whose tag arrives as a frame on a serial port
 * through PortPair or is typed into Text1. In these tests, a name logs in only if it is in table
 * use without a password and also in rfiddata. A successful login writes a userlog row, frees the
 * port and opens the weighing screen. A read that comes before tick(screen) only gets a wait box
 * and keeps the tag. Escape asks for the panel password through the portt.password opener, which
 * one test replaces with a counter and cleanup resets.
 */
#include "db/Sql.h"
#include "domain/devices/SerialPortControl.h"
#include "platform/PasswordHash.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"
#include "screens/app/rfidlogin.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/PortPair.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
void addCardUser(const QString &tag, bool inTagList = true)
{
    // Only uname is inserted, so the user has no password. inTagList false makes a user that no
    // rfiddata row names.
    WB_SQL("insert into use (uname) values (?)", tag);
    if (inTagList)
        WB_SQL("insert into rfiddata (ID) values (?)", tag);
}

rfidlogin *openScreen()
{
    // Screens::get gives the screen, and showing it is what opens its port in these tests.
    rfidlogin *screen = Screens::get<rfidlogin>();
    screen->show();
    return screen;
}
}

class RfidLoginTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        deleteAllWindows();
        // Resets the portt.password opener that escapeAsksForTheControlPanelPassword replaces, so
        // the counter's lambda does not outlive its test.
        ScreenOpeners::replace(QStringLiteral("portt.password"), {});
    }

    void cardFrameLogsIn_data()
    {
        // reads are the chunks sent in order. Every chunk before the last must leave nobody logged
        // in and Text1 empty.
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QString>("tag");
        QTest::newRow("13-byte frame") << QList<QByteArray>{"TAG0000001\r\n\x03"} << "TAG0000001";
        // The expected TAG01 shows that the surrounding blanks are trimmed and that the trailing
        // XYZW is not part of the tag.
        QTest::newRow("blanks around a shorter tag") << QList<QByteArray>{" TAG01    XYZW"} << "TAG01";
        QTest::newRow("12 bytes wait for the 13th") << QList<QByteArray>{"TAG0000001\r\n", "\x03"} << "TAG0000001";
    }

    void cardFrameLogsIn()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QString, tag);
        TestStation station;
        bool portOpenAtLogin = true;
        addCardUser(QStringLiteral("TAG0000001"));
        addCardUser(QStringLiteral("TAG01"));
        WB_SQL("update port set rth = 8 where ID = 4");   // a receive event comes before the frame is whole
        PortPair reader(station.folder(), 4);   // port row 4 names COM4
        QVERIFY(reader.isReady());
        QPointer<rfidlogin> screen = openScreen();
        QVERIFY2(screen->MSComm1->PortOpen(), qPrintable(screen->MSComm1->error()));
        // The clock tick comes before any read. Without it the login is refused with a wait box,
        // as cardBeforeTheClockWaitsForLogin shows.
        tick(screen);
        // The reader is freed before the weighing screen comes, so that it can open the port itself.
        QObject::connect(MDIForm1::instance(), &MDIForm1::screenActivated, screen,
                         [&] { portOpenAtLogin = screen->MSComm1->PortOpen(); });

        // After each partial chunk, 300 ms pass with nobody logged in and nothing placed in Text1,
        // so a part-frame is never taken as a tag.
        for (qsizetype i = 0; i + 1 < reads.size(); ++i) {
            QVERIFY(reader.send(reads.at(i)));
            QTest::qWait(300);
            QVERIFY(loggedIn().isEmpty());
            QCOMPARE(screen->Text1->text(), QString());
        }
        QVERIFY(reader.send(reads.last()));
        // The read is handled through the event loop, so the check polls.
        QTRY_COMPARE(loggedIn(), QStringList{tag});
        QCOMPARE(Sql::run(QStringLiteral("select uname from userlog")).scalar().toString(), tag);
        QVERIFY(station.dialogs.shown.isEmpty());
        // The port was already closed when screenActivated fired for the weighing screen.
        QVERIFY(!portOpenAtLogin);
        QVERIFY(Screens::existing<weightment>());
        // The login screen may be deleted (null pointer) or merely hidden, and either passes.
        QVERIFY(!screen || !screen->isVisible());
    }

    void onlyCardUsersLogIn_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("administrator") << "ruvel";
        QTest::newRow("operator with a password") << "Operator";
        QTest::newRow("user without password, no such tag") << "NOTAG";
        QTest::newRow("tag without a user") << "TAG0000002";
        QTest::newRow("tag whose user has a password") << "TAG0000003";
    }

    void onlyCardUsersLogIn()
    {
        QFETCH(QString, pasted);
        TestStation station;
        WB_SQL("insert into use (uname, upass) values ('Operator', ?)", PasswordHash::makeLogin(QStringLiteral("x")));
        addCardUser(QStringLiteral("NOTAG"), false);
        WB_SQL("insert into rfiddata (ID) values ('TAG0000002')");
        WB_SQL("insert into use (uname, upass) values ('TAG0000003', ?)", PasswordHash::makeLogin(QStringLiteral("y")));
        WB_SQL("insert into rfiddata (ID) values ('TAG0000003')");
        rfidlogin *screen = openScreen();
        tick(screen);

        // Setting the text is handled at once: Text1 is cleared, and the later click finds nothing
        // to log in.
        screen->Text1->setText(pasted);
        QCOMPARE(screen->Text1->text(), QString());   // cleared for the next card
        screen->Command1->click();
        QVERIFY(loggedIn().isEmpty());
        QCOMPARE(logRows(), 0);
        QVERIFY(station.dialogs.shown.isEmpty());
        QVERIFY(!Screens::existing<weightment>());
        QVERIFY(screen->isVisible());
    }

    void readerRowOfNullsOpensCom1()
    {
        TestStation station;
        // With every value in reader row 4 null, the screen falls back to COM1, RThreshold 8, RTS
        // on and 9600,N,8,1, which the following lines check. PortPair is therefore paired with
        // port 1.
        WB_SQL("update port set portno = NULL, rth = NULL, rtse = NULL, Setting = NULL where ID = 4");
        addCardUser(QStringLiteral("TAG0000001"));
        PortPair reader(station.folder(), 1);
        QVERIFY(reader.isReady());
        rfidlogin *screen = openScreen();
        QCOMPARE(screen->MSComm1->CommPort(), 1);
        QCOMPARE(screen->MSComm1->RThreshold(), 8);
        QVERIFY(screen->MSComm1->RTSEnable());
        QCOMPARE(screen->MSComm1->Settings(), QStringLiteral("9600,N,8,1"));
        QVERIFY2(screen->MSComm1->PortOpen(), qPrintable(screen->MSComm1->error()));
        tick(screen);
        QVERIFY(reader.send("TAG0000001\r\n\x03"));
        QTRY_COMPARE(loggedIn(), QStringList{QStringLiteral("TAG0000001")});
    }

    void cardBeforeTheClockWaitsForLogin()
    {
        TestStation station;
        addCardUser(QStringLiteral("TAG0000001"));
        PortPair reader(station.folder(), 4);
        QVERIFY(reader.isReady());
        rfidlogin *screen = openScreen();
        // No tick has been done, so this read is refused.
        QVERIFY(reader.send("TAG0000001\r\n\x03"));
        QTRY_COMPARE(station.dialogs.texts(), QStringList{QStringLiteral("WAIT FOR TIME AND DATE TO DISPLAY")});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::None);
        QVERIFY(loggedIn().isEmpty());
        QCOMPARE(logRows(), 0);
        // The refused tag stays in Text1 and the port stays open for the next read.
        QCOMPARE(screen->Text1->text(), QStringLiteral("TAG0000001"));
        QVERIFY(screen->MSComm1->PortOpen());

        // The same card again finds the tag already there and changes nothing.
        QVERIFY(reader.send("TAG0000001\r\n\x03"));
        QTest::qWait(300);
        QCOMPARE(station.dialogs.shown.size(), 1);

        tick(screen);
        // After the tick, Command1 logs in with the tag kept in Text1.
        screen->Command1->click();
        QCOMPARE(loggedIn(), QStringList{QStringLiteral("TAG0000001")});
        QCOMPARE(logRows(), 1);
        QVERIFY(Screens::existing<weightment>());
    }

    void escapeAsksForTheControlPanelPassword_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("messages");
        // A correct password opens the panel. A different password and an empty OK each give one
        // box. Cancel gives none, and each row expects exactly one prompt.
        QTest::newRow("right password") << false << TestStation::adminPassword << true << QStringList{};
        QTest::newRow("other capitals") << false << "SECRET-1" << false << QStringList{"Wrong Password Try Later"};
        QTest::newRow("OK on an empty entry") << false << "" << false << QStringList{"Wrong Password Try Later"};
        QTest::newRow("cancel") << true << "" << false << QStringList{};
    }

    void escapeAsksForTheControlPanelPassword()
    {
        QFETCH(bool, cancelled);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        QFETCH(QStringList, messages);
        TestStation station;
        int opened = 0;
        // The opener is replaced so that a successful password shows up as a count instead of
        // opening portt.
        ScreenOpeners::replace(QStringLiteral("portt.password"), [&opened] { ++opened; });
        rfidlogin *screen = openScreen();
        // A nullopt answer stands for pressing Cancel on the prompt.
        station.dialogs.passwords.enqueue(cancelled ? std::nullopt : std::optional(typed));

        QTest::keyClick(screen->Text1, Qt::Key_Escape);
        QCOMPARE(station.dialogs.inputPrompts.size(), 1);
        QCOMPARE(opened, opens ? 1 : 0);
        QCOMPARE(station.dialogs.texts(), messages);
    }
};

QTEST_MAIN(RfidLoginTest)
#include "tst_rfidlogin.moc"
