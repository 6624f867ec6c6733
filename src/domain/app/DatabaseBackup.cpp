#include "domain/app/DatabaseBackup.h"

#include "db/Database.h"
#include "db/Settings.h"
#include "db/Sql.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QSaveFile>

namespace {
// The database file copied into `out`, which is open; an empty text when it succeeded.
QString copyInto(const QString &source, QSaveFile &out)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        out.cancelWriting();
        return in.errorString();
    }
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

QString notTakenMessage(const QString &target, const QString &why)
{
    return QStringLiteral("Backup not taken to '%1': %2").arg(target, why);
}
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
    QString target = stored.valueOr({});
    const auto notTaken = [&](const QString &why) -> Result<QString> { return Failure{notTakenMessage(target, why)}; };
    if (!stored.ok())
        return notTaken(QStringLiteral("the backup path could not be read"));
    // A damaged database is not copied: its copy would replace the last good one.
    const Result<QString> damaged = Database::damage();
    if (!damaged.ok())
        return notTaken(damaged.error());
    if (!damaged->isEmpty())
        return notTaken(QStringLiteral("the station's database is damaged, so it was not copied and the last backup "
                                       "copy was left as it is. SQLite's check found: %1")
                            .arg(*damaged));
    if (target.isEmpty())
        return notTaken(QStringLiteral("no backup path is set"));
    // The copy is begun while the connection is still open: a target that cannot be written
    // leaves the station as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return notTaken(out.errorString());
    if (const Result<void> settled = Database::settleLog(); !settled.ok()) {
        out.cancelWriting();
        return notTaken(settled.error());
    }
    // The copy holds the password hashes: readable by its owner only, like the database.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Database::close();
    const QString copyFailure = copyInto(AppPaths::databaseFile(), out);
    const Result<void> reopened = Database::reopen();
    QString message = copyFailure.isEmpty() ? takenMessage(target) : notTakenMessage(target, copyFailure);
    if (!reopened.ok())
        message += QStringLiteral("\nThe database could not be opened again: %1")
                       .arg(reopened.error().isEmpty() ? QStringLiteral("unknown error") : reopened.error());
    if (!copyFailure.isEmpty() || !reopened.ok())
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
