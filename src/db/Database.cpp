#include "db/Database.h"

#include "db/Connection.h"
#include "db/DeliveredDatabase.h"
#include "db/Sql.h"
#include "db/StationFiles.h"
#include "platform/TemporaryFiles.h"
#include "platform/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStorageInfo>
#include <QUrl>

#include <climits>
#include <optional>

#include <cerrno>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
QString openedPath;
// A log was beside the file when it was opened: saves of a station that stopped, perhaps not yet in
// the file.
bool logFound = false;

QSqlDatabase connection()
{
    if (QSqlDatabase::contains())
        return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    return QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
}

// What is wrong with the file before SQLite is asked; empty when nothing is.
QString fileProblem(const QFileInfo &info, const QString &shown)
{
    if (!info.exists())
        return QStringLiteral("Could not find file '%1'.").arg(shown);
    if (info.isDir())
        return QStringLiteral(
                   "The station is not allowed to read its database file '%1' (file to open is a directory).")
            .arg(shown);
    // Asked of the system, never by opening it: SQLite is the only one that opens the file.
    if (::faccessat(AT_FDCWD, QFile::encodeName(info.absoluteFilePath()).constData(), R_OK, AT_EACCESS) != 0)
        return QStringLiteral("The station is not allowed to read its database file '%1' (%2).")
            .arg(shown, systemError());
    if (info.size() == 0)
        return QStringLiteral("The database file '%1' is empty: it holds no tables and no slips. "
                              "It is not the station's database.")
            .arg(shown);
    return {};
}

// Another program holding the file is no damage, and must not be called one, or a good database
// could be replaced for it.
QString inUse(const QString &shown, const SqlResult &r)
{
    return QStringLiteral("The database file '%1' is in use by another program, which keeps the station from "
                          "reading it (%2). Close that program, then try again.")
        .arg(shown, r.error);
}

// What stands in the way of any write on the disk under `folder`, as the error a write there meets:
// EROFS on a disk mounted read-only (as the system remounts a failing one), ENOSPC on one with no
// block or no file entry left; 0 when it takes writes.
int diskStanding(const QString &folder)
{
    struct statvfs disk{};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return 0;
    if ((disk.f_flag & ST_RDONLY) != 0)
        return EROFS;
    if (disk.f_bavail == 0 || (disk.f_files > 0 && disk.f_favail == 0))
        return ENOSPC;
    return 0;
}

// The disk of the database file named: its mount, its free space or that it is read-only, and why
// it failed. No damage, and never to be called one, or a sound database could be replaced for it.
QString diskWords(const QString &shown, const QString &why)
{
    const QString folder = QFileInfo(shown).absolutePath();
    const QStorageInfo disk(folder);
    struct statvfs state{};
    const bool known = ::statvfs(QFile::encodeName(folder).constData(), &state) == 0;
    const bool readOnly = known && (state.f_flag & ST_RDONLY) != 0;
    QString standing = QStringLiteral("read-only");
    if (!readOnly) {
        standing = QStringLiteral("with %1 free")
                       .arg(QLocale::c().formattedDataSize(qMax<qint64>(disk.bytesAvailable(), 0), 1,
                                                           QLocale::DataSizeTraditionalFormat));
        if (known && state.f_files > 0 && state.f_favail == 0)
            standing += QStringLiteral(", and no room for another file");
    }
    const QString advice = readOnly
        ? QStringLiteral("Have the disk seen to: the system makes a disk read-only when it finds it failing. The "
                         "station then works on the same file.")
        : QStringLiteral("Free space on that disk, or have the disk seen to; the station then works on the same file.");
    return QStringLiteral("The station cannot use the disk of its database file '%1' (the disk mounted at '%2', "
                          "%3, %4): %5. Nothing is known to be wrong with the file itself, and it has been left as it "
                          "is: do not replace it with a backup copy. %6")
        .arg(shown, QDir::toNativeSeparators(disk.rootPath()), QString::fromLocal8Bit(disk.device()), standing, why,
             advice);
}

// A disk that is full or failing keeps SQLite from the files it writes beside the database, even to
// read it. Empty for any other failure.
QString diskFailed(const QString &shown, const SqlResult &r)
{
    const int kind = r.code & 0xff;
    if (r.ok || (kind != SQLITE_FULL && kind != SQLITE_IOERR && kind != SQLITE_CANTOPEN))
        return {};
    // Only an I/O error keeps the system's reason: after a file that could not be made SQLite has
    // asked the system more.
    const QString why = kind == SQLITE_IOERR && r.systemCode != 0
        ? QStringLiteral("%1 (%2)").arg(systemError(r.systemCode), r.error)
        : r.error;
    return diskWords(shown, why);
}

// Run on the open connection; empty when the file is the station's database.
QString contentProblem(const QString &shown)
{
    const SqlResult r = Sql::run(QStringLiteral("select name from sqlite_schema where type = 'table'"));
    if (r.busy)
        return inUse(shown, r);
    if (QString disk = diskFailed(shown, r); !disk.isEmpty())
        return disk;
    const int kind = r.code & 0xff;
    if (!r.ok && (kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB))
        return QStringLiteral("The file '%1' cannot be read as the station's database: it is damaged, "
                              "or it is not a database at all (%2).")
            .arg(shown, r.error);
    if (!r.ok)
        return QStringLiteral("The file '%1' could not be read as the station's database (%2). The station has left "
                              "it as it is.")
            .arg(shown, r.error);
    QSet<QString> present;
    for (const QVariantList &row : r.rows)
        present.insert(row.value(0).toString().toLower());
    QStringList missing;
    for (const QString &table : DeliveredDatabase::tables())
        if (!present.contains(table.toLower()))
            missing << table;
    if (missing.isEmpty())
        return {};
    if (missing.size() == DeliveredDatabase::tables().size())
        return QStringLiteral("The file '%1' is not the weighbridge station's database: "
                              "none of the station's tables is in it.")
            .arg(shown);
    return QStringLiteral("The file '%1' is not a complete weighbridge station database: "
                          "these tables of the station are missing from it: %2.")
        .arg(shown, missing.join(QStringLiteral(", ")));
}

// What keeps the station from writing `path`, in the system's words; empty when nothing. Asked of
// the system for the user the station runs as, without opening the file: closing a handle of ours
// on a file that SQLite holds would drop its locks.
QString notWritable(const QString &path)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) == 0)
        return {};
    return systemError();
}

// The station must be able to save: write the file and the log and index that SQLite keeps beside
// it (left by a station that stopped, perhaps run by another user), and make them where they are not.
QString writeProblem(const QFileInfo &info, const QString &shown)
{
    // The disk first: no permission of a file helps on a disk that takes no write.
    if (QString disk = Database::diskProblem(info.absoluteFilePath(), diskStanding(info.absolutePath()),
                                             QStringLiteral("no slip could be saved on it"));
        !disk.isEmpty())
        return disk;
    if (!info.isWritable())
        return QStringLiteral("The database file '%1' is read-only: the station could show slips but not save any. "
                              "Let the user who runs the station change that file.")
            .arg(shown);
    for (const char *companion : {"-wal", "-shm"}) {
        const QFileInfo beside(info.absoluteFilePath() + QLatin1String(companion));
        if (!beside.exists())
            continue;
        if (const QString why = notWritable(beside.absoluteFilePath()); !why.isEmpty())
            return QStringLiteral("The station may not write the file '%1', which SQLite keeps beside the database "
                                  "file '%2' for its newest saves (%3; the file belongs to %4). Let the user who runs "
                                  "the station write that file, then start the station again. Do not remove it: it "
                                  "may hold saved slips.")
                .arg(QDir::toNativeSeparators(beside.absoluteFilePath()), shown, why,
                     beside.owner().isEmpty() ? QString::number(beside.ownerId()) : beside.owner());
    }
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("The station may not make files in the folder of its database file '%1': it needs to, "
                              "to save slips safely. Let the user who runs the station write in that folder.")
            .arg(shown);
    return {};
}

// What SQLite's quick check found wrong; empty when nothing. A check that stopped on the damage
// says so in its error.
QString findings(const SqlResult &check)
{
    if (!check.ok)
        return check.error;
    QStringList found;
    for (const QVariantList &row : check.rows)
        found << row.value(0).toString();
    if (found == QStringList{QStringLiteral("ok")})
        return {};
    return found.join(QStringLiteral("; "));
}

// It stops at the third finding: enough to tell what is wrong. The check reads the pages in the
// order of the tables' trees, one at a time: from a disk just started, that is seconds of single
// reads (5 s on a million slips, against 1 s this way). Read in one sweep first, they come from
// the cache.
SqlResult quickCheck()
{
    Sql::readWholeFile();
    return Sql::run(QStringLiteral("pragma quick_check(3)"));
}

// A save reported as stored survives a power cut: with EXTRA the write-ahead log is on the disk at
// every commit (and, for a file still on a rollback journal, the journal's deletion too). A file is
// moved to the log only once it has passed the check (readersBesideSaves): that writes its header.
QString durabilityProblem(const QString &shown)
{
    const SqlResult mode = Sql::run(QStringLiteral("pragma journal_mode"));
    const bool logged = mode.ok && mode.scalar().toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    // A large change (a deletion of thousands of slips) leaves the log no larger than this once
    // its pages are in the file.
    QStringList pragmas{QStringLiteral("pragma synchronous = extra"),
                        QStringLiteral("pragma journal_size_limit = %1").arg(16 * 1024 * 1024)};
    if (!logged)
        pragmas.prepend(QStringLiteral("pragma journal_mode = delete"));
    for (const QString &pragma : pragmas) {
        const SqlResult r = Sql::run(pragma);
        if (QString disk = diskFailed(shown, r); !disk.isEmpty())
            return disk;
        if (!r.ok)
            return QStringLiteral("The station could not set up safe saving on its database (%1).").arg(r.error);
    }
    return {};
}

// The names SQLite keeps beside a database file: its write-ahead log and the log's index, and the
// rollback journal of a file not on the log.
constexpr const char *companions[] = {"", "-wal", "-shm", "-journal"};

// Which of the open database's files `path` reaches: the file, or one that SQLite keeps beside it,
// there now or made there later; empty when none. Judged as the system resolves the path, and every
// link on the way counts: the file reached, and the name in a folder that a new file would take.
QString databaseFileAt(const QString &path)
{
    if (openedPath.isEmpty())
        return {};
    for (const TemporaryFiles::Reached &at : TemporaryFiles::reachedThroughLinks(path))
        for (const char *companion : companions)
            if (QString own = openedPath + QLatin1String(companion); TemporaryFiles::isAt(at, own))
                return own;
    return {};
}

// The longest path in which SQLite opens a file: the copy is written through it.
int longestSqlitePath()
{
    const sqlite3_vfs *system = sqlite3_vfs_find(nullptr);
    return system ? system->mxPathname : 512;
}

// The connection on the file, without any check of it.
Result<void> connect(const QString &absolutePath)
{
    QSqlDatabase db = connection();
    // mode=rw: SQLite refuses to create a missing file.
    QUrl uri = QUrl::fromLocalFile(absolutePath);
    uri.setScheme(QStringLiteral("file"));
    db.setDatabaseName(uri.toString() + QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(Sql::busyWaitMs));
    if (!db.open())
        return Failure{QStringLiteral("The database file '%1' could not be opened (%2).")
                           .arg(QDir::toNativeSeparators(absolutePath), db.lastError().text())};
    return {};
}
}

namespace Database {

Result<void> open(const QString &path)
{
    close();
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    QString error = fileProblem(info, shown);
    if (!error.isEmpty())
        return Failure{error};
    // Before any read: a file on the write-ahead log cannot even be read where SQLite may not make
    // the log's files beside it.
    error = writeProblem(info, shown);
    if (!error.isEmpty())
        return Failure{error};
    logFound = QFileInfo::exists(info.absoluteFilePath() + QLatin1String("-wal"));
    if (Result<void> connected = connect(info.absoluteFilePath()); !connected.ok())
        return connected;
    // In this order: nothing is set on a file before it has passed the checks.
    error = contentProblem(shown);
    if (error.isEmpty())
        error = durabilityProblem(shown);
    if (!error.isEmpty()) {
        closeLeavingFile();
        return Failure{error};
    }
    openedPath = info.absoluteFilePath();
    return {};
}

Result<void> checkWhole()
{
    const Result<QString> found = damage();
    if (!found.ok())
        return found.failure();
    if (!found->isEmpty())
        return Failure{QStringLiteral("The database file '%1' is damaged: SQLite's check of it found: %2. The station "
                                      "does not work on a damaged database and has left the file as it is. The last "
                                      "backup copy of the database can be restored in its place: with the station "
                                      "closed, remove '%3' and '%4' beside the file, copy the backup copy in its "
                                      "place, then start the station again.")
                           .arg(QDir::toNativeSeparators(openedPath), *found,
                                QFileInfo(openedPath).fileName() + QLatin1String("-wal"),
                                QFileInfo(openedPath).fileName() + QLatin1String("-shm"))};
    return readersBesideSaves();
}

Result<void> readersBesideSaves()
{
    const SqlResult r = Sql::run(QStringLiteral("pragma journal_mode = wal"));
    const QString shown = QDir::toNativeSeparators(openedPath);
    if (r.busy)
        return Failure{inUse(shown, r)};
    if (const QString disk = diskFailed(shown, r); !disk.isEmpty())
        return Failure{disk};
    if (!r.ok || r.scalar().toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return Failure{QStringLiteral("The station could not set up its database file '%1' so that reports can be "
                                      "read while slips are saved (%2).")
                           .arg(shown, r.ok ? r.scalar().toString() : r.error)};
    return {};
}

QString copyTargetProblem(const QString &target)
{
    if (target.isEmpty())
        return {};
    const QString own = databaseFileAt(target);
    if (!own.isEmpty() && own == openedPath)
        return QStringLiteral("it is the station's database file '%1' itself, which the station saves every slip into: "
                              "a copy there would take the place of the database in use. Choose another file for the "
                              "copy.")
            .arg(QDir::toNativeSeparators(own));
    if (!own.isEmpty())
        return QStringLiteral("it is the file '%1', which SQLite keeps beside the station's database file while the "
                              "station saves into it: a copy there would take its place under the station, and saved "
                              "slips could be lost. Choose another file for the copy.")
            .arg(QDir::toNativeSeparators(own));
    if (const QString role = StationFiles::roleAt(target); !role.isEmpty())
        return QStringLiteral("it is %1: a copy there would take its place. Choose another file for the copy.")
            .arg(role);
    const TemporaryFiles::Reached at = TemporaryFiles::reached(target);
    if (struct stat status{}; ::stat(QFile::encodeName(at.path()).constData(), &status) == 0 && S_ISDIR(status.st_mode))
        return QStringLiteral("it is a folder. Choose a file name for the copy.");
    const qsizetype nameBytes = QFile::encodeName(at.name).size();
    if (const int longest = TemporaryFiles::longestName(at.folder); nameBytes > longest)
        return QStringLiteral("its file name is %1 bytes long, and the system takes file names of at most %2 bytes. "
                              "Choose a shorter name for the copy.")
            .arg(nameBytes)
            .arg(longest);
    const qsizetype folderBytes = QFile::encodeName(at.folder).size();
    if (const int longest = TemporaryFiles::longestFolder(longestSqlitePath()); folderBytes > longest)
        return QStringLiteral("the path of its folder '%1' is %2 bytes long, and SQLite writes a copy only in a folder "
                              "whose path is at most %3 bytes long. Choose a folder with a shorter path for the copy.")
            .arg(QDir::toNativeSeparators(at.folder))
            .arg(folderBytes)
            .arg(longest);
    return {};
}

QString ownFileAt(const QString &path)
{
    const QString own = databaseFileAt(path);
    if (own.isEmpty())
        return StationFiles::roleAt(path);
    if (own == openedPath)
        return QStringLiteral("the station's database file '%1'").arg(QDir::toNativeSeparators(own));
    return QStringLiteral("the file '%1', which SQLite keeps beside the station's database file")
        .arg(QDir::toNativeSeparators(own));
}

Result<void> copyTo(const QString &target)
{
    if (const QString why = copyTargetProblem(target); !why.isEmpty())
        return Failure{why};
    // Beside the target, so that the finished copy takes its place in one step; SQLite writes it.
    return TemporaryFiles::writeBeside(target, Sql::copyInto, 0600, longestSqlitePath());
}

Result<QString> damage()
{
    const SqlResult check = quickCheck();
    const QString shown = QDir::toNativeSeparators(openedPath);
    if (check.busy)
        return Failure{inUse(shown, check)};
    if (const QString disk = diskFailed(shown, check); !disk.isEmpty())
        return Failure{disk};
    return findings(check);
}

QString diskProblem(const QString &filePath, int systemCode, const QString &failure)
{
    if (systemCode != ENOSPC && systemCode != EDQUOT && systemCode != EROFS && systemCode != EIO)
        return {};
    return diskWords(QDir::toNativeSeparators(QFileInfo(filePath).absoluteFilePath()),
                     QStringLiteral("%1 (%2)").arg(failure, systemError(systemCode)));
}

void close()
{
    Sql::forgetStatements();
    if (QSqlDatabase::contains())
        connection().close();
}

void closeLeavingFile()
{
    // A log that the connection made itself is empty: folding it changes nothing in the file, and
    // takes it and its index away again.
    if (logFound)
        Sql::leaveLogOnClose();
    close();
}

bool isOpen() { return QSqlDatabase::contains() && connection().isOpen(); }

QString filePath() { return openedPath; }
}
