#pragma once

#include <QString>

// The files that the station itself writes or reads in its program folder, besides its database.
// Each is named here once, so that whatever the operator names for another use (the backup copy)
// is judged against all of them.
namespace StationFiles {
QString lockFile();   // one station at a time on the folder
QString erpWorkbook();   // filled with every slip
QString reportTemplate();   // of which each report workbook is a copy
QString billFile();   // the party bills, as text
QString reportsFolder();   // the report workbooks
QString portsFolder();   // the links to the serial ports
QString saveSound();   // played when a slip is saved
QString liveReadingFile();   // each reading of the scale, in the working folder

// The station's own file that `path` reaches, named with what it is to the station, in words that
// follow "it is "; empty when none. Judged as the system resolves the path (each link followed, and
// ".." after it), by file or by the name in its folder, there now or not yet: these files, a file
// in the station's folders, the program itself, and a name that the start's clean-up removes.
QString roleAt(const QString &path);
}
