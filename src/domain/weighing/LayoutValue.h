#pragma once

#include <QVariant>
#include <optional>

// A stored tab position or panel coordinate. Null, a text that is not a number and a negative value
// give nothing, so that the control or panel stays where it is.
std::optional<double> layoutValue(const QVariant &stored);
