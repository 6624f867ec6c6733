#pragma once

#include "platform/Numbers.h"
#include "platform/Result.h"

#include <QString>
#include <QVariant>
#include <optional>

// Box texts as the master tables store them.
namespace MasterValues {
// A text to find a stored row by, as it is; empty is empty text, never Null.
QVariant text(const QString &box);
// A text to store: control characters become spaces, so that no name, address or list entry
// breaks a line of the bills, tickets or messages it goes into. Empty is empty text, never Null.
QVariant stored(const QString &box);
// A number box: empty gives Null, a number within the ceiling of its kind gives the number;
// anything else is refused with "Enter Numeric Values", or with the box named when the number is
// too large for it.
Result<QVariant> number(const QString &box, Numbers::Kind kind, const QString &name);
// A key box that must hold a whole number.
std::optional<qint64> wholeNumber(const QString &box);
// A stored number as a box shows it; Null gives the fallback.
QString shown(const QVariant &stored, const QString &ifNull = {});
}
