/*
 * Turns a stored value into box text: null gives `ifNull`, a double goes through Numbers::format,
 * anything else its toString.
 */
#include "domain/weighing/StoredText.h"

#include "platform/Numbers.h"

namespace StoredText {
QString shown(const QVariant &value, const QString &ifNull)
{
    if (value.isNull())
        return ifNull;
    if (value.typeId() == QMetaType::Double)
        return Numbers::format(value.toDouble());
    return value.toString();
}
}
