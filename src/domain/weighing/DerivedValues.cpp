#include "domain/weighing/DerivedValues.h"

#include "platform/Numbers.h"

#include <cmath>

namespace {
// Any size: what is worked out is held to the ceiling of its own box.
double valueOf(const QString &text) { return Numbers::parseAnySize(text).value_or(0); }

// Money is held as whole ten-thousandths in 64 bits, and no amount goes beyond an amount box's ceiling.
constexpr double largestMoneyUnits = Numbers::amountCeiling * 10000;

qint64 roundUnitsToWhole(qint64 units)
{
    qint64 whole = units / 10000;
    const qint64 rest = units % 10000;   // same sign as units
    if (rest > 5000 || (rest == 5000 && whole % 2 != 0))
        ++whole;
    else if (rest < -5000 || (rest == -5000 && whole % 2 != 0))
        --whole;
    return whole;
}
}

namespace DerivedValues {
QString netAfterGrossChange(const QString &gross, const QString &tare)
{
    const double g = valueOf(gross);
    const double t = valueOf(tare);
    if (tare.isEmpty() || t > g || t == 0)
        return QStringLiteral("0");
    return Numbers::format(g - t);
}

QString netAfterTareChange(const QString &gross, const QString &tare)
{
    const double g = valueOf(gross);
    const double t = valueOf(tare);
    if (gross.isEmpty() || t > g)
        return QStringLiteral("0");
    return Numbers::format(g - t);
}

std::optional<QString> amount(const QString &net, const QString &pricePerTonne)
{
    const double units = std::nearbyint(valueOf(pricePerTonne) * valueOf(net) / 1000 * 10000);
    if (!std::isfinite(units) || std::fabs(units) > largestMoneyUnits)
        return std::nullopt;
    return QString::number(roundUnitsToWhole(qint64(units)));
}
}
