/*
 * Deletes temporary-named files left in the program folder and the report export folder, one pass
 * over each folder.
 */
#include "screens/app/LeftoverFiles.h"

#include "domain/reports/ReportExport.h"
#include "platform/AppPaths.h"
#include "platform/TemporaryFiles.h"

#include <QDir>
#include <QFile>

namespace {
void removeIn(const QString &folder)
{
    const QDir dir(folder);
    // Hidden files are included, symbolic links are skipped and subfolders are not searched.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (TemporaryFiles::isTemporaryName(name))
            QFile::remove(dir.filePath(name));   // one that stays is tried again at the next start
}
}

namespace LeftoverFiles {

void remove()
{
    removeIn(AppPaths::programFolder());
    removeIn(ReportExport::folder());
}
}
