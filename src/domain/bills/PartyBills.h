#pragma once

#include "domain/reports/SlipReport.h"
#include "platform/Result.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Party bills: the slips a bill covers, and the bills themselves (table `bill`).
namespace PartyBills {

// The slips of a party first weighed over a period, of one transaction type (or of both) and of
// one weighbridge.
struct Selection
{
    QDate from;
    QDate to;
    QString party;
    QString type;   // "CASH", "DEBIT", or exactly "BOTH" for either
    QString weighbridge;   // compared as text

    ReportFilter filter() const;
};

// The grid's column titles, in order.
QStringList gridTitles();

// The slips of a bill: the grid (slip, vehicle, tare date, gross, tare, net, charge) and its totals
// (charge, which is the bill amount, gross, tare, net, count); no preview.
const SlipReport &slips();

struct Bill
{
    qint64 number = 0;
    QString name;
    QDate from;
    QDate to;
    double amount = 0;
    bool paid = false;
};

// A bill as the screen holds it: the number and the amount as typed.
struct Entry
{
    QString number;
    QString name;
    QDate from;
    QDate to;
    QString amount;
    bool paid = false;
};

// The highest stored bill number plus one; 1 while there is none.
Result<qint64> nextNumber();

// The bill of that number; none when no bill has it.
Result<std::optional<Bill>> find(qint64 number);
// The bill with the highest number; none while there is no bill.
Result<std::optional<Bill>> highest();

// A bill number as typed: a whole number above 0 by the station's number grammar.
std::optional<qint64> billNumber(const QString &text);

struct Outcome
{
    enum class Kind { Stored, Refused, Failed };
    Kind kind = Kind::Failed;
    QStringList messages;   // the boxes to show, in order
};

// A new bill: refused when its number or amount is not one, or when its number is stored already.
Outcome add(const Entry &entry);
// The stored bill of the entry's number takes the entry's values; when marking is given, the slips
// it selects become CASH slips, in the same transaction. Refused, with nothing written, when no
// bill has that number.
Outcome update(const Entry &entry, const std::optional<Selection> &marking);
}
