#pragma once

#include <QString>
#include <optional>

// How the station reads the number in a cut of an indicator frame: blanks, tabs and line feeds are
// skipped wherever they stand; then a sign, digits with at most one "." and an optional exponent
// (E or D), or "&H"/"&O" for a hexadecimal or octal whole number; reading stops at the first other
// character. A cut without digits holds no reading.
namespace IndicatorNumber {
std::optional<double> read(const QString &cut);
}
