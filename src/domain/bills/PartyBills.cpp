/*
 * Stores party bills in table bill and builds the slip filter and report for a bill. add and
 * update first pass the typed entry through check, which turns the number and amount into values
 * or a refusal. add then looks for the number before inserting. update changes the bill and, when
 * asked, marks the selected weight rows as CASH in the same transaction. Each returns an Outcome
 * whose kind tells stored, refused or failed, with the messages to show, while find and highest
 * share found to turn a result row into a Bill.
 */
#include "domain/bills/PartyBills.h"

#include "db/Sql.h"
#include "platform/DateFormat.h"
#include "platform/Numbers.h"

namespace {
// Shared by select and insert, so the insert's six placeholders follow this column order.
const QString billColumns = QStringLiteral("BILLNO, NAME, FDATE, TDATE, AMOUNT, PAID");

// An empty box is an empty name, not Null (which would match nothing and store Null).
QString text(const QString &value) { return value.isNull() ? QString(QLatin1String("")) : value; }

PartyBills::Outcome outcome(PartyBills::Outcome::Kind kind, const QStringList &messages)
{
    return PartyBills::Outcome{kind, messages};
}

PartyBills::Outcome refused(const QString &message) { return outcome(PartyBills::Outcome::Kind::Refused, {message}); }

PartyBills::Outcome failed(const QString &why)
{
    return outcome(PartyBills::Outcome::Kind::Failed, {QStringLiteral("The bill was not stored: %1").arg(why)});
}

// An SQL error becomes a failure and an empty result becomes no bill. Otherwise the first row is
// read: BILLNO through Stored::number cast to qint64, and the dates parsed from their stored text.
Result<std::optional<PartyBills::Bill>> found(const SqlResult &r)
{
    if (!r.ok)
        return Failure{r.error};
    std::optional<PartyBills::Bill> f;
    if (!r.isEmpty()) {
        PartyBills::Bill bill;
        bill.number = qint64(Stored::number(r.first(QStringLiteral("BILLNO"))));
        bill.name = Stored::text(r.first(QStringLiteral("NAME")));
        bill.from = DateText::fromStored(Stored::text(r.first(QStringLiteral("FDATE"))));
        bill.to = DateText::fromStored(Stored::text(r.first(QStringLiteral("TDATE"))));
        bill.amount = Stored::number(r.first(QStringLiteral("AMOUNT")));
        bill.paid = Stored::isTrue(r.first(QStringLiteral("PAID")));
        f = bill;
    }
    return f;
}

// The number and the amount of an entry, or the refusal that says which is wrong.
struct Checked
{
    qint64 number = 0;
    double amount = 0;
    std::optional<PartyBills::Outcome> refusal;
};

// The number is checked first, so when both are wrong only the number's refusal is shown. Whenever
// refusal is set, number and amount stay 0.
Checked check(const PartyBills::Entry &entry)
{
    Checked c;
    const std::optional<qint64> number = PartyBills::billNumber(entry.number);
    if (!number) {
        c.refusal = refused(QStringLiteral("Bill No. must be a whole number above 0."));
        return c;
    }
    const Result<double> amount = Numbers::readBox(entry.amount, Numbers::Kind::Amount,
                                                   QStringLiteral("bill amount (Total)"),
                                                   QStringLiteral("The bill amount (Total) must be a number."));
    if (!amount.ok()) {
        c.refusal = refused(amount.error());
        return c;
    }
    c.number = *number;
    c.amount = *amount;
    return c;
}
}

namespace PartyBills {

ReportFilter Selection::filter() const
{
    ReportFilter f;
    // The days, the party and the weighbridge always join the filter. The transaction type is
    // added only for a type other than BOTH, for example CASH adds trans = 'CASH'.
    f.slipDays(from, to).equals(QStringLiteral("cust_name"), text(party));
    // Exactly "BOTH": the type box's text is upper case already.
    if (type != QLatin1String("BOTH"))
        f.equals(QStringLiteral("trans"), text(type));
    return f.weighbridge(text(weighbridge));
}

QStringList gridTitles()
{
    return {QStringLiteral("Slip No"),  QStringLiteral("Vehicle No"), QStringLiteral("Date"),
            QStringLiteral("Gross wt"), QStringLiteral("Tare wt"),    QStringLiteral("Net wt"),
            QStringLiteral("charge")};
}

const SlipReport &slips()
{
    // Built on the first call and kept from then on. The grid's Date column is twtdate under its
    // alias, which the last entry names.
    static const SlipReport report{
        QStringLiteral("ID as \"Slip No\", veh_no as \"Vehicle No\", twtdate as \"Date\", gwt as \"Gross wt\", "
                       "twt as \"Tare wt\", nwt as \"Net wt\", charge"),
        SlipReports::weightTotals(),
        {},
        nullptr,   // no preview
        {},
        {QStringLiteral("Date")}};   // the tare date
    return report;
}

Result<qint64> nextNumber()
{
    const SqlResult r = Sql::run(QStringLiteral("select max(BILLNO) as billno from bill"));
    if (!r.ok)
        return Failure{r.error};
    // The next number is the largest stored one plus one, for example 41 after 40. Numbers below
    // the largest that are free are not reused.
    return qint64(Stored::number(r.first(QStringLiteral("billno")))) + 1;
}

Result<std::optional<Bill>> find(qint64 number)
{
    return found(Sql::run(QStringLiteral("select %1 from bill where BILLNO=?").arg(billColumns), {number}));
}

Result<std::optional<Bill>> highest()
{
    return found(Sql::run(QStringLiteral("select %1 from bill order by BILLNO desc limit 1").arg(billColumns)));
}

std::optional<qint64> billNumber(const QString &text)
{
    const std::optional<qint64> n = Numbers::whole(text);
    // Text that does not read as a whole number, and any number of 0 or below, give no value. For
    // example, "0" is refused.
    if (!n || *n <= 0)
        return std::nullopt;
    return n;
}

Outcome add(const Entry &entry)
{
    const Checked c = check(entry);
    if (c.refusal)
        return *c.refusal;
    const SqlResult stored = Sql::run(QStringLiteral("select BILLNO from bill where BILLNO=?"), {c.number});
    if (!stored.ok)
        return failed(stored.error);
    if (!stored.isEmpty())
        return refused(QStringLiteral("Bill No. already exist"));
    const SqlResult row = Sql::write(QStringLiteral("insert into bill (%1) values (?, ?, ?, ?, ?, ?)").arg(billColumns),
                                     {c.number, text(entry.name), DateText::stored(entry.from),
                                      DateText::stored(entry.to), c.amount, entry.paid ? 1 : 0});
    // An insert that reports success but affects other than one row is still reported as failed,
    // with a message of its own.
    if (!row.ok || row.rowsAffected != 1)
        return failed(row.ok ? QStringLiteral("no row was added.") : row.error);
    return outcome(Outcome::Kind::Stored, {QStringLiteral("Saved successfully")});
}

Outcome update(const Entry &entry, const std::optional<Selection> &marking)
{
    const Checked c = check(entry);
    if (c.refusal)
        return *c.refusal;
    Sql::Transaction tx;
    if (!tx.isActive())
        return failed(tx.error());
    const SqlResult row = Sql::run(QStringLiteral(
                                       "update bill set NAME=?, FDATE=?, TDATE=?, AMOUNT=?, PAID=? where BILLNO=?"),
                                   {text(entry.name), DateText::stored(entry.from), DateText::stored(entry.to),
                                    c.amount, entry.paid ? 1 : 0, c.number});
    if (!row.ok)
        return failed(row.error);
    // A missing bill returns before commit, so the transaction writes nothing and the CASH marking
    // is never reached.
    if (row.rowsAffected == 0)
        return refused(QStringLiteral("No bill has Bill No. %1: nothing was updated.").arg(c.number));
    QStringList messages{QStringLiteral("Updated successfully")};
    if (marking) {
        const ReportFilter filter = marking->filter();
        // The filter's where clause and its values are appended as built, so the rows updated are
        // the slips the selection covers. For example, one party's DEBIT slips for the chosen days
        // become CASH.
        const SqlResult cash = Sql::run(QStringLiteral("update weight set trans='CASH'") + filter.where(),
                                        filter.values());
        // A failing CASH update also undoes the bill's update, because the transaction is not
        // committed.
        if (!cash.ok)
            return failed(cash.error);
        messages << QStringLiteral("Transaction for the party converted to CASH");
    }
    if (!tx.commit())
        return failed(tx.error());
    return outcome(Outcome::Kind::Stored, messages);
}
}
