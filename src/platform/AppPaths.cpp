/*
 * Resolves files relative to the executable's folder, unless a folder has been set in the one
 * static override. Every path built here follows that override.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// When empty, programFolder falls back to the executable's folder.
QString overridden;
}

namespace AppPaths {
QString programFolder() { return overridden.isEmpty() ? QCoreApplication::applicationDirPath() : overridden; }

void setProgramFolder(const QString &folder) { overridden = folder; }

QString inProgramFolder(const QString &fileName) { return QDir(programFolder()).filePath(fileName); }

QString databaseFile() { return inProgramFolder(QStringLiteral("weightment.xml")); }
}
