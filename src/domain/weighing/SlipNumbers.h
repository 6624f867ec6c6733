#pragma once

#include "platform/Result.h"

#include <QString>

// Slips are numbered per weighbridge.
namespace SlipNumbers {
// The highest slip number of the weighbridge plus one; 1 for a weighbridge without slips.
Result<qint64> next(const QString &weighbridge);
}
