#include "db/Database.h"
#include "db/Sql.h"
#include "platform/AppPaths.h"
#include "platform/SingleInstance.h"
#include "screens/app/Startup.h"
#include "support/TestStation.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        if (QWidget *w = Startup::shownLogin())
            delete w;
    }

    void missingDatabaseIsReportedAndNotCreated()
    {
        TestStation station(false);
        QFile::remove(station.path(QStringLiteral("weightment.xml")));
        QCOMPARE(Startup::Main(), Startup::Outcome::Ended);
        QCOMPARE(station.dialogs.shown.size(), 1);
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        QVERIFY(station.dialogs.lastText().contains(QLatin1String("weightment.xml")));
        QVERIFY(!QFileInfo::exists(station.path(QStringLiteral("weightment.xml"))));
        QVERIFY(Startup::shownLogin() == nullptr);
    }

    void unreadableFileIsReported()
    {
        TestStation station(false);
        QFile f(station.path(QStringLiteral("weightment.xml")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));   // not a database
        f.close();
        QCOMPARE(Startup::Main(), Startup::Outcome::Ended);
        QCOMPARE(station.dialogs.shown.size(), 1);
    }

    void rfidSettingPicksLoginScreen_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("screen");
        QTest::newRow("rfid off") << "update other set rfid = 0" << "login";
        QTest::newRow("rfid on") << "update other set rfid = 1 where ID = 1" << "rfidlogin";
        QTest::newRow("rfid Null") << "update other set rfid = NULL" << "login";
        QTest::newRow("only row 2 on") << "update other set rfid = 1 where ID = 2" << "login";
        QTest::newRow("no settings row") << "delete from other" << "login";
    }

    void rfidSettingPicksLoginScreen()
    {
        QFETCH(QString, change);
        QFETCH(QString, screen);
        TestStation station;
        WB_SQL(change);
        QCOMPARE(Startup::Main(), Startup::Outcome::Running);
        QVERIFY(Startup::shownLogin());
        QCOMPARE(Startup::shownLogin()->objectName(), screen);
        QVERIFY(Startup::shownLogin()->isVisible());
        QVERIFY(station.dialogs.shown.isEmpty());
    }

    void secondInstanceIsRefused()
    {
        TestStation station(false);
        SingleInstance first(AppPaths::inProgramFolder(QStringLiteral(".weighbridge.lock")));
        QVERIFY(first.isFirst());
        QCOMPARE(Startup::Main(), Startup::Outcome::Ended);
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Application is already running")});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        QCOMPARE(station.dialogs.shown.first().title, Dialogs::applicationTitle());
        QVERIFY(Startup::shownLogin() == nullptr);
    }

    void runningProgramHoldsTheInstance()
    {
        // The real program, copied into the station folder, so that its folder is that one.
        TestStation station(false);
        const QString program = station.path(QStringLiteral("weighbridge"));
        QVERIFY(QFile::copy(QStringLiteral(WB_PROGRAM_BINARY), program));
        QProcess running;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        running.setProcessEnvironment(env);
        running.start(program, {});
        QVERIFY(running.waitForStarted());
        const QString lock = station.path(QStringLiteral(".weighbridge.lock"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(lock), 20000);
        QVERIFY(!SingleInstance(lock).isFirst());
        QCOMPARE(running.state(), QProcess::Running);   // the first instance goes on
        running.kill();
        running.waitForFinished();
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
