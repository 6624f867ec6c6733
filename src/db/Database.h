#pragma once

#include <QString>

// The one connection of the station, on weightment.xml in the program's folder.
// Opened once at start and kept; only the backup copy closes and reopens it.
namespace Database {
// Opens the existing station database; never creates one, and never changes a file it refuses:
// one that is empty, not a database SQLite can read, without the station's tables, or one that
// the station could not save to (the file, or its folder, where SQLite keeps its journal).
// On failure returns false and sets error, in words for the site manager, naming the file.
bool open(const QString &filePath, QString *error);
bool reopen(QString *error);   // on the file last opened
void close();
bool isOpen();
QString filePath();
}
