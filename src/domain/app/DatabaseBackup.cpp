#include "domain/app/DatabaseBackup.h"

#include "db/Database.h"
#include "db/Settings.h"
#include "db/Sql.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QSaveFile>

namespace {
// SQLite's quick check of the open database; empty when it finds nothing wrong.
QString damage()
{
    const SqlResult r = Sql::run(QStringLiteral("pragma quick_check"));
    if (!r.ok)
        return r.error;
    QStringList found;
    for (const QVariantList &row : r.rows)
        found << row.value(0).toString();
    if (found == QStringList{QStringLiteral("ok")})
        return {};
    return found.mid(0, 3).join(QStringLiteral("; "));
}

// The copy itself; an empty text when it succeeded.
QString copyFile(const QString &source, const QString &target)
{
    if (target.isEmpty())
        return QStringLiteral("no backup path is set");
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    // The copy holds the password hashes: readable by its owner only, like the database.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0) {
            out.cancelWriting();
            return in.errorString();
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n) {
            QString error = out.errorString();
            out.cancelWriting();
            return error;
        }
    }
    if (!out.commit())
        return out.errorString();
    return {};
}
}

namespace DatabaseBackup {

QString storedPath(bool *ok)
{
    const Settings::Values row = Settings::first<Settings::BackupPath>();
    if (ok)
        *ok = !row.failed();
    return row.text(Settings::BackupPath::backuppath);
}

bool storePath(const QString &path, int rowId, QString *error)
{
    Settings::Change change = Settings::Change::of<Settings::BackupPath>();
    change.set(Settings::BackupPath::backuppath, path);
    const SqlResult r = change.run(rowId);
    if (!r.ok) {
        *error = r.error;
        return false;
    }
    if (r.rowsAffected == 0) {
        *error = QStringLiteral("There is no backup path row %1.").arg(rowId);
        return false;
    }
    return true;
}

Outcome take()
{
    Outcome out;
    bool read = false;
    out.target = storedPath(&read);
    QString copyFailure = QStringLiteral("the backup path could not be read");
    QString openFailure;
    // A damaged database is not copied: its copy would replace the last good one.
    const QString damaged = read ? damage() : QString();
    if (!damaged.isEmpty()) {
        copyFailure = QStringLiteral("the station's database is damaged, so it was not copied and the last backup copy "
                                     "was left as it is. SQLite's check found: %1").arg(damaged);
    } else if (read) {
        Database::close();
        copyFailure = copyFile(AppPaths::databaseFile(), out.target);
        if (!Database::reopen(&openFailure) && openFailure.isEmpty())
            openFailure = QStringLiteral("unknown error");
    }
    out.taken = copyFailure.isEmpty();
    out.message = out.taken ? QStringLiteral("backup Taken To '%1'").arg(out.target)
                            : QStringLiteral("Backup not taken to '%1': %2").arg(out.target, copyFailure);
    if (!openFailure.isEmpty())
        out.message += QStringLiteral("\nThe database could not be opened again: %1").arg(openFailure);
    return out;
}

Outcome takeAndReport()
{
    Outcome out = take();
    const bool allWell = out.taken && Database::isOpen();
    boxes().message(out.message, allWell ? Dialogs::Icon::None : Dialogs::Icon::Critical);
    return out;
}
}
