#pragma once

#include <QString>

// The program's folder: where the database file, the port links and the station's files lie.
// It is the folder of the executable; tests point it at a temporary folder.
namespace AppPaths {
QString programFolder();
void setProgramFolder(const QString &folder);   // empty: the executable's folder again
QString inProgramFolder(const QString &fileName);
QString databaseFile();   // weightment.xml
}
