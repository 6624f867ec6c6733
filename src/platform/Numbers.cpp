#include "platform/Numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace Numbers {

bool isNumber(const QString &text) { return parse(text).has_value(); }

std::optional<double> parse(const QString &text)
{
    static const QRegularExpression grammar(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    const QString t = text.trimmed();
    if (!grammar.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);   // QString::toDouble is locale-independent
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double valueOr(const QString &text, double fallback) { return parse(text).value_or(fallback); }

QString format(double value)
{
    if (value == 0)
        return QStringLiteral("0");   // no "-0"
    QString s = QString::number(value, 'f', 6);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

QString format(double value, int decimals)
{
    if (value == 0)
        value = 0;   // no "-0"
    return QString::number(value, 'f', decimals);
}

double roundHalfEven(double value) { return std::nearbyint(value); }

}
