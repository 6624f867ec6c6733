/*
 * Builds a throwaway program folder holding a station database, and offers helpers that damage,
 * lock-check or read that database. Making a database hashes passwords, so one template file is
 * made per test program and each TestStation copies it, then points AppPaths at its folder and
 * opens the copy. The free functions reach the station's open connection through Sql::run. The
 * damage and crash helpers open a connection of their own and close it before they return.
 */
#include "support/TestStation.h"

#include "db/Database.h"
#include "db/DeliveredDatabase.h"
#include "db/Sql.h"
#include "platform/AppPaths.h"
#include "platform/PasswordHash.h"
#include "platform/ScreenLook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The fixtures' users and passwords are hashed with few rounds, so that a program that makes many
// stays quick; the tests of the station's own rounds ask for the full count while they run.
const PasswordHash::FixtureRounds quickHashes(1000);

// Making a database hashes passwords; one template per test program is copied for each station.
QString templateFile()
{
    // The static folder lives until the test program exits, so every station in the program copies
    // the same template.
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        const Result<void> fresh = DeliveredDatabase::make(dir.path(), QString::fromLatin1(TestStation::adminPassword));
        made = fresh.ok();
        if (!made)
            qFatal("cannot make the test database: %s", qPrintable(fresh.error()));
    }
    return QDir(dir.path()).filePath(QStringLiteral("weightment.xml"));
}
}

// QFile::copy fails when the target already exists, so the folder must not hold a database yet.
bool TestStation::makeDatabase(const QString &folder)
{
    const QString target = QDir(folder).filePath(QStringLiteral("weightment.xml"));
    if (!QFile::copy(templateFile(), target))
        return false;
    return QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TestStation::TestStation(bool openDatabase)
{
    // Order matters: the folder and database must exist before AppPaths points at them, and the
    // database is opened through AppPaths.
    ScreenLook::install();
    if (!m_dir.isValid() || !makeDatabase(m_dir.path()))
        qFatal("cannot prepare the test station folder");
    AppPaths::setProgramFolder(m_dir.path());
    if (openDatabase) {
        if (const Result<void> opened = Database::open(AppPaths::databaseFile()); !opened.ok())
            qFatal("cannot open the test database: %s", qPrintable(opened.error()));
    }
}

TestStation::~TestStation()
{
    // The connection is closed before the program folder is cleared, while the database file still
    // exists.
    Database::close();
    AppPaths::setProgramFolder({});
}

QString TestStation::path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

bool TestStation::logIn(const QString &user)
{
    // Fails when no user has that name, since exactly one row must change.
    return Sql::run(QStringLiteral("update use set stat = 1 where uname = ?"), {user}).rowsAffected == 1;
}

bool damageInTheMiddle(const QString &databaseFile)
{
    const QString name = QStringLiteral("damage");
    int pageSize = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(databaseFile);
        QSqlQuery query(db);
        // Three thousand slip rows make the file large enough that its middle pages hold slip data
        // rather than the schema.
        if (db.open()
            && query.exec(QStringLiteral(
                "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) insert into weight "
                "(ID, wb, cust_name, veh_no) select i, '1', 'PARTY ' || i, 'MH12AB' || i from n"))
            && query.exec(QStringLiteral("pragma page_size")) && query.next())
            pageSize = query.value(0).toInt();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    QFile file(databaseFile);
    // The offset is the middle of the file rounded down to a page boundary. For example, a file of
    // 409600 bytes with 4096-byte pages has 100 pages, and 409600 / 4096 / 2 * 4096 = 204800, the
    // start of page 51.
    if (pageSize <= 0 || !file.open(QIODevice::ReadWrite) || !file.seek(file.size() / pageSize / 2 * pageSize))
        return false;
    return file.write(QByteArray(pageSize, '\x5a')) == pageSize;
}

bool holdsLockOn(const QString &file)
{
    struct stat status{};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // In /proc/locks the fifth field is the holding process and the sixth ends in ":inode". The
    // leading colon keeps inode 678 from matching a field such as 08:01:5678.
    const QByteArray inode = ':' + QByteArray::number(qulonglong(status.st_ino));
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 5 && fields.at(4).toLongLong() == ::getpid() && fields.at(5).endsWith(inode))
            return true;
    }
    return false;
}

bool leaveLogAsAfterACrash(const QString &databaseFile)
{
    sqlite3 *db = nullptr;
    // Switching off the checkpoint on close leaves the insert only in the -wal file, as a crash
    // would.
    bool saved = sqlite3_open_v2(databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "pragma journal_mode = wal; insert into veh (vehno, twt) values ('MH12LOG1', 7000)",
                        nullptr, nullptr, nullptr)
            == SQLITE_OK;
    // The handle is closed even when an earlier step failed, and the result needs both the work
    // and the close to succeed.
    saved = sqlite3_close(db) == SQLITE_OK && saved;
    return saved && QFileInfo(databaseFile + QStringLiteral("-wal")).size() > 0;
}

QByteArray fileContents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int count(const QString &table)
{
    // The table name is pasted into the SQL text, so it must be a plain table name.
    return Sql::run(QStringLiteral("select count(*) from %1").arg(table)).scalar().toInt();
}

QStringList loggedIn()
{
    QStringList names;
    const SqlResult r = Sql::run(QStringLiteral("select uname from use where stat <> 0 order by uname"));
    for (int i = 0; i < r.count(); ++i)
        names << r.value(i, 0).toString();
    return names;
}

int logRows() { return Sql::run(QStringLiteral("select count(*) from userlog")).scalar().toInt(); }

double balanceOf(const QString &party)
{
    return Sql::run(QStringLiteral("select balamt from remainbal where party=?"), {party}).scalar().toDouble();
}

QString stateOf(int slip, const QString &wb)
{
    return Sql::run(QStringLiteral("select noedit from weight where ID=? and wb=?"), {slip, wb}).scalar().toString();
}
