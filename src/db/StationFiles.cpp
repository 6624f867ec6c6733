/*
 * Names the station's own files and folders, each resolved into the program folder through
 * AppPaths except the live reading file, which follows the process's working folder. roleAt puts
 * these paths in two tables, each path with a sentence saying what it is to the station. It then
 * walks every place the given path reaches through links and returns the first sentence that
 * matches.
 */
#include "db/StationFiles.h"

#include "db/DeliveredWorkbook.h"
#include "platform/AppPaths.h"
#include "platform/TemporaryFiles.h"

#include <QCoreApplication>
#include <QDir>

namespace StationFiles {

QString lockFile() { return AppPaths::inProgramFolder(QStringLiteral(".weighbridge.lock")); }

QString erpWorkbook() { return AppPaths::inProgramFolder(DeliveredWorkbook::fileName); }

QString reportTemplate() { return AppPaths::inProgramFolder(DeliveredWorkbook::reportTemplate); }

QString billFile() { return AppPaths::inProgramFolder(QStringLiteral("billing.doc")); }

QString reportsFolder() { return AppPaths::inProgramFolder(QStringLiteral("reports")); }

QString portsFolder() { return AppPaths::inProgramFolder(QStringLiteral("ports")); }

QString saveSound() { return AppPaths::inProgramFolder(QStringLiteral("audio.mp3")); }

// QDir::current() is the working folder, so this file moves with it, not with the program folder.
QString liveReadingFile() { return QDir::current().filePath(QStringLiteral("weight.txt")); }

QString roleAt(const QString &path)
{
    // Shown paths are cleaned and given the platform's separators, so the message names the file
    // in the form the operator would type it.
    const auto shown = [](const QString &file) { return QDir::toNativeSeparators(QDir::cleanPath(file)); };
    const struct
    {
        QString file;
        const char *role;
    } files[] = {
        {reportTemplate(), "the report template '%1', from which the station makes every report workbook"},
        {erpWorkbook(), "the ERP workbook '%1', which the station fills with every slip"},
        {billFile(), "the bill file '%1', which the station writes the party bills into"},
        {lockFile(), "the station's lock file '%1', which keeps a second station off its folder"},
        {saveSound(), "the sound file '%1', which the station plays when a slip is saved"},
        {liveReadingFile(), "the file '%1', which the station writes each reading of the scale into"},
        {QCoreApplication::applicationFilePath(), "the station's program '%1' itself"},
    };
    const struct
    {
        QString folder;
        const char *role;
    } folders[] = {
        {reportsFolder(), "a file in the folder '%1', where the station writes its report workbooks"},
        {portsFolder(), "a file in the folder '%1', whose links lead the station to its serial ports"},
    };
    // Places are tried in the order reachedThroughLinks lists them. Within one place, an exact
    // file beats a folder, and a folder beats a temporary name.
    for (const TemporaryFiles::Reached &at : TemporaryFiles::reachedThroughLinks(path)) {
        for (const auto &own : files)
            if (TemporaryFiles::isAt(at, own.file))
                return QString::fromLatin1(own.role).arg(shown(own.file));
        for (const auto &own : folders)
            if (TemporaryFiles::isIn(at, own.folder))
                return QString::fromLatin1(own.role).arg(shown(own.folder));
        // A temporary name counts only when paired with the program folder, which is where the
        // start's clean-up removes such files.
        if (TemporaryFiles::isTemporaryName(at.name) && TemporaryFiles::isIn(at, AppPaths::programFolder()))
            return QStringLiteral("named as a file that a write of the station left unfinished, which the station "
                                  "removes from '%1' when it starts")
                .arg(shown(AppPaths::programFolder()));
    }
    // No reached place matched any entry, so the path is none of the station's files.
    return {};
}
}
