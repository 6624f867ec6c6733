#include "domain/devices/IndicatorNumber.h"

#include "platform/Numbers.h"

namespace IndicatorNumber {

std::optional<double> read(const QString &cut)
{
    // Only blanks pad a weight: the grammar's own trimming would let tabs and other spaces through.
    const auto blank = [](QChar c) { return c == QLatin1Char(' '); };
    qsizetype from = 0;
    qsizetype to = cut.size();
    while (from < to && blank(cut.at(from)))
        ++from;
    while (to > from && blank(cut.at(to - 1)))
        --to;
    QString number = cut.mid(from, to - from);
    // A sign that stands apart from the right-justified digits, as "-   120".
    if (number.startsWith(QLatin1Char('+')) || number.startsWith(QLatin1Char('-'))) {
        qsizetype digits = 1;
        while (digits < number.size() && blank(number.at(digits)))
            ++digits;
        number.remove(1, digits - 1);
    }
    if (number.trimmed().size() != number.size())
        return std::nullopt;
    return Numbers::parseAnySize(number);
}
}
