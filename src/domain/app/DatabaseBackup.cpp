/*
 * Reads and writes the backup target kept in the BackupPath settings, and takes the copy. take
 * checks, in order, that the path was read, that the database passes its damage check and that a
 * path is set. Only then does Database::copyTo write the copy. Each failure is wrapped with the
 * target into the operator's message, which takeAndReport shows in a box.
 */
#include "domain/app/DatabaseBackup.h"

#include "db/Database.h"
#include "db/Settings.h"
#include "db/Sql.h"
#include "platform/Dialogs.h"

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
    // Reads the first BackupPath row; a failed read is reported as a failure, not as an empty
    // path.
    const Settings::Values row = Settings::first<Settings::BackupPath>();
    if (row.failed())
        return Failure{row.error()};
    return row.text(Settings::BackupPath::backuppath);
}

Result<void> storePath(const QString &path, int rowId)
{
    // Checked before anything is written, so a refused path leaves the stored one in place.
    if (const QString why = Database::copyTargetProblem(path); !why.isEmpty())
        return Failure{QStringLiteral("'%1' cannot take the backup copy: %2").arg(path, why)};
    Settings::Change change = Settings::Change::of<Settings::BackupPath>();
    change.set(Settings::BackupPath::backuppath, path);
    const SqlResult r = change.run(rowId);
    if (!r.ok)
        return Failure{r.error};
    // Zero rows changed means no row has that id, which is reported instead of counted as stored.
    if (r.rowsAffected == 0)
        return Failure{QStringLiteral("There is no backup path row %1.").arg(rowId)};
    return {};
}

Result<QString> take()
{
    const Result<QString> stored = storedPath();
    // Kept even when the read failed, so the message can still name a target, empty in that case.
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
    if (const Result<void> copied = Database::copyTo(target); !copied.ok())
        return notTaken(copied.error());
    return target;
}

bool takeAndReport()
{
    const Result<QString> taken = take();
    boxes().message(taken.ok() ? takenMessage(taken.value()) : taken.error(),
                    taken.ok() ? Dialogs::Icon::None : Dialogs::Icon::Critical);
    return taken.ok();
}
}
