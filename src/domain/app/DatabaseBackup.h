#pragma once

#include <QString>

// The one backup copy of the database file, under the name kept in bpath.
namespace DatabaseBackup {
// The stored file name; empty when none is stored.
QString storedPath(bool *ok = nullptr);
bool storePath(const QString &path, int rowId, QString *error);

struct Outcome
{
    bool taken = false;
    QString target;
    QString message;   // what the operator is told
};

// Runs SQLite's quick check first and copies nothing from a damaged database. Otherwise closes the
// connection, copies the file to the stored name (through a temporary file beside it, so
// that a failed copy never leaves half a file under that name), and opens the connection again
// whatever happened, before anyone is told, so that nothing else meets a closed connection.
Outcome take();
// take() and its message in a box: the weighing screen's BACKUP button.
Outcome takeAndReport();
}
