#include "domain/weighing/SlipNumbers.h"

#include "domain/weighing/SlipFinder.h"

namespace SlipNumbers {
Result<qint64> next(const QString &weighbridge)
{
    const SlipFinder::Found last = SlipFinder::last(weighbridge);
    if (!last.ok())
        return last.failure();
    return last->value_or(0) + 1;
}
}
