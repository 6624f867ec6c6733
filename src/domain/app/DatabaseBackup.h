#pragma once

#include "platform/Result.h"

#include <QString>

// The one backup copy of the database file, under the name kept in bpath.
namespace DatabaseBackup {
// The stored file name; empty when none is stored.
Result<QString> storedPath();
// Stores nothing where the copy could not be taken (Database::copyTargetProblem), and says why.
Result<void> storePath(const QString &path, int rowId);

// The file the copy was taken to; a failure's message is what the operator is told. Copies nothing
// from a damaged database (SQLite's quick check). The copy holds every save reported before it
// began, whatever a report is reading meanwhile; a target that cannot be written leaves the last
// copy and the station as they were.
Result<QString> take();
// take() and its message in a box: the weighing screen's BACKUP button. Whether the copy was taken.
bool takeAndReport();
}
