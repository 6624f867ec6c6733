#pragma once

#include "domain/reports/ReportFilter.h"
#include "domain/reports/ReportRows.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Party bills: the slips a bill covers, and the bills themselves (table `bill`).
namespace PartyBills {

// Bills are built from the slips and stored by a logged-in user with the report right, asked at
// each command; a box says so otherwise.
bool allowed();

// The slips of a party first weighed over a period, of one transaction type (or of both) and of
// one weighbridge.
struct Selection
{
    QDate from;
    QDate to;
    QString party;
    QString type;          // "CASH", "DEBIT", or exactly "BOTH" for either
    QString weighbridge;   // compared as text

    ReportFilter filter() const;
};

// The grid's column titles, in order.
QStringList gridTitles();

struct Slips
{
    bool ok = false;
    QString error;
    ReportRows rows;   // the grid: slip, vehicle, tare date, gross, tare, net, charge; by slip number
    // The totals as the database gives them; 0 without slips.
    QString count;
    QString gross;
    QString tare;
    QString net;
    QString charge;   // the bill amount
};
Slips select(const Selection &selection);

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

struct NextNumber
{
    bool ok = false;
    QString error;
    qint64 value = 1;
};
// The highest stored bill number plus one; 1 while there is none.
NextNumber nextNumber();

struct Found
{
    bool ok = false;
    QString error;
    std::optional<Bill> bill;
};
// The bill of that number.
Found find(qint64 number);
// The bill with the highest number.
Found highest();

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
