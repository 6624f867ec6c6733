#include "db/Database.h"
#include "db/ReadConnection.h"
#include "db/Settings.h"
#include "db/Sql.h"
#include "domain/app/DatabaseBackup.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/backup.h"
#include "screens/weighing/weightment.h"
#include "support/OrdinaryUser.h"
#include "support/OtherProgram.h"
#include "support/TestStation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {
backup *openScreen() { return backup::showInMainWindow(); }

QString storedPath() { return Sql::run(QStringLiteral("select backuppath from bpath")).scalar().toString(); }

// The vehicles a database file holds, as another program reads them.
QString vehiclesIn(const QString &file) { return inAnotherProcess(file, QStringLiteral("select count(*) from veh")); }

// A file as it lies on the disk, without opening it (closing a handle would drop the station's lock):
// which file it is, its size and the time of its last change; empty when there is none.
QString stateOf(const QString &path)
{
    struct stat status{};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QStringLiteral("%1:%2 %3 bytes, changed %4.%5")
        .arg(status.st_dev)
        .arg(status.st_ino)
        .arg(status.st_size)
        .arg(status.st_mtim.tv_sec)
        .arg(status.st_mtim.tv_nsec);
}

// The path screen, given `path` by its dialog and saved, says `why` it stores nothing, and keeps
// the path stored before.
void pathScreenRefuses(TestStation &station, const QString &path, const QString &why)
{
    const QString stored = storedPath();
    backup *screen = openScreen();
    station.dialogs.fileNames << path;
    screen->findChild<QPushButton *>("Command1")->click();
    screen->findChild<QPushButton *>("Command2")->click();
    QCOMPARE(station.dialogs.texts(),
             QStringList{
                 QStringLiteral("Backup path not updated: '%1' cannot take the backup copy: %2").arg(path, why)});
    QCOMPARE(storedPath(), stored);
}

// The station's own file dialog on the screen, closed as the operator cancels it once its listing
// holds `file`, in the view asked for.
void cancelOnceListed(const QString &file, QFileDialog::ViewMode view)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, file, view] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *model = dialog ? dialog->findChild<QFileSystemModel *>() : nullptr;
        if (!model)
            return;
        dialog->setViewMode(view);
        // A folder this small comes in one batch: with this file, every file has its icon and type.
        const QModelIndex listed = model->index(QFileInfo(file).absoluteFilePath());
        if (!listed.isValid() || model->fileName(listed) != QFileInfo(file).fileName())
            return;
        for (int row = 0; row < model->rowCount(listed.parent()); ++row)
            for (int column = 0; column < model->columnCount(listed.parent()); ++column) {
                model->data(model->index(row, column, listed.parent()), Qt::DisplayRole);
                model->data(model->index(row, column, listed.parent()), Qt::DecorationRole);
            }
        poll->deleteLater();
        dialog->reject();
    });
    poll->start(10);
}

// What another program's read-only look at a database file prints.
QString readOnlyLookAt(const QString &file, const QString &statement)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), file, statement});
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(shell.readAllStandardError());
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

// A folder made under `base` whose path, as the system resolves it, is `bytes` long.
QString folderOfLength(const QString &base, int bytes)
{
    QString folder = QFileInfo(base).canonicalFilePath();
    while (folder.size() < bytes) {
        const int left = bytes - int(folder.size()) - 1;
        folder += QLatin1Char('/') + QString(qMin(left, 200), QLatin1Char('d'));
    }
    return QDir().mkpath(folder) ? folder : QString();
}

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

    // Listing the program folder shows the database, its log and the log's index. Nothing but SQLite
    // opens them: a handle of the station's own, closed, drops every lock the station holds on the
    // file, and the next program that opens the database cuts the index short under the station.
    void fileDialogLeavesTheStationsLocks_data()
    {
        QTest::addColumn<QFileDialog::ViewMode>("view");
        QTest::newRow("list") << QFileDialog::List;
        QTest::newRow("details, with each file's type") << QFileDialog::Detail;
    }

    void fileDialogLeavesTheStationsLocks()
    {
        QFETCH(QFileDialog::ViewMode, view);
        LoggedInStation station;
        const QString file = station.path(QStringLiteral("weightment.xml"));
        const QString index = file + QStringLiteral("-shm");
        WB_SQL("insert into veh (vehno, twt) values ('MH12AB1234', 7000)");
        QVERIFY(QFileInfo::exists(file + QStringLiteral("-wal")));
        QVERIFY(holdsLockOn(file));
        QVERIFY(holdsLockOn(index));
        const QString working = QDir::currentPath();
        const auto restore = qScopeGuard([&] {
            QDir::setCurrent(working);
            Dialogs::install(&station.dialogs);
        });
        QVERIFY(QDir::setCurrent(station.folder()));
        Dialogs::install(nullptr);   // Qt's own, as the station shows them

        backup *screen = openScreen();
        cancelOnceListed(file, view);
        screen->findChild<QPushButton *>("Command1")->click();
        QCOMPARE(screen->findChild<QLineEdit *>("Text1")->text(), QString());

        QVERIFY(holdsLockOn(file));
        QVERIFY(holdsLockOn(index));
        for (int look = 0; look < 5; ++look) {
            QCOMPARE(readOnlyLookAt(file, QStringLiteral("select count(*) from veh")), QStringLiteral("1"));
            QVERIFY(!Settings::first<Settings::Other>().failed());
        }
        WB_SQL("insert into veh (vehno, twt) values ('MH12AB5678', 7000)");
        QCOMPARE(vehiclesIn(file), QStringLiteral("2"));
        QVERIFY(holdsLockOn(index));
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

    // A name up to the system's limit takes the copy, also in the deepest folder that SQLite writes
    // in: the path screen stores it, and the copy leaves nothing but itself beside it.
    void namesUpToTheLimitTakeTheCopy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("folderBytes");   // the length of the folder's path; 0: backups/
        const QString letters = QString(83, QChar(0x0915));   // three bytes each
        QTest::newRow("218 bytes") << QString(214, QLatin1Char('n')) + QStringLiteral(".xml") << 218 << 0;
        QTest::newRow("255 bytes") << QString(251, QLatin1Char('n')) + QStringLiteral(".xml") << 255 << 0;
        QTest::newRow("255 bytes, letters of three") << letters + QStringLiteral("nn.xml") << 255 << 0;
        QTest::newRow("255 bytes, in the deepest folder")
            << QString(251, QLatin1Char('n')) + QStringLiteral(".xml") << 255 << 473;
    }

    void namesUpToTheLimitTakeTheCopy()
    {
        QFETCH(QString, name);
        QFETCH(int, bytes);
        QFETCH(int, folderBytes);
        QCOMPARE(QFile::encodeName(name).size(), bytes);
        LoggedInStation station;
        QVERIFY(QDir(station.folder()).mkpath(QStringLiteral("backups")));
        const QString folder = folderBytes == 0 ? station.path(QStringLiteral("backups"))
                                                : folderOfLength(station.path(QStringLiteral("backups")), folderBytes);
        const QString target = folder + QLatin1Char('/') + name;
        backup *screen = openScreen();
        station.dialogs.fileNames << target;
        screen->findChild<QPushButton *>("Command1")->click();
        screen->findChild<QPushButton *>("Command2")->click();
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Backup path updated")});
        QCOMPARE(storedPath(), target);
        station.dialogs.clear();

        QVERIFY(DatabaseBackup::takeAndReport());
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("backup Taken To '%1'").arg(target)});
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{name});
        // Read where SQLite can open it.
        const QString readable = station.path(QStringLiteral("read.xml"));
        QVERIFY(QFile::copy(target, readable));
        QCOMPARE(vehiclesIn(readable), QStringLiteral("0"));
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

    // Every way of reaching the database file or a file that SQLite keeps beside it, judged as the
    // system resolves the path; a folder; a name or a folder too long for the copy. Refused by the
    // path screen and by the copy, with the file they reach named, and the database and its log as
    // they were.
    void targetsThatCannotTakeTheCopyAreRefused_data()
    {
        QTest::addColumn<QString>("target");   // after the station folder and a slash
        QTest::addColumn<QString>("link");   // made before, at this name in the station folder, to `linkTo`
        QTest::addColumn<QString>("linkTo");   // "=" and a name: a hard link; "." the station folder
        QTest::addColumn<QString>("journal");
        // The station's file named, or "folder", "long name", "long folder".
        QTest::addColumn<QString>("refusal");
        const QString db = QStringLiteral("weightment.xml");
        const QString log = QStringLiteral("weightment.xml-wal");
        const QString index = QStringLiteral("weightment.xml-shm");
        const QString rollback = QStringLiteral("weightment.xml-journal");
        QTest::newRow("the file itself") << db << "" << "" << "wal" << db;
        QTest::newRow("./") << "./weightment.xml" << "" << "" << "wal" << db;
        QTest::newRow("..") << "backups/../weightment.xml" << "" << "" << "wal" << db;
        QTest::newRow("doubled slash") << "backups//..//weightment.xml" << "" << "" << "wal" << db;
        QTest::newRow("a link to it") << "copy.xml" << "copy.xml" << db << "wal" << db;
        QTest::newRow("a hard link") << "copy.xml" << "copy.xml" << "=weightment.xml" << "wal" << db;
        QTest::newRow("a linked folder") << "linked/weightment.xml" << "linked" << "." << "wal" << db;
        // By text, outside/lnk/.. is outside; the system follows the link first, into backups/.
        QTest::newRow("a linked folder, then ..")
            << "outside/lnk/../weightment.xml" << "outside/lnk" << "../backups" << "wal" << db;
        QTest::newRow("doubled slashes through a linked folder")
            << "outside//lnk//..//weightment.xml" << "outside/lnk" << "../backups" << "wal" << db;
        QTest::newRow("the log") << log << "" << "" << "wal" << log;
        QTest::newRow("its index") << index << "" << "" << "wal" << index;
        QTest::newRow("the journal") << rollback << "" << "" << "wal" << rollback;
        QTest::newRow("the log through ./ and ..") << "backups/.././weightment.xml-wal" << "" << "" << "wal" << log;
        QTest::newRow("the log through a linked folder, then ..")
            << "outside/lnk/../weightment.xml-wal" << "outside/lnk" << "../backups" << "wal" << log;
        QTest::newRow("a hard link to the log") << "copy.xml" << "copy.xml" << "=weightment.xml-wal" << "wal" << log;
        // On a rollback journal until the start's check: the log is made beside the file later.
        QTest::newRow("the log, before there is one") << log << "" << "" << "delete" << log;
        QTest::newRow("a link to the index, before there is one")
            << "copy.xml" << "copy.xml" << index << "delete" << index;
        QTest::newRow("the log in a linked folder, before there is one")
            << "linked/weightment.xml-wal" << "linked" << "." << "delete" << log;
        QTest::newRow("the index through a linked folder, then .., before there is one")
            << "outside/lnk/../weightment.xml-shm" << "outside/lnk" << "../backups" << "delete" << index;
        QTest::newRow("the journal through a linked folder, then .., on a rollback journal")
            << "outside/lnk/../weightment.xml-journal" << "outside/lnk" << "../backups" << "delete" << rollback;
        QTest::newRow("a folder") << "backups" << "" << "" << "wal" << "folder";
        QTest::newRow("the station folder") << "" << "" << "" << "wal" << "folder";
        QTest::newRow("a folder through a linked folder, then ..")
            << "outside/lnk/.." << "outside/lnk" << "../backups" << "wal" << "folder";
        QTest::newRow("a name of 256 bytes")
            << QStringLiteral("backups/%1.xml").arg(QString(252, QLatin1Char('x'))) << "" << "" << "wal"
            << "long name";
        QTest::newRow("a name of 256 bytes, in a folder not there")
            << QStringLiteral("missing/%1.xml").arg(QString(252, QLatin1Char('x'))) << "" << "" << "wal"
            << "long name";
        QTest::newRow("a folder deeper than the copy can be written in")
            << QStringLiteral("%1/%1/%1/copy.xml").arg(QString(200, QLatin1Char('d'))) << "" << "" << "wal"
            << "long folder";
    }

    void targetsThatCannotTakeTheCopyAreRefused()
    {
        QFETCH(QString, target);
        QFETCH(QString, link);
        QFETCH(QString, linkTo);
        QFETCH(QString, journal);
        QFETCH(QString, refusal);
        TestStation station(false);
        const QString file = station.path(QStringLiteral("weightment.xml"));
        if (journal != QLatin1String("wal")) {
            OtherProgram fixture(QStringLiteral("fixture"), file);
            fixture.run(QStringLiteral("pragma journal_mode = ") + journal);
        }
        QVERIFY(Database::open(file).ok());
        QVERIFY(TestStation::logIn());
        WB_SQL("insert into veh (vehno, twt) values ('MH12AB1234', 7000)");
        QVERIFY(QDir(station.folder()).mkpath(QStringLiteral("backups")));
        if (!link.isEmpty())
            QVERIFY(QDir(station.folder()).mkpath(QFileInfo(station.path(link)).path()));
        if (linkTo.startsWith(QLatin1Char('=')))
            QVERIFY(::link(QFile::encodeName(station.path(linkTo.mid(1))).constData(),
                           QFile::encodeName(station.path(link)).constData())
                    == 0);
        else if (!link.isEmpty())
            QVERIFY(QFile::link(linkTo == QLatin1String(".") ? station.folder() : linkTo, station.path(link)));
        const QString path = station.folder() + QLatin1Char('/') + target;
        const QString folder = QFileInfo(path).path();
        if (refusal == QLatin1String("long folder"))
            QVERIFY(QDir().mkpath(folder));
        const QString named = station.path(refusal);
        const QString why = refusal == QLatin1String("folder")
            ? QStringLiteral("it is a folder. Choose a file name for the copy.")
            : refusal == QLatin1String("long name")
            ? QStringLiteral("its file name is 256 bytes long, and the system takes file names of at most 255 bytes. "
                             "Choose a shorter name for the copy.")
            : refusal == QLatin1String("long folder")
            ? QStringLiteral("the path of its folder '%1' is %2 bytes long, and SQLite writes a copy only in a folder "
                             "whose path is at most 473 bytes long. Choose a folder with a shorter path for the copy.")
                  .arg(QFileInfo(folder).canonicalFilePath())
                  .arg(QFile::encodeName(QFileInfo(folder).canonicalFilePath()).size())
            : refusal == QLatin1String("weightment.xml")
            ? QStringLiteral("it is the station's database file '%1' itself, which the station saves every slip "
                             "into: a copy there would take the place of the database in use. Choose another file "
                             "for the copy.")
                  .arg(named)
            : QStringLiteral("it is the file '%1', which SQLite keeps beside the station's database file while the "
                             "station saves into it: a copy there would take its place under the station, and saved "
                             "slips could be lost. Choose another file for the copy.")
                  .arg(named);
        // The log's index changes with every read: it must stay the same file.
        const auto ownFiles = [&file] {
            return QStringList{stateOf(file), stateOf(file + QStringLiteral("-wal")),
                               stateOf(file + QStringLiteral("-shm")).section(QLatin1Char(' '), 0, 0),
                               stateOf(file + QStringLiteral("-journal"))};
        };
        const QStringList files = QDir(station.folder()).entryList(QDir::AllEntries | QDir::Hidden);

        // The path screen stores nothing.
        WB_SQL("update bpath set backuppath='/elsewhere/copy.xml'");
        QStringList before = ownFiles();
        pathScreenRefuses(station, path, why);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ownFiles(), before);

        // Nor does the copy, of a path stored before.
        station.dialogs.clear();
        WB_SQL("update bpath set backuppath=?", path);
        before = ownFiles();
        QVERIFY(!DatabaseBackup::takeAndReport());
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Backup not taken to '%1': %2").arg(path, why)});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        QCOMPARE(ownFiles(), before);
        QCOMPARE(QDir(station.folder()).entryList(QDir::AllEntries | QDir::Hidden), files);
        // The station saves on into the file that another program reads.
        WB_SQL("insert into veh (vehno, twt) values ('MH12AB5678', 7000)");
        QCOMPARE(vehiclesIn(file), QStringLiteral("2"));
    }

    // The files that the station itself writes or reads in its program folder, however the path
    // reaches them: refused by the path screen and by the copy, in words that say what the file is to
    // the station, and left byte for byte.
    void stationsOwnFilesAreRefused_data()
    {
        QTest::addColumn<QString>("target");   // after the station folder and a slash; "@program": the program
        QTest::addColumn<QString>("link");   // made before, at this name in the station folder, to `linkTo`
        QTest::addColumn<QString>("linkTo");   // "." the station folder
        QTest::addColumn<QString>("named");   // the station's file or folder the words name
        QTest::addColumn<QString>("role");   // after "it is ", %1 the file named
        const QString report = QStringLiteral("the report template '%1', from which the station makes every "
                                              "report workbook");
        const QString erp = QStringLiteral("the ERP workbook '%1', which the station fills with every slip");
        const QString bills = QStringLiteral("the bill file '%1', which the station writes the party bills into");
        QTest::newRow("the report template") << "at.xls" << "" << "" << "at.xls" << report;
        QTest::newRow("the ERP workbook") << "sap.xls" << "" << "" << "sap.xls" << erp;
        QTest::newRow("the bill file, before there is one") << "billing.doc" << "" << "" << "billing.doc" << bills;

        QTest::newRow("the template through ..") << "reports/../at.xls" << "" << "" << "at.xls" << report;
        QTest::newRow("a link to the template") << "copy.xml" << "copy.xml" << "at.xls" << "at.xls" << report;
        QTest::newRow("the ERP workbook in a linked folder") << "linked/sap.xls" << "linked" << "." << "sap.xls" << erp;
        QTest::newRow("the lock file") << ".weighbridge.lock" << "" << "" << ".weighbridge.lock"
                                       << "the station's lock file '%1', which keeps a second station off its folder";
        QTest::newRow("the save sound") << "audio.mp3" << "" << "" << "audio.mp3"
                                        << "the sound file '%1', which the station plays when a slip is saved";
        QTest::newRow("the live reading") << "weight.txt" << "" << "" << "weight.txt"
                                          << "the file '%1', which the station writes each reading of the scale into";
        QTest::newRow("a report workbook")
            << "reports/Datewise.xlsx" << "" << "" << "reports"
            << "a file in the folder '%1', where the station writes its report workbooks";
        QTest::newRow("a serial port's link")
            << "ports/COM1" << "ports/COM1" << "../port.txt" << "ports"
            << "a file in the folder '%1', whose links lead the station to its serial ports";
        QTest::newRow("an unfinished write's name")
            << ".copy.xml.weighbridge-temporary-a1B2c3" << "" << "" << "."
            << "named as a file that a write of the station left unfinished, which the station removes from '%1' "
               "when it starts";
        QTest::newRow("the program") << "@program" << "" << "" << "@program" << "the station's program '%1' itself";
    }

    void stationsOwnFilesAreRefused()
    {
        QFETCH(QString, target);
        QFETCH(QString, link);
        QFETCH(QString, linkTo);
        QFETCH(QString, named);
        QFETCH(QString, role);
        LoggedInStation station;
        // The live reading is written in the working folder: the program folder, as the station starts.
        const QString working = QDir::currentPath();
        const auto restore = qScopeGuard([&] { QDir::setCurrent(working); });
        QVERIFY(QDir::setCurrent(station.folder()));
        QVERIFY(QDir(station.folder()).mkpath(QStringLiteral("reports")));
        QVERIFY(QDir(station.folder()).mkpath(QStringLiteral("ports")));
        for (const QString file : {"at.xls", "sap.xls", ".weighbridge.lock", "audio.mp3", "weight.txt",
                                   "reports/Datewise.xlsx", "port.txt"}) {
            QFile made(station.path(file));
            QVERIFY(made.open(QIODevice::WriteOnly));
            made.write("the station's own " + file.toUtf8());
        }
        if (!link.isEmpty())
            QVERIFY(QFile::link(linkTo == QLatin1String(".") ? station.folder() : linkTo, station.path(link)));
        const QString program = QCoreApplication::applicationFilePath();
        const QString path = target == QLatin1String("@program") ? program : station.path(target);
        const QString file = named == QLatin1String("@program") ? program
            : named == QLatin1String(".")                       ? station.folder()
                                                                : station.path(named);
        const QString why = QStringLiteral(
                                "it is %1: a copy there would take its place. Choose another file for the copy.")
                                .arg(role.arg(file));
        const auto contents = [&] {
            QStringList all;
            for (const QString &name : QDir(station.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System))
                if (!name.startsWith(QLatin1String("weightment.xml")))
                    all << name + QLatin1Char('=') + QString::fromUtf8(fileContents(station.path(name)).toHex());
            all << QString::fromUtf8(fileContents(station.path(QStringLiteral("reports/Datewise.xlsx"))))
                << stateOf(program);
            return all;
        };
        const QStringList before = contents();

        WB_SQL("update bpath set backuppath='/elsewhere/copy.xml'");
        pathScreenRefuses(station, path, why);
        if (QTest::currentTestFailed())
            return;

        station.dialogs.clear();
        WB_SQL("update bpath set backuppath=?", path);
        QVERIFY(!DatabaseBackup::takeAndReport());
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("Backup not taken to '%1': %2").arg(path, why)});
        QCOMPARE(contents(), before);
        QVERIFY(!QFileInfo::exists(station.path(QStringLiteral("billing.doc"))));
    }

    // A file of the same name elsewhere is the operator's to choose.
    void stationFileNamesElsewhereTakeTheCopy()
    {
        LoggedInStation station;
        QVERIFY(QDir(station.folder()).mkpath(QStringLiteral("backups")));
        const QString path = station.path(QStringLiteral("backups/at.xls"));
        WB_SQL("update bpath set backuppath=?", path);
        QVERIFY(DatabaseBackup::takeAndReport());
        QCOMPARE(vehiclesIn(path), QStringLiteral("0"));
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
