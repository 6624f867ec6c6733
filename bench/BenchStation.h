#pragma once

#include "db/Database.h"
#include "db/DeliveredDatabase.h"
#include "platform/AppPaths.h"

#include <QString>
#include <QTextStream>

// The database in folder, made the program's folder and opened as the program opens it: for a
// benchmark's child process on a station made before. On failure the reason goes to out.
inline bool reopenBenchStation(const QString &folder, QTextStream &out)
{
    AppPaths::setProgramFolder(folder);
    if (const Result<void> opened = Database::open(AppPaths::databaseFile()); !opened.ok()) {
        out << opened.error() << "\n";
        return false;
    }
    return true;
}

// A fresh delivered database in folder, opened as above.
inline bool openBenchStation(const QString &folder, QTextStream &out)
{
    if (const Result<void> made = DeliveredDatabase::make(folder, QStringLiteral("bench-only")); !made.ok()) {
        out << made.error() << "\n";
        return false;
    }
    return reopenBenchStation(folder, out);
}
