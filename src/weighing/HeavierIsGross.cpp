/*
 * Swaps a weighing's gross and tare when the tare reads heavier, moves each reading's date and
 * time with it, and rewrites them in the shown format.
 */
#include "weighing/HeavierIsGross.h"

#include "platform/DateFormat.h"
#include "platform/Numbers.h"

#include <utility>

namespace {
QString dateAgain(const QString &text)
{
    const QDate d = DateText::fromShown(text);
    return d.isValid() ? DateText::shown(d) : text;
}

QString timeAgain(const QString &text)
{
    const QTime t = DateText::fromTime(text);
    return t.isValid() ? DateText::time(t) : text;
}
}

namespace HeavierIsGross {
bool apply(WeighingTexts &w)
{
    const double gross = Numbers::valueOr(w.gross, 0);
    const double tare = Numbers::valueOr(w.tare, 0);
    // A gross of zero, or one already at least the tare, returns false and leaves every text as it
    // was. Only the new gross goes through roundHalfEven.
    if (gross == 0 || gross >= tare)
        return false;
    w.gross = Numbers::format(Numbers::roundHalfEven(tare));
    w.tare = Numbers::format(gross);
    std::swap(w.grossDate, w.tareDate);
    std::swap(w.grossTime, w.tareTime);
    w.grossDate = dateAgain(w.grossDate);
    w.tareDate = dateAgain(w.tareDate);
    w.grossTime = timeAgain(w.grossTime);
    w.tareTime = timeAgain(w.tareTime);
    return true;
}
}
