#pragma once

#include <QString>
#include <optional>

// The one number grammar of the station, whatever the machine's locale:
// optional sign, digits, optionally "." and digits; blanks around are ignored; no grouping.
namespace Numbers {
bool isNumber(const QString &text);
std::optional<double> parse(const QString &text);
double valueOr(const QString &text, double fallback);
// A whole number in the grammar above ("12", "-3", "7.0"), small enough to stay exact as a double.
std::optional<qint64> whole(const QString &text);
// The number in the grammar above that a text begins with, blanks ignored ("12.5 KG" gives 12.5);
// 0 when it begins with none.
double leading(const QString &text);
// Written with "." and no exponent, to 15 significant digits: 12340, 1234.5, 12.345.
QString format(double value);
QString format(double value, int decimals);
// Money to a whole number, halves to even.
double roundHalfEven(double value);
}
