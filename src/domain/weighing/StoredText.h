#pragma once

#include <QString>
#include <QVariant>

// A stored value as a box shows it: numbers written with "." and without exponent, text as it is.
namespace StoredText {
QString shown(const QVariant &value, const QString &ifNull = {});
}
