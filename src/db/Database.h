#pragma once

#include "platform/Result.h"

#include <QString>

// The one connection of the station, on weightment.xml in the program's folder.
// Opened once at start and kept until the program ends.
namespace Database {
// Opens the existing station database; never creates one, and never changes a file it refuses:
// one that is empty, not a database SQLite can read, without the station's tables, or one that
// the station could not save to (the file, the log and its index beside it, or its folder, where
// SQLite keeps them; a disk that is full, read-only or failing, named, is never taken for damage
// nor for a matter of a file's permissions). A failure says why in words for the site
// manager, naming the file.
Result<void> open(const QString &filePath);
// SQLite's quick check of the whole open file, which start-up runs before anything is written. A
// failure names the file and says that it is damaged and how the last backup copy is restored,
// or that another program holds it; the file is left as it is either way. A sound file is then put
// on the write-ahead log (readersBesideSaves).
Result<void> checkWhole();
// The open file on SQLite's write-ahead log, where a long read (a report's preview) never makes a
// save wait. The setting stays with the file; the delivered database is made with it.
Result<void> readersBesideSaves();
// Why a copy of the open database may not be written at `target`, in words that follow "…: ";
// empty when it may. Judged on the file that the system reaches at `target`, its folder resolved
// through the system (a link followed before the ".." after it): never the database file itself,
// nor a file that SQLite keeps beside it (the log, its index, the rollback journal; there now or
// not yet), whatever reaches them: a link, another name of the same file, "./", "..", a doubled
// slash. Nor one of the station's own files (StationFiles). Nor a folder, nor a name longer than the
// file system takes, nor a folder whose path is too long for SQLite to write the copy in.
QString copyTargetProblem(const QString &target);
// The station's own file that `path` reaches, in words that follow "it is ": the open database file
// or a file that SQLite keeps beside it, judged as copyTargetProblem judges them, or one of
// StationFiles; empty when none. Nothing but SQLite opens the database's files (a handle of the
// station's own, closed, would drop SQLite's locks), and nothing the operator names is written
// over any of them.
QString ownFileAt(const QString &path);
// A copy of the open database as of now, with every save reported so far, under `target`: written
// through SQLite beside it and put in its place only when whole, readable by its owner only, as it
// holds the password hashes. The station's connection stays open and keeps its locks throughout.
// Refused where copyTargetProblem says so.
Result<void> copyTo(const QString &target);
// What the quick check finds wrong with the open file, in SQLite's words; empty when nothing. A
// failure says that another program holds the file, or that its disk is full or failing, which
// keeps the check from running.
Result<QString> damage();
// Words naming the disk of the database file `filePath` when a write beside it failed with
// `systemCode` (errno) because of the disk: no room or quota left, mounted read-only, or failing.
// `failure` says what failed; the system's words follow it. Empty when the disk is not to blame.
QString diskProblem(const QString &filePath, int systemCode, const QString &failure);
// Closes the connection; as the file's last user it folds the write-ahead log into the file.
void close();
// Closes the connection and leaves the file and its log as they are: for a file the station refused.
void closeLeavingFile();
bool isOpen();
QString filePath();
}
