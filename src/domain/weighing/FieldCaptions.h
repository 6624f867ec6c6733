#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

// The site's names for the weighing screen's fields (table `fld`, in ID order) and the main-window
// menus named after them.
namespace FieldCaptions {

inline constexpr int rows = 17;
inline constexpr int firstUserField = 12;   // rows 12 to 17 name user fields 1 to 6

// At most 17, in ID order; a Null name reads "1".
Result<QStringList> read();
}
