#pragma once

#include "platform/Result.h"

#include <QStringList>
#include <optional>

// The weighing screen's tab order (table tab, row 1) and its delivered defaults (tabdefault).
namespace TabOrderSettings {
// The 27 numbers as text, in the order of LayoutColumns::tabOrder(); a Null shows 0.
// Empty when the table cannot be read or has no row.
std::optional<QStringList> stored();
std::optional<QStringList> defaults();
// The captions of the six user fields (fld rows 12 to 17 in ID order); a Null shows "1".
// Rows that are missing are left out.
QStringList userFieldCaptions();
// Stores the 27 boxes; refuses (and writes nothing) when one is not a whole number.
// badIndex is the box at fault, or -1.
Result<void> store(const QStringList &texts, int *badIndex = nullptr);
}
