#pragma once

#include <QString>

// The one connection of the station, on weightment.xml in the program's folder.
// Opened once at start and kept; only the backup copy closes and reopens it.
namespace Database {
// Opens the existing file; never creates one. On failure returns false and sets error.
bool open(const QString &filePath, QString *error);
bool reopen(QString *error);   // on the file last opened
void close();
bool isOpen();
QString filePath();
}
