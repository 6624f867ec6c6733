#include "domain/weighing/LayoutValue.h"

#include "platform/Numbers.h"

#include <cmath>

std::optional<double> layoutValue(const QVariant &stored)
{
    if (stored.isNull())
        return std::nullopt;
    std::optional<double> value;
    if (stored.typeId() == QMetaType::QString) {
        value = Numbers::parse(stored.toString());
    } else {
        bool ok = false;
        const double d = stored.toDouble(&ok);
        if (ok)
            value = d;
    }
    if (!value || !std::isfinite(*value) || *value < 0)
        return std::nullopt;
    return value;
}
