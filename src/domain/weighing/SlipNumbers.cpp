/*
 * Gives the next slip number of a weighbridge and tells whether a numeric text is too large to
 * hold.
 */
#include "domain/weighing/SlipNumbers.h"

#include "domain/weighing/SlipFinder.h"
#include "platform/Numbers.h"

#include <QRegularExpression>

namespace SlipNumbers {
Result<qint64> next(const QString &weighbridge)
{
    const SlipFinder::Found last = SlipFinder::last(weighbridge);
    if (!last.ok())
        return last.failure();
    // A weighbridge without slips starts at 1.
    return last->value_or(0) + 1;
}

bool tooLarge(const QString &text)
{
    if (Numbers::whole(text))
        return false;
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    // Only a whole number, with an optional sign, that Numbers::whole rejected counts as too
    // large.
    return digits.match(text.trimmed()).hasMatch();
}
}
