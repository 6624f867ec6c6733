#pragma once

#include <QString>
#include <optional>

// The number in a cut of an indicator frame: blanks, an optional sign, blanks, digits with at most
// one "." followed by digits, blanks; the station's number grammar with the padding indicators
// send. Anything else in the cut (a unit, a status letter, a byte of line noise) makes it no reading.
namespace IndicatorNumber {
std::optional<double> read(const QString &cut);
}
