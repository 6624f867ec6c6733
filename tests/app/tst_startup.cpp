#include "db/Database.h"
#include "db/Sql.h"
#include "domain/bills/TextBill.h"
#include "platform/AppPaths.h"
#include "platform/SingleInstance.h"
#include "platform/TemporaryFiles.h"
#include "platform/Workbook.h"
#include "screens/app/Startup.h"
#include "support/OrdinaryUser.h"
#include "support/OtherProgram.h"
#include "support/SmallDisk.h"
#include "support/TestStation.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        QFAIL("cannot write the file");
}

// The temporary files that `write` leaves in the folder when the program is killed in the middle of
// it: it is run again and again in a child process until one is killed while its file is there.
QStringList cutOff(const QString &folder, const std::function<void()> &write)
{
    const QDir dir(folder);
    const auto temporary = [&dir] {
        QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
        names.removeIf([](const QString &name) { return !TemporaryFiles::isTemporaryName(name); });
        return names;
    };
    const QStringList before = temporary();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t child = fork();
        if (child == 0) {
            for (;;)
                write();
        }
        QElapsedTimer waited;
        waited.start();
        while (temporary() == before && waited.elapsed() < 5000) {
            if (waitpid(child, nullptr, WNOHANG) == child)
                return {};   // it ended on its own
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        QStringList left = temporary();
        left.removeIf([&before](const QString &name) { return before.contains(name); });
        if (!left.isEmpty())
            return left;
    }
    return {};
}

// The lock file as a station killed at work leaves it: made, and held by a process that is gone.
bool leaveLockAsAfterAKill(const QString &lockFile)
{
    const pid_t child = fork();
    if (child == 0) {
        const SingleInstance held(lockFile);
        ::raise(SIGKILL);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && QFileInfo::exists(lockFile);
}

// The database file, its log and its index, those that are there, by their endings ("", "-wal", "-shm").
QMap<QString, QByteArray> databaseFiles(const QString &path)
{
    QMap<QString, QByteArray> files;
    for (const QString &ending : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFileInfo::exists(path + ending))
            files.insert(ending, fileContents(path + ending));
    return files;
}

// Statements on a database file of the test's own, beside the station's connection.
void runOnFile(const QString &path, std::initializer_list<const char *> statements)
{
    OtherProgram fixture(QStringLiteral("fixture"), path);
    for (const char *statement : statements)
        fixture.run(QString::fromLatin1(statement));
}
}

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

    void fileThatIsNotTheStationsDatabaseIsRefusedAndLeftAsItIs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("words");   // what the box says is wrong
        QTest::newRow("empty") << "empty" << QStringList{"is empty"};
        QTest::newRow("not a database") << "text" << QStringList{"cannot be read as the station's database"};
        QTest::newRow("damaged first page") << "damaged" << QStringList{"cannot be read as the station's database"};
        // The tables read well; SQLite's quick check finds the damage.
        QTest::newRow("damaged in the middle") << "damaged middle"
                                               << QStringList{"is damaged: SQLite's check of it found: ",
                                                              "The last backup copy of the database can be restored"};
        // Not moved to the write-ahead log, which would write its header, before the check.
        QTest::newRow("damaged in the middle, on a rollback journal")
            << "damaged middle, rollback" << QStringList{"is damaged: SQLite's check of it found: "};
        QTest::newRow("another program's database")
            << "other" << QStringList{"is not the weighbridge station's database"};
        QTest::newRow("a table missing") << "incomplete" << QStringList{"missing from it: bpath."};
        QTest::newRow("read-only file") << "read-only" << QStringList{"is read-only"};
        QTest::newRow("read-only folder")
            << "read-only folder" << QStringList{"may not make files in the folder of its database file"};
        QTest::newRow("unreadable file") << "unreadable" << QStringList{"not allowed to read"};
        QTest::newRow("a folder") << "folder" << QStringList{"not allowed to read", "is a directory"};
    }

    void fileThatIsNotTheStationsDatabaseIsRefusedAndLeftAsItIs()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, words);
        TestStation station(false);
        OrdinaryUser user(station.folder());
        const QString path = station.path(QStringLiteral("weightment.xml"));
        if (file == QLatin1String("empty")) {
            QVERIFY(QFile::resize(path, 0));
        } else if (file == QLatin1String("text")) {
            QVERIFY(QFile::remove(path));
            write(path, QByteArray(4096, 'x'));
        } else if (file == QLatin1String("damaged")) {
            QByteArray bytes = fileContents(path);
            bytes.replace(0, 100, QByteArray(100, '\xff'));
            write(path, bytes);
        } else if (file.startsWith(QLatin1String("damaged middle"))) {
            if (file.endsWith(QLatin1String("rollback")))
                runOnFile(path, {"pragma journal_mode = delete"});
            QVERIFY(damageInTheMiddle(path));
        } else if (file == QLatin1String("other")) {
            QVERIFY(QFile::remove(path));
            runOnFile(path,
                      {"create table invoices (number integer primary key, amount real)",
                       "insert into invoices values (1, 12.5)"});
        } else if (file == QLatin1String("incomplete")) {
            runOnFile(path, {"drop table bpath"});
        } else if (file == QLatin1String("read-only")) {
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        } else if (file == QLatin1String("read-only folder")) {
            QVERIFY(QFile::setPermissions(station.folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else if (file == QLatin1String("unreadable")) {
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        } else if (file == QLatin1String("folder")) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        }
        const QByteArray before = QFileInfo(path).isReadable() ? fileContents(path) : QByteArray();
        const QDateTime changed = QFileInfo(path).lastModified();
        bool busyCursorOverBox = false;
        station.dialogs.whileShown = [&](const Dialogs::Box &) { busyCursorOverBox = QApplication::overrideCursor(); };

        QCOMPARE(Startup::Main(), Startup::Outcome::Ended);
        QCOMPARE(station.dialogs.shown.size(), 1);
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        QVERIFY(!busyCursorOverBox);
        QVERIFY2(station.dialogs.lastText().contains(QStringLiteral("'%1'").arg(path)),
                 qPrintable(station.dialogs.lastText()));
        for (const QString &word : words)
            QVERIFY2(station.dialogs.lastText().contains(word), qPrintable(station.dialogs.lastText()));
        QVERIFY(Startup::shownLogin() == nullptr);
        QVERIFY(!Database::isOpen());
        if (QFileInfo(path).isReadable())
            QCOMPARE(fileContents(path), before);
        QCOMPARE(QFileInfo(path).lastModified(), changed);
        // No journal and no lock file were left beside it.
        QCOMPARE(QDir(station.folder()).entryList(QDir::Files | QDir::Hidden),
                 file == QLatin1String("folder") ? QStringList() : QStringList{"weightment.xml"});
    }

    // Another program's lock is no damage: a site manager must not replace a good database for it.
    void databaseHeldByAnotherProgramIsReportedAsInUse()
    {
        TestStation station(false);
        const QString path = station.path(QStringLiteral("weightment.xml"));
        const QByteArray before = fileContents(path);
        {
            OtherProgram holding(QStringLiteral("other program"), path);
            // On the write-ahead log only a connection that locks the file whole keeps readers out.
            holding.run(QStringLiteral("pragma locking_mode = exclusive"));
            holding.run(QStringLiteral("begin exclusive"));
            QCOMPARE(Startup::Main(), Startup::Outcome::Ended);
            holding.run(QStringLiteral("rollback"));
        }
        QCOMPARE(station.dialogs.shown.size(), 1);
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        const QString text = station.dialogs.lastText();
        QVERIFY2(text.startsWith(QStringLiteral("The database file '%1' is in use by another program").arg(path)),
                 qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("damaged")), qPrintable(text));
        QVERIFY(Startup::shownLogin() == nullptr);
        QVERIFY(!Database::isOpen());
        QCOMPARE(fileContents(path), before);
    }

    // What the station's own writes leave when they are cut off goes at the next start, in its own
    // folders only; an operator's files stay, whatever they are called.
    void leftoversOfInterruptedWritesAreRemovedAtStart()
    {
        TestStation station(false);
        const QDir folder(station.folder());
        QVERIFY(folder.mkpath(QStringLiteral("reports")));
        QVERIFY(folder.mkpath(QStringLiteral("notes")));
        const QString sap = station.path(QStringLiteral("sap.xls"));
        Workbook book;
        book.setCell(1, 1, QStringLiteral("SLIP"));
        QVERIFY(book.saveAs(sap).ok());
        // The report's copy of the template under the name its writer gives it.
        QTemporaryFile reportCopy(TemporaryFiles::besideTemplate(station.path(QStringLiteral("reports/report"))));
        QVERIFY(reportCopy.open());
        QFile sapFile(sap);
        QVERIFY(sapFile.open(QIODevice::ReadOnly));
        reportCopy.write(sapFile.readAll());
        reportCopy.close();
        reportCopy.setAutoRemove(false);
        const QList<QVariantList> rows{{QStringLiteral("row"), 1}};
        const auto inReports = [](QStringList names) {
            return names.replaceInStrings(QRegularExpression("^"), "reports/");
        };

        // A writer killed just as it moves on to its next file may leave two: each leaves at least one.
        const QList<QStringList> leftBehind{
            cutOff(station.folder(), [] { static_cast<void>(TextBill::write({})); }),
            cutOff(station.folder(), [&book, &sap] { static_cast<void>(book.saveAs(sap)); }),
            cutOff(station.folder(), [&sap, &rows] { static_cast<void>(Workbook::replaceRows(sap, 2, 1, rows)); }),
            inReports(cutOff(station.path(QStringLiteral("reports")), [&reportCopy, &rows] {
                static_cast<void>(Workbook::replaceRows(reportCopy.fileName(), 2, 1, rows));
            }))};
        QStringList removed = inReports({QFileInfo(reportCopy.fileName()).fileName()});
        for (const QStringList &left : leftBehind) {
            QVERIFY(!left.isEmpty());
            removed += left;
        }
        const QStringList kept{"billing.doc.backup",
                               "billing.doc.old123",
                               ".sap.xls.backup",
                               "reports/.report-march1.xlsx",
                               "reports/report 01.xlsx",
                               ".billing.doc.weighbridge-temporary-AbCdEfG",
                               ".billing.doc.weighbridge-temporary-Ab-dEf",
                               "billing.doc.weighbridge-temporary-AbCdEf",
                               "notes/.sap.xls.weighbridge-temporary-AbCdEf"};
        QVERIFY(folder.mkpath(QStringLiteral(".sap.xls.weighbridge-temporary-Folder")));   // a folder: kept
        for (const QString &name : kept)
            write(station.path(name), "left");

        QCOMPARE(Startup::Main(), Startup::Outcome::Running);
        for (const QString &name : removed)
            QVERIFY2(!QFileInfo::exists(station.path(name)), qPrintable(name));
        for (const QString &name : kept + QStringList{"sap.xls"})
            QVERIFY2(QFileInfo::exists(station.path(name)), qPrintable(name));
        QVERIFY(QFileInfo(station.path(QStringLiteral(".sap.xls.weighbridge-temporary-Folder"))).isDir());
        QVERIFY(station.dialogs.shown.isEmpty());
    }

    void connectionKeepsEverySaveThroughAPowerCut_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::newRow("delivered on the write-ahead log") << "wal";
        QTest::newRow("a file made on a rollback journal") << "delete";
    }

    // The write-ahead log with EXTRA: the log reaches the disk at every commit. A file made before
    // is moved to the log once it has passed the check.
    void connectionKeepsEverySaveThroughAPowerCut()
    {
        QFETCH(QString, journal);
        TestStation station(false);
        const QByteArray setJournal = "pragma journal_mode = " + journal.toLatin1();
        runOnFile(station.path(QStringLiteral("weightment.xml")), {setJournal.constData()});
        QCOMPARE(Startup::Main(), Startup::Outcome::Running);
        QCOMPARE(Sql::run(QStringLiteral("pragma journal_mode")).scalar().toString(), QStringLiteral("wal"));
        QCOMPARE(Sql::run(QStringLiteral("pragma synchronous")).scalar().toInt(), 3);
    }

    // On the write-ahead log SQLite keeps a lock on the file while it is open. The start check must
    // not drop it (closing any other handle on the file would): a second start, refused, would then
    // take itself for the file's last user and remove the log under the running station.
    void theStartCheckKeepsTheLockOnTheFile()
    {
        TestStation station(false);
        QCOMPARE(Startup::Main(), Startup::Outcome::Running);
        QVERIFY(holdsLockOn(station.path(QStringLiteral("weightment.xml"))));
    }

    // A station that stopped left saves in the log; a check that finds the file damaged, or any other
    // refusal, closes without folding them into it: the file and its log are as they were found.
    void refusedFileKeepsItsLogAsItWasFound_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("damaged in the middle") << "damaged";
        QTest::newRow("a table missing") << "incomplete";
    }

    void refusedFileKeepsItsLogAsItWasFound()
    {
        QFETCH(QString, refusal);
        TestStation station(false);
        const QString path = station.path(QStringLiteral("weightment.xml"));
        if (refusal == QLatin1String("damaged"))
            QVERIFY(damageInTheMiddle(path));
        else
            runOnFile(path, {"drop table bpath"});
        QVERIFY(leaveLogAsAfterACrash(path));
        const QByteArray file = fileContents(path);
        const QByteArray log = fileContents(path + QStringLiteral("-wal"));

        QCOMPARE(Startup::Main(), Startup::Outcome::Ended);
        QVERIFY(!Database::isOpen());
        QVERIFY2(station.dialogs.lastText().contains(refusal == QLatin1String("damaged") ? "is damaged" : "missing"),
                 qPrintable(station.dialogs.lastText()));
        QCOMPARE(fileContents(path), file);
        QCOMPARE(fileContents(path + QStringLiteral("-wal")), log);
    }

    // The log and its index, left by a station run by another user: named, with the reason, and never
    // called damage.
    void companionFileThatCannotBeWrittenIsNamed_data()
    {
        QTest::addColumn<QString>("companion");
        QTest::newRow("the log") << "-wal";
        QTest::newRow("its index") << "-shm";
    }

    void companionFileThatCannotBeWrittenIsNamed()
    {
        QFETCH(QString, companion);
        TestStation station(false);
        const QString path = station.path(QStringLiteral("weightment.xml"));
        QVERIFY(leaveLogAsAfterACrash(path));
        const QString left = path + companion;
        // Root's, as another user's station leaves it; a test not run by root makes it read-only.
        if (::geteuid() != 0)
            QVERIFY(QFile::setPermissions(left, QFileDevice::ReadOwner));
        OrdinaryUser user(station.folder(), {left});
        const QByteArray file = fileContents(path);
        const QByteArray log = fileContents(path + QStringLiteral("-wal"));

        QCOMPARE(Startup::Main(), Startup::Outcome::Ended);
        const QString text = station.dialogs.lastText();
        QVERIFY2(text.startsWith(QStringLiteral("The station may not write the file '%1'").arg(left)),
                 qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("Permission denied")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("damaged")), qPrintable(text));
        QVERIFY(!Database::isOpen());
        QCOMPARE(fileContents(path), file);
        QCOMPARE(fileContents(path + QStringLiteral("-wal")), log);
    }

    // A disk that is full or read-only is no damage, no matter of a file's permissions and no other
    // station: the start names the disk, however a station killed at work left the folder, and
    // leaves the file, its log and its index as they are, for the same start to succeed with every
    // save in the log once the disk is mended.
    void badDiskIsNamedAndTheFilesLeftAsTheyAre_data()
    {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("left");   // by a station killed at work: "log" (and its index), "lock"
        // "full", "a page left", "no file" (no file entry left), "read-only"; "sound" with another
        // station running on it
        QTest::addColumn<QString>("disk");
        // The first follows "… (the disk mounted at '<folder>', ".
        QTest::addColumn<QStringList>("words");
        const QString full = "tmpfs, with 0 bytes free): no slip could be saved on it (No space left on device). ";
        const QString freeSpace = "Free space on that disk, or have the disk seen to; the station then works on the "
                                  "same file.";
        const QStringList readOnly{
            "tmpfs, read-only): the station could not make its lock file '", "' there (Read-only file system). ",
            "Have the disk seen to: the system makes a disk read-only when it finds it failing."};
        QTest::newRow("full") << "wal" << "" << "full" << QStringList{full, freeSpace};
        QTest::newRow("full, with the log and index") << "wal" << "log" << "full" << QStringList{full, freeSpace};
        QTest::newRow("full, with the log, index and lock file")
            << "wal" << "log lock" << "full" << QStringList{full, freeSpace};
        QTest::newRow("no file can be made")
            << "wal" << "" << "no file"
            << QStringList{" free, and no room for another file): the station could not make its lock file '",
                           "' there (No space left on device). "};
        // The open gets as far as SQLite, whose index of the log gets no room.
        QTest::newRow("no room for the log's index")
            << "wal" << "" << "a page left"
            << QStringList{"tmpfs, with 0 bytes free): No space left on device (disk I/O error). "};
        // Read without writing; moving it to the log, after the check, gets no room for its journal.
        QTest::newRow("no room for a rollback journal")
            << "delete" << "" << "a page left" << QStringList{"tmpfs, with 4.0 kB free): database or disk is full. "};
        QTest::newRow("read-only") << "wal" << "" << "read-only" << readOnly;
        QTest::newRow("read-only, with the log and index") << "wal" << "log" << "read-only" << readOnly;
        QTest::newRow("read-only, with the log, index and lock file") << "wal" << "log lock" << "read-only" << readOnly;
        QTest::newRow("another station running")
            << "wal" << "log" << "sound" << QStringList{"Application is already running"};
    }

    void badDiskIsNamedAndTheFilesLeftAsTheyAre()
    {
        QFETCH(QString, journal);
        QFETCH(QString, left);
        QFETCH(QString, disk);
        QFETCH(QStringList, words);
        TestStation station(false);
        const QString path = station.path(QStringLiteral("weightment.xml"));
        const QString lock = station.path(QStringLiteral(".weighbridge.lock"));
        const QByteArray setJournal = "pragma journal_mode = " + journal.toLatin1();
        runOnFile(path, {setJournal.constData()});
        if (left.contains(QLatin1String("log")))
            QVERIFY(leaveLogAsAfterACrash(path));
        if (left.contains(QLatin1String("lock")))
            QVERIFY(leaveLockAsAfterAKill(lock));
        std::optional<SingleInstance> running;
        std::optional<SmallDisk> small;
        if (disk == QLatin1String("sound")) {
            running.emplace(lock);
            QVERIFY(running->isFirst());
        } else {
            small.emplace(station.folder());
            if (!small->problem().isEmpty())
                QSKIP(qPrintable(small->problem()));
        }
        if (disk == QLatin1String("full"))
            QVERIFY(small->fillBytes());
        else if (disk == QLatin1String("a page left"))
            QVERIFY(small->fillBytes(4096));
        else if (disk == QLatin1String("no file"))
            QVERIFY(small->fillFiles());
        else if (disk == QLatin1String("read-only"))
            QVERIFY(small->setReadOnly(true));
        const QMap<QString, QByteArray> before = databaseFiles(path);

        QCOMPARE(Startup::Main(), Startup::Outcome::Ended);
        QCOMPARE(station.dialogs.shown.size(), 1);
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        const QString text = station.dialogs.lastText();
        if (disk == QLatin1String("sound"))
            QCOMPARE(text, words.first());
        else
            QVERIFY2(text.startsWith(QStringLiteral("The station cannot use the disk of its database file '%1' (the "
                                                    "disk mounted at '%2', ")
                                         .arg(path, station.folder())),
                     qPrintable(text));
        for (const QString &word : words)
            QVERIFY2(text.contains(word), qPrintable(text));
        for (const char *never : {"damaged", "already running", "Let the user who runs the station"})
            QVERIFY2(disk == QLatin1String("sound") || !text.contains(QLatin1String(never)), qPrintable(text));
        QVERIFY(!Database::isOpen());
        QMap<QString, QByteArray> after = databaseFiles(path);
        // Where there was no log, SQLite, which could not make the log's index, cannot take the log
        // away on closing: it stays, empty, with the index's first bytes.
        if (!before.contains(QStringLiteral("-wal")) && after.value(QStringLiteral("-wal"), "-").isEmpty()) {
            after.remove(QStringLiteral("-wal"));
            after.remove(QStringLiteral("-shm"));
        }
        QCOMPARE(after, before);
        // A refused start leaves no lock file of its own.
        if (!left.contains(QLatin1String("lock")) && !running)
            QVERIFY(!QFileInfo::exists(lock));

        if (running)
            running.reset();
        else if (disk == QLatin1String("read-only"))
            QVERIFY(small->setReadOnly(false));
        else
            small->free();
        station.dialogs.clear();
        QCOMPARE(Startup::Main(), Startup::Outcome::Running);
        QVERIFY(station.dialogs.shown.isEmpty());
        if (left.contains(QLatin1String("log")))
            QCOMPARE(Sql::run(QStringLiteral("select count(*) from veh where vehno = 'MH12LOG1'")).scalar().toInt(), 1);
        Database::close();
    }

    // After a large change the log goes back to a bounded size once its pages are in the file.
    void logShrinksAfterALargeChange()
    {
        TestStation station(false);
        QCOMPARE(Startup::Main(), Startup::Outcome::Running);
        const QString log = station.path(QStringLiteral("weightment.xml-wal"));
        WB_SQL("create table bulk (b blob)");
        WB_SQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 24) "
               "insert into bulk select zeroblob(1000000) from n");
        WB_SQL("delete from bulk");
        QVERIFY(QFileInfo(log).size() > 20LL * 1000 * 1000);
        for (int save = 0; save < 3; ++save)
            WB_SQL("insert into veh (vehno, twt) values (?, 7000)", QStringLiteral("MH12AB%1").arg(save));
        QVERIFY2(QFileInfo(log).size() <= 16LL * 1024 * 1024, qPrintable(QString::number(QFileInfo(log).size())));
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
        // The running station's write under way is not the second one's to remove.
        const QString writing = station.path(QStringLiteral(".sap.xls.Wr1tng"));
        write(writing, "half");
        QCOMPARE(Startup::Main(), Startup::Outcome::Ended);
        QVERIFY(QFileInfo::exists(writing));
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Application is already running")});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        QCOMPARE(station.dialogs.shown.first().title, Dialogs::applicationTitle());
        QVERIFY(Startup::shownLogin() == nullptr);
    }

    // The lock of a station that was killed went with its process: its lock file is taken over, and
    // the station that took it is the one running.
    void lockFileOfAKilledStationIsTakenOver()
    {
        TestStation station(false);
        const QString lock = station.path(QStringLiteral(".weighbridge.lock"));
        QVERIFY(leaveLockAsAfterAKill(lock));
        QCOMPARE(Startup::Main(), Startup::Outcome::Running);
        QVERIFY(station.dialogs.shown.isEmpty());
        QVERIFY(!SingleInstance(lock).isFirst());
        Database::close();
    }

    void lockFileThatCannotBeMadeIsReportedAsThat_data()
    {
        QTest::addColumn<QString>("inTheWay");
        QTest::addColumn<QString>("words");
        QTest::newRow("a folder") << "folder" << "a folder of that name is in the way";
        QTest::newRow("another user's file that the station may not open")
            << "file" << "a file of that name is in the way, which the station may not open (Permission denied)";
    }

    void lockFileThatCannotBeMadeIsReportedAsThat()
    {
        QFETCH(QString, inTheWay);
        QFETCH(QString, words);
        TestStation station(false);
        const QString lock = station.path(QStringLiteral(".weighbridge.lock"));
        if (inTheWay == QLatin1String("folder")) {
            QVERIFY(QDir(station.folder()).mkdir(QStringLiteral(".weighbridge.lock")));
        } else {
            write(lock, QByteArray());
            QVERIFY(QFile::setPermissions(lock, QFileDevice::Permissions()));
        }
        // Root's, as another user's station leaves it.
        OrdinaryUser user(station.folder(), {lock});
        QCOMPARE(Startup::Main(), Startup::Outcome::Ended);
        QCOMPARE(station.dialogs.texts(),
                 QStringList{QStringLiteral("The station could not make its lock file '%1': %2. It needs that file to "
                                            "make sure that it runs only once on its folder.")
                                 .arg(lock, words)});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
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
