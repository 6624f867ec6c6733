/*
 * Writes the reading as Latin-1 plus CR LF through QSaveFile to the path StationFiles gives,
 * returning false when open or commit fails.
 */
#include "domain/weighing/LiveReadingFile.h"

#include "db/StationFiles.h"

#include <QSaveFile>

namespace LiveReadingFile {

QString path() { return StationFiles::liveReadingFile(); }

bool write(const QString &reading)
{
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reading.toLatin1() + "\r\n");
    return file.commit();
}
}
