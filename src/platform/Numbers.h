#pragma once

#include "platform/Result.h"

#include <QString>
#include <optional>

// The one number grammar of the station, whatever the machine's locale:
// optional sign, digits, optionally "." and digits; blanks around are ignored; no grouping.
// A number must also be finite and no larger, either way, than the box it is typed into can hold.
namespace Numbers {
// What a box holds, each kind with its ceiling, the largest size it takes either way.
enum class Kind { Weight, Rate, Amount };
// Kilograms: five times the largest road weighbridge, so that any real reading fits.
inline constexpr double weightCeiling = 999999;
// A price per tonne, a rate-list charge.
inline constexpr double rateCeiling = 9999999;
// Charges, slip amounts, bills, recharges: a rate times any weight fits, with paise exact in a double.
inline constexpr double amountCeiling = 999999999999;
double ceiling(Kind kind);

// A number of any kind (so within the largest ceiling, that of an amount).
bool isNumber(const QString &text);
std::optional<double> parse(const QString &text);
double valueOr(const QString &text, double fallback);
// A finite number of any size: for the inputs of a value worked out from boxes, whose result is
// held to its own ceiling instead.
std::optional<double> parseAnySize(const QString &text);
// A number a box of that kind holds; otherwise why not, to follow the box's name and text:
// "is not a number", or "is beyond the ceiling of a weight, 999999 either way".
Result<double> read(const QString &text, Kind kind);
std::optional<double> parse(const QString &text, Kind kind);
// The number a box of that kind holds, or the box's refusal: `notNumber` when the text is no number
// at all, else `The <box> "<text>" is beyond the ceiling of ...`.
Result<double> readBox(const QString &text, Kind kind, const QString &box, const QString &notNumber);
// A whole number in the grammar above ("12", "-3", "7.0"), small enough to stay exact as a double.
std::optional<qint64> whole(const QString &text);
// The number in the grammar above that a text begins with, blanks ignored ("12.5 KG" gives 12.5);
// 0 when it begins with none.
double leading(const QString &text);
// Written with "." and no exponent, to 15 significant digits: 12340, 1234.5, 12.345. Infinity and
// NaN, which nothing should hold, are written "0".
QString format(double value);
QString format(double value, int decimals);
// Money to a whole number, halves to even.
double roundHalfEven(double value);
}
