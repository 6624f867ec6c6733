#pragma once

#include "platform/Result.h"

#include <QString>

// The one connection of the station, on weightment.xml in the program's folder.
// Opened once at start and kept; only the backup copy closes and reopens it.
namespace Database {
// Opens the existing station database; never creates one, and never changes a file it refuses:
// one that is empty, not a database SQLite can read, without the station's tables, or one that
// the station could not save to (the file, or its folder, where SQLite keeps its journal).
// A failure says why in words for the site manager, naming the file.
Result<void> open(const QString &filePath);
// SQLite's quick check of the whole open file, which start-up runs before anything is written. A
// failure names the file and says that it is damaged and that the last backup copy can be restored,
// or that another program holds it; the file is left as it is either way. A sound file is then put
// on the write-ahead log (readersBesideSaves).
Result<void> checkWhole();
// The open file on SQLite's write-ahead log, where a long read (a report's preview) never makes a
// save wait. The setting stays with the file; the delivered database is made with it.
Result<void> readersBesideSaves();
// Every save in the file itself and the log empty, for a copy of the file alone: fails while a
// report still reads from an earlier state.
Result<void> settleLog();
// What the quick check finds wrong with the open file, in SQLite's words; empty when nothing. A
// failure says that another program holds the file, which keeps the check from running.
Result<QString> damage();
// The file last opened, again, after the backup copy: none of open()'s refusals, which were passed
// at the start, since refusing now would leave the station without its database. Safe saving is
// set up as open() sets it; should that fail, the failure is told and the connection stays open.
Result<void> reopen();
void close();
bool isOpen();
QString filePath();
}
