#include "db/Database.h"
#include "db/ReadConnection.h"
#include "db/Sql.h"
#include "domain/app/DatabaseBackup.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/backup.h"
#include "screens/weighing/weightment.h"
#include "support/OrdinaryUser.h"
#include "support/OtherProgram.h"
#include "support/TestStation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
backup *openScreen() { return backup::showInMainWindow(); }

QString storedPath() { return Sql::run(QStringLiteral("select backuppath from bpath")).scalar().toString(); }

// The vehicles a database file holds, as another program reads them.
QString vehiclesIn(const QString &file) { return inAnotherProcess(file, QStringLiteral("select count(*) from veh")); }

// The files in a folder, without the write-ahead log's own beside the open database.
QStringList filesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.removeAll(QStringLiteral("weightment.xml-wal"));
    files.removeAll(QStringLiteral("weightment.xml-shm"));
    return files;
}
}

class BackupTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { delete MDIForm1::existing(); }

    void pathScreenStoresTheChosenName()
    {
        LoggedInStation station;
        backup *screen = openScreen();
        auto *path = screen->findChild<QLineEdit *>("Text1");
        QVERIFY(path->isReadOnly());
        QCOMPARE(path->text(), QString());

        // The name as the dialog gives it: no extension of the program's own.
        const QString chosen = station.path(QStringLiteral("weightment"));
        station.dialogs.fileNames << chosen;
        screen->findChild<QPushButton *>("Command1")->click();
        QCOMPARE(path->text(), chosen);
        screen->findChild<QPushButton *>("Command1")->click();   // cancelled: the name stays
        QCOMPARE(path->text(), chosen);
        screen->findChild<QPushButton *>("Command2")->click();
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Backup path updated")});
        QCOMPARE(storedPath(), chosen);

        WB_SQL("update bpath set backuppath='/elsewhere/copy.xml'");
        MDIForm1::instance()->showChild(new QWidget);
        openScreen();
        QCOMPARE(path->text(), QStringLiteral("/elsewhere/copy.xml"));
    }

    void backupCopiesToTheStoredNameAndReplacesIt()
    {
        LoggedInStation station;
        QVERIFY(QDir(station.folder()).mkpath(QStringLiteral("backups")));
        const QString target = station.path(QStringLiteral("backups/station copy.xml"));
        WB_SQL("update bpath set backuppath=?", target);
        // The connection is open again before the operator reads the message.
        bool openWhileShown = false;
        station.dialogs.whileShown = [&](const Dialogs::Box &) { openWhileShown = Database::isOpen(); };

        DatabaseBackup::takeAndReport();
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("backup Taken To '%1'").arg(target)});
        QVERIFY(openWhileShown);
        QCOMPARE(vehiclesIn(target), QStringLiteral("0"));
        QCOMPARE(inAnotherProcess(target, QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
        QCOMPARE(QFile::permissions(target) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());

        // The weighing screen's BACKUP button takes it again.
        WB_SQL("insert into veh (vehno, twt) values ('MH12AB1234', 7000)");
        weightment::showInMainWindow()->Command5->click();
        QCOMPARE(vehiclesIn(target), QStringLiteral("1"));
        QCOMPARE(QDir(station.path(QStringLiteral("backups"))).entryList(QDir::Files), QStringList{"station copy.xml"});
    }

    void damagedDatabaseIsNotCopiedOverTheLastBackup()
    {
        TestStation station;
        const QString target = station.path(QStringLiteral("copy.xml"));
        WB_SQL("update bpath set backuppath=?", target);
        QFile last(target);
        QVERIFY(last.open(QIODevice::WriteOnly));
        last.write("the last good backup");
        last.close();
        const QString file = station.path(QStringLiteral("weightment.xml"));
        Database::close();
        QVERIFY(damageInTheMiddle(file));
        const Result<void> reopened = Database::open(file);
        QVERIFY2(reopened.ok(), qPrintable(reopened.error()));
        const QByteArray damaged = fileContents(file);

        QVERIFY(!DatabaseBackup::takeAndReport());
        QCOMPARE(station.dialogs.shown.size(), 1);
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        QVERIFY2(station.dialogs.lastText().startsWith(
                     QStringLiteral("Backup not taken to '%1': the station's database is damaged").arg(target)),
                 qPrintable(station.dialogs.lastText()));
        QCOMPARE(fileContents(target), QByteArray("the last good backup"));
        QCOMPARE(fileContents(file), damaged);
        QVERIFY(Database::isOpen());
        QCOMPARE(filesIn(station.folder()), (QStringList{"copy.xml", "weightment.xml"}));
    }

    // The copy is taken through the station's own connection, while a report reads: no other handle
    // on the file, whose closing would drop the station's lock. Without the lock, another program's
    // close would take itself for the file's last user and remove the log under the station, and
    // the saves after it would go where no other program sees them.
    void backupDuringAReadKeepsTheStationsLock()
    {
        LoggedInStation station;
        const QString file = station.path(QStringLiteral("weightment.xml"));
        const QString target = station.path(QStringLiteral("copy.xml"));
        WB_SQL("update bpath set backuppath=?", target);
        Sql::ReadConnection report;
        QVERIFY(report.begin().ok());
        QVERIFY(report.run(QStringLiteral("select count(*) from weight"), {}, [](RawRow) {}).ok);
        WB_SQL("insert into veh (vehno, twt) values ('MH12AB1234', 7000)");

        QVERIFY(DatabaseBackup::takeAndReport());
        QCOMPARE(vehiclesIn(target), QStringLiteral("1"));
        report.end();
        QVERIFY(holdsLockOn(file));
        QCOMPARE(vehiclesIn(file), QStringLiteral("1"));
        QVERIFY(QFileInfo::exists(file + QStringLiteral("-wal")));
        WB_SQL("insert into veh (vehno, twt) values ('MH12AB5678', 7000)");
        QCOMPARE(vehiclesIn(file), QStringLiteral("2"));
    }

    void failedCopyIsReportedAndTheStationGoesOn_data()
    {
        QTest::addColumn<QString>("target");   // relative to the station folder; empty: none stored
        QTest::newRow("no name stored") << "";
        QTest::newRow("missing folder") << "missing/copy.xml";
        QTest::newRow("folder is a file") << "weightment.xml/copy.xml";
    }

    void failedCopyIsReportedAndTheStationGoesOn()
    {
        QFETCH(QString, target);
        LoggedInStation station;
        const QString path = target.isEmpty() ? QString() : station.path(target);
        WB_SQL("update bpath set backuppath=?", target.isEmpty() ? QVariant() : QVariant(path));
        QVERIFY(!DatabaseBackup::takeAndReport());
        QCOMPARE(station.dialogs.shown.size(), 1);
        QVERIFY2(station.dialogs.lastText().startsWith(QStringLiteral("Backup not taken to '%1'").arg(path)),
                 qPrintable(station.dialogs.lastText()));
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        QVERIFY(Database::isOpen());
        QVERIFY(Sql::run(QStringLiteral("select count(*) from weight")).ok);
        QCOMPARE(filesIn(station.folder()), QStringList{"weightment.xml"});
    }

    // A folder that became read-only: the copy is refused, or taken, and the connection is never closed
    // (a temporary table lives only as long as the connection).
    void unwritableFolderLeavesTheStationWorking_data()
    {
        QTest::addColumn<QString>("target");   // relative to the station folder
        QTest::addColumn<QString>("readOnly");   // the folder made read-only, likewise
        QTest::addColumn<bool>("taken");
        QTest::newRow("copy into the read-only program folder") << "copy.xml" << "." << false;
        QTest::newRow("read-only backup folder") << "backups/copy.xml" << "backups" << false;
        QTest::newRow("read-only program folder, backup folder writable") << "backups/copy.xml" << "." << true;
    }

    void unwritableFolderLeavesTheStationWorking()
    {
        QFETCH(QString, target);
        QFETCH(QString, readOnly);
        QFETCH(bool, taken);
        LoggedInStation station;
        QVERIFY(QDir(station.folder()).mkpath(QStringLiteral("backups")));
        const QString path = station.path(target);
        WB_SQL("update bpath set backuppath=?", path);
        WB_SQL("create temp table connection_kept (x)");
        OrdinaryUser user(station.folder());
        QVERIFY(QFile::setPermissions(station.path(readOnly), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        QCOMPARE(DatabaseBackup::takeAndReport(), taken);
        QCOMPARE(station.dialogs.shown.size(), 1);
        const QString expected = taken ? QStringLiteral("backup Taken To '%1'").arg(path)
                                       : QStringLiteral("Backup not taken to '%1': ").arg(path);
        QVERIFY2(station.dialogs.lastText().startsWith(expected), qPrintable(station.dialogs.lastText()));
        QVERIFY(Database::isOpen());
        QVERIFY(Sql::run(QStringLiteral("select count(*) from weight")).ok);
        QVERIFY(Sql::run(QStringLiteral("select count(*) from temp.connection_kept")).ok);
        if (taken)
            QCOMPARE(vehiclesIn(path), QStringLiteral("0"));
        else
            QVERIFY(!QFileInfo::exists(path));
        if (readOnly != QLatin1String("."))   // the program folder writable: the station saves on
            WB_SQL("insert into weight (ID, wb, cust_name, veh_no) values (1, '1', 'PARTY', 'MH12AB1')");
    }
};

QTEST_MAIN(BackupTest)
#include "tst_backup.moc"
