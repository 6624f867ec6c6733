/*
 * Checks a recharge's party, amount and number, then stores its prepaidbal row and recomputes the
 * party's balance inside one transaction. Any failed step returns before the commit. Refusals
 * carry the screen's prompt, and failures are prefixed with the sentence saying the recharge was
 * not stored.
 */
#include "domain/accounts/PrepaidRecharge.h"

#include "db/Sql.h"
#include "domain/accounts/PrepaidBalance.h"
#include "platform/DateFormat.h"
#include "platform/Numbers.h"

namespace {
PrepaidRecharge::Outcome outcome(PrepaidRecharge::Outcome::Kind kind, const QString &message)
{
    PrepaidRecharge::Outcome o;
    o.kind = kind;
    o.message = message;
    return o;
}

PrepaidRecharge::Outcome failed(const QString &why)
{
    return outcome(PrepaidRecharge::Outcome::Kind::Failed, QStringLiteral("The recharge was not stored: %1").arg(why));
}
}

namespace PrepaidRecharge {

Result<qint64> next()
{
    const SqlResult r = Sql::run(QStringLiteral("select max(transid) as id from prepaidbal"));
    if (!r.ok)
        return Failure{r.error};
    // max() over no rows is Null, which counts as 0 here, so the first recharge is 1. If the
    // highest stored number is 41, the next is 42.
    return qint64(Stored::whole(r.first(QStringLiteral("id")))) + 1;
}

Outcome store(const QString &number, const QString &party, const QString &amount, const QDateTime &at)
{
    using Kind = Outcome::Kind;
    if (party.isEmpty())
        return outcome(Kind::Refused, QStringLiteral("Please select party to recharge"));
    // Any amount but 0, negative ones included: a negative recharge corrects an earlier one.
    const QString enterAmount = QStringLiteral("Please enter Prepaid Amount");
    const Result<double> value = Numbers::readBox(amount, Numbers::Kind::Amount, QStringLiteral("Prepaid Amount"),
                                                  enterAmount);
    if (!value.ok())
        return outcome(Kind::Refused, value.error());
    // Zero passes readBox but is refused with the same prompt as an empty box.
    if (*value == 0)
        return outcome(Kind::Refused, enterAmount);
    // The number is read after the amount, so a bad amount is reported first. A number that is not
    // whole is a failure, not a refusal.
    const std::optional<qint64> transid = Numbers::whole(number);
    if (!transid)
        return failed(QStringLiteral("the recharge number \"%1\" is not a whole number").arg(number));

    Sql::Transaction tx;
    if (!tx.isActive())
        return failed(tx.error());
    const SqlResult row = Sql::run(
        QStringLiteral("insert into prepaidbal (transid, party, balamt, baldate, baltime) values (?, ?, ?, ?, ?)"),
        {*transid, party, *value, DateText::stored(at.date()), DateText::timeWithSeconds(at.time())});
    if (!row.ok)
        return failed(row.error);
    // recompute joins this transaction, so a balance that cannot be worked out also drops the row
    // just inserted.
    const Result<double> balance = PrepaidBalance::recompute(party);
    if (!balance.ok())
        return failed(balance.error());
    if (!tx.commit())
        return failed(tx.error());

    Outcome done = outcome(Kind::Stored, QStringLiteral("Recharge Successfull for party: '%1'").arg(party));
    done.balance = balance.value();
    return done;
}
}
