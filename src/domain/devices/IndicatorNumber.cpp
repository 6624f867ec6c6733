#include "domain/devices/IndicatorNumber.h"

#include <cmath>

namespace {
bool skipped(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// The characters that count, blanks taken out.
QString significant(const QString &text)
{
    QString s;
    for (QChar c : text)
        if (!skipped(c))
            s.append(c);
    return s;
}

std::optional<double> radixNumber(const QString &digits, int base)
{
    qint64 value = 0;
    int count = 0;
    for (QChar c : digits) {
        const int d = c.isDigit() ? c.digitValue()
                                  : (base == 16 && c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F')
                                         ? c.toUpper().unicode() - 'A' + 10
                                         : -1);
        if (d < 0 || d >= base)
            break;
        value = value * base + d;
        if (value > 0xFFFFFFFFLL)
            return std::nullopt;
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    return double(value);
}
}

namespace IndicatorNumber {

std::optional<double> read(const QString &cut)
{
    const QString s = significant(cut);
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return radixNumber(s.mid(2), 16);
    if (s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive))
        return radixNumber(s.mid(2), 8);

    int i = 0;
    QString number;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        number.append(s.at(i++));
    int digits = 0;
    bool point = false;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        number.append(c);
        ++i;
    }
    if (digits == 0)
        return std::nullopt;
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s.at(i).toUpper() == QLatin1Char('E') || s.at(i).toUpper() == QLatin1Char('D'))) {
        int j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            exponent.append(s.at(j++));
        int expDigits = 0;
        while (j < s.size() && s.at(j).isDigit() && s.at(j).unicode() < 128) {
            exponent.append(s.at(j++));
            ++expDigits;
        }
        if (expDigits > 0)
            number.append(exponent);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
}
