#pragma once

#include "domain/weighing/SlipValues.h"
#include "platform/Result.h"

#include <QString>
#include <optional>

// A stored slip read back as values: a weight, price or amount never stored counts 0, a charge never
// stored has none, other columns never stored are empty text.
namespace StoredSlip {

// All but the operator and the mobile number; none when there is no such slip.
Result<std::optional<SlipValues>> read(double slipNumber, const QString &weighbridge);
}
