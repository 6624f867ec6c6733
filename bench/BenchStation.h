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
    Result<void> done = DeliveredDatabase::make(folder, QStringLiteral("bench-only"));
    if (done.ok()) {
        AppPaths::setProgramFolder(folder);
        done = Database::open(AppPaths::databaseFile());
    }
    if (!done.ok())
        out << done.error() << "\n";
    return done.ok();
}
