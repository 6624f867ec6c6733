#include "db/Database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {
QString openedPath;

QSqlDatabase connection()
{
    if (QSqlDatabase::contains())
        return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    return QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
}
}

namespace Database {

bool open(const QString &path, QString *error)
{
    close();
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
        return false;
    }
    QSqlDatabase db = connection();
    // mode=rw: SQLite refuses to create a missing file.
    QUrl uri = QUrl::fromLocalFile(info.absoluteFilePath());
    uri.setScheme(QStringLiteral("file"));
    db.setDatabaseName(uri.toString() + QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        *error = db.lastError().text();
        return false;
    }
    // A file that is not a station database fails here rather than at the first screen.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_schema"))) {
        *error = probe.lastError().text();
        db.close();
        return false;
    }
    openedPath = info.absoluteFilePath();
    return true;
}

bool reopen(QString *error) { return open(openedPath, error); }

void close()
{
    if (QSqlDatabase::contains())
        connection().close();
}

bool isOpen() { return QSqlDatabase::contains() && connection().isOpen(); }

QString filePath() { return openedPath; }
}
