#pragma once

#include "platform/Result.h"

#include <QStringList>

// Makes the database file that an installation is delivered with: every table, every settings and
// layout row, the administrator "ruvel" and the screen passwords, all hashed from one password.
namespace DeliveredDatabase {
inline constexpr const char *administrator = "ruvel";

// Never overwrites an existing file; the new file is readable by its owner only.
Result<void> make(const QString &folder, const QString &adminPassword);

// The names of the tables that make() creates.
QStringList tables();
}
