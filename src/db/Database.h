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
Result<void> reopen();   // on the file last opened
void close();
bool isOpen();
QString filePath();
}
