/*
 * Reads and writes numbers in one grammar that does not depend on locale. parseAnySize checks the
 * text against the grammar and for finiteness. read adds the ceiling of a kind and words the
 * refusal. parse, readBox, isNumber and valueOr build on read, with Amount as the kind when none
 * is given. format writes values back with no exponent and no "-0".
 */
#include "platform/Numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace {
const char *nameOf(Numbers::Kind kind)
{
    switch (kind) {
    case Numbers::Kind::Weight: return "a weight";
    case Numbers::Kind::Rate: return "a rate";
    case Numbers::Kind::Amount: return "an amount";
    }
    return "a number";
}
}

namespace Numbers {

double ceiling(Kind kind)
{
    switch (kind) {
    case Kind::Weight: return weightCeiling;
    case Kind::Rate: return rateCeiling;
    case Kind::Amount: return amountCeiling;
    }
    return 0;
}

std::optional<double> parseAnySize(const QString &text)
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

bool isNumber(const QString &text) { return parse(text).has_value(); }

std::optional<double> parse(const QString &text) { return parse(text, Kind::Amount); }

double valueOr(const QString &text, double fallback) { return parse(text).value_or(fallback); }

Result<double> read(const QString &text, Kind kind)
{
    const std::optional<double> v = parseAnySize(text);
    if (!v)
        return Failure{QStringLiteral("is not a number")};
    // With Kind::Weight, "1000000" fails because it is above 999999, and the text reads "is beyond
    // the ceiling of a weight, 999999 either way".
    if (std::fabs(*v) > ceiling(kind))
        return Failure{QStringLiteral("is beyond the ceiling of %1, %2 either way")
                           .arg(QLatin1String(nameOf(kind)), QString::number(ceiling(kind), 'f', 0))};
    return *v;
}

std::optional<double> parse(const QString &text, Kind kind)
{
    const Result<double> v = read(text, kind);
    return v.ok() ? std::optional<double>(v.value()) : std::nullopt;
}

Result<double> readBox(const QString &text, Kind kind, const QString &box, const QString &notNumber)
{
    Result<double> v = read(text, kind);
    if (v.ok())
        return v;
    // A failed read is either no number at all or too large a one, and parsing again tells which
    // message the box gets.
    if (!parseAnySize(text))
        return Failure{notNumber};
    return Failure{QStringLiteral("The %1 \"%2\" %3.").arg(box, text.trimmed(), v.error())};
}

std::optional<qint64> whole(const QString &text)
{
    const std::optional<double> v = parseAnySize(text);
    // 9.0e15 stays below 2^53, so each whole value let through converts to qint64 exactly. "7.5"
    // fails the truncation test.
    if (!v || std::trunc(*v) != *v || std::fabs(*v) > 9.0e15)
        return std::nullopt;
    return qint64(*v);
}

double leading(const QString &text)
{
    QString packed = text;
    // Blanks are removed everywhere, not only at the start, so "1 2.5kg" reads as 12.5.
    packed.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    static const QRegularExpression prefix(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?"));
    const QRegularExpressionMatch m = prefix.match(packed);
    if (!m.hasMatch())
        return 0;
    const double v = m.captured(0).toDouble();
    return std::isfinite(v) ? v : 0;
}

QString format(double value)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");   // no "-0"
    // The shortest text that shows the value to 15 significant digits, without an exponent. Near
    // the largest double the rounding can overflow: such a value is written as it is.
    double rounded = QString::number(value, 'g', 15).toDouble();
    if (!std::isfinite(rounded))
        rounded = value;
    const int magnitude = int(std::floor(std::log10(std::fabs(rounded))));
    // The decimals keep 15 significant digits. 1234.5 has magnitude 3, so 11 decimals give
    // "1234.50000000000", trimmed to "1234.5". 12340 has magnitude 4 and gives "12340.0000000000",
    // trimmed to "12340".
    const int decimals = qBound(0, 14 - magnitude, 30);
    QString s = QString::number(rounded, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString format(double value, int decimals)
{
    if (value == 0 || !std::isfinite(value))
        value = 0;   // no "-0"
    return QString::number(value, 'f', decimals);
}

double roundHalfEven(double value) { return std::nearbyint(value); }

}
