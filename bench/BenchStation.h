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
    QString error;
    AppPaths::setProgramFolder(folder);
    if (!Database::open(AppPaths::databaseFile(), &error)) {
        out << error << "\n";
        return false;
    }
    return true;
}

// A fresh delivered database in folder, opened as above.
inline bool openBenchStation(const QString &folder, QTextStream &out)
{
    QString error;
    if (!DeliveredDatabase::make(folder, QStringLiteral("bench-only"), &error)) {
        out << error << "\n";
        return false;
    }
    return reopenBenchStation(folder, out);
}
