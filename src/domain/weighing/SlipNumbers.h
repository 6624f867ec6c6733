#pragma once

#include "platform/Result.h"

#include <QString>

// Slips are numbered per weighbridge.
namespace SlipNumbers {
// The highest slip number of the weighbridge plus one; 1 for a weighbridge without slips.
Result<qint64> next(const QString &weighbridge);
// Whether a text that the number grammar refuses as a whole number is one all the same, written in
// digits, only too large to be a slip number.
bool tooLarge(const QString &text);
}
