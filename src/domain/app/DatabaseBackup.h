#pragma once

#include "platform/Result.h"

#include <QString>

// The one backup copy of the database file, under the name kept in bpath.
namespace DatabaseBackup {
// The stored file name; empty when none is stored.
Result<QString> storedPath();
Result<void> storePath(const QString &path, int rowId);

// The file the copy was taken to; a failure's message is what the operator is told, and a copy that
// could not be followed by opening the database again is a failure too. Copies nothing from a
// damaged database (SQLite's quick check). The target is opened (a temporary file beside it, so
// that a failed copy never leaves half a file under its name) before the connection is closed,
// so that a target that cannot be written leaves the station as it was. Then it closes the
// connection, copies the file, and opens the connection again whatever happened, before anyone
// is told, so that nothing else meets a closed connection.
Result<QString> take();
// take() and its message in a box: the weighing screen's BACKUP button. Whether the copy was taken.
bool takeAndReport();
}
