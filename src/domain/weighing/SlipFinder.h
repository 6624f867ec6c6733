#pragma once

#include "platform/Result.h"

#include <QString>
#include <optional>

// A stored slip of one weighbridge looked for by its number, for the keys that show one read-only.
namespace SlipFinder {
// The slip's number; none: no such slip.
using Found = Result<std::optional<qint64>>;

// The slip with the highest number of the weighbridge (not necessarily the one weighed last).
Found last(const QString &weighbridge);
// The slip whose number the operator typed; an answer that is no slip number finds none.
Found typed(const QString &answer, const QString &weighbridge);
// A slip number is whole digits, blanks around it allowed: " 7" is slip 7, "1.5" and "12abc" are none.
std::optional<qint64> slipNumberOf(const QString &answer);
}
