#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// Box texts as the master tables store them.
namespace MasterValues {
// An empty box is stored as empty text, never as Null.
QVariant text(const QString &box);
// A number box: empty gives Null, a number gives the number, anything else nothing.
std::optional<QVariant> number(const QString &box);
// A key box that must hold a whole number.
std::optional<qint64> wholeNumber(const QString &box);
// A stored number as a box shows it; Null gives the fallback.
QString shown(const QVariant &stored, const QString &ifNull = {});
}
