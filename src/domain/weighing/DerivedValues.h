#pragma once

#include <QString>
#include <optional>

// The values that follow the entry on the weighing screen: the net from gross and tare, the amount
// from net and price per tonne. Every box is read with the station's number grammar; a text that is
// not a number counts as 0.
namespace DerivedValues {
// After a change of the gross: a missing, zero or heavier tare gives net "0".
QString netAfterGrossChange(const QString &gross, const QString &tare);
// After a change of the tare: a tare of 0 gives the gross as the net; a heavier tare gives "0".
QString netAfterTareChange(const QString &gross, const QString &tare);
// price x net / 1000, held to four decimals and then to a whole number, halves to even at each step.
// None when the amount is beyond the ceiling of an amount (Numbers::amountCeiling).
std::optional<QString> amount(const QString &net, const QString &pricePerTonne);
}
