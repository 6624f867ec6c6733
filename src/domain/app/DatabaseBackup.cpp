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

namespace {
QString takenMessage(const QString &target) { return QStringLiteral("backup Taken To '%1'").arg(target); }
}

Result<QString> storedPath()
{
    const Settings::Values row = Settings::first<Settings::BackupPath>();
    if (row.failed())
        return Failure{row.error()};
    return row.text(Settings::BackupPath::backuppath);
}

Result<void> storePath(const QString &path, int rowId)
{
    Settings::Change change = Settings::Change::of<Settings::BackupPath>();
    change.set(Settings::BackupPath::backuppath, path);
    const SqlResult r = change.run(rowId);
    if (!r.ok)
        return Failure{r.error};
    if (r.rowsAffected == 0)
        return Failure{QStringLiteral("There is no backup path row %1.").arg(rowId)};
    return {};
}

Result<QString> take()
{
    const Result<QString> stored = storedPath();
    const bool read = stored.ok();
    QString target = stored.valueOr({});
    QString copyFailure = QStringLiteral("the backup path could not be read");
    QString openFailure;
    // A damaged database is not copied: its copy would replace the last good one.
    const QString damaged = read ? damage() : QString();
    if (!damaged.isEmpty()) {
        copyFailure = QStringLiteral("the station's database is damaged, so it was not copied and the last backup copy "
                                     "was left as it is. SQLite's check found: %1")
                          .arg(damaged);
    } else if (read) {
        Database::close();
        copyFailure = copyFile(AppPaths::databaseFile(), target);
        if (const Result<void> reopened = Database::reopen(); !reopened.ok())
            openFailure = reopened.error().isEmpty() ? QStringLiteral("unknown error") : reopened.error();
    }
    QString message = copyFailure.isEmpty() ? takenMessage(target)
                                            : QStringLiteral("Backup not taken to '%1': %2").arg(target, copyFailure);
    if (!openFailure.isEmpty())
        message += QStringLiteral("\nThe database could not be opened again: %1").arg(openFailure);
    if (!copyFailure.isEmpty() || !openFailure.isEmpty())
        return Failure{message};
    return target;
}

bool takeAndReport()
{
    const Result<QString> taken = take();
    const bool allWell = taken.ok() && Database::isOpen();
    boxes().message(taken.ok() ? takenMessage(taken.value()) : taken.error(),
                    allWell ? Dialogs::Icon::None : Dialogs::Icon::Critical);
    return taken.ok();
}
}
