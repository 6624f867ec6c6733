#pragma once

#include "db/Database.h"
#include "db/DeliveredDatabase.h"
#include "platform/AppPaths.h"

#include <QString>
#include <QTextStream>

// A fresh delivered database in folder, made the program's folder and opened as the program opens it.
// On failure the reason goes to out.
inline bool openBenchStation(const QString &folder, QTextStream &out)
{
    QString error;
    if (!DeliveredDatabase::make(folder, QStringLiteral("bench-only"), &error)) {
        out << error << "\n";
        return false;
    }
    AppPaths::setProgramFolder(folder);
    if (!Database::open(AppPaths::databaseFile(), &error)) {
        out << error << "\n";
        return false;
    }
    return true;
}
