/*
 * Deletes slips by number, by a range of numbers, or all at once. Each public function builds a
 * list of statements and hands it to inOneGo, which runs them in order inside one transaction. It
 * returns the rows affected by the one statement marked as removing slips.
 */
#include "domain/app/SlipDeletion.h"

#include "db/Sql.h"

namespace {
struct Statement
{
    QString text;
    QVariantList params;
    bool removesSlips = false;   // its rows affected are the slips removed
};

// A failing statement returns before commit, so nothing is written. The count comes only from the
// marked statement, so rows removed from axle, userlog or bill never reach the caller.
Result<int> inOneGo(const QList<Statement> &statements)
{
    Sql::Transaction tx;
    if (!tx.isActive())
        return Failure{tx.error()};
    int slips = 0;
    for (const Statement &s : statements) {
        const SqlResult r = Sql::run(s.text, s.params);
        if (!r.ok)
            return Failure{r.error};   // rolled back
        if (s.removesSlips)
            slips = r.rowsAffected;
    }
    if (!tx.commit())
        return Failure{tx.error()};
    return slips;
}
}

namespace SlipDeletion {

Result<int> one(int slipNo)
{
    // Axle rows go first, then weight rows. The weight delete gives the count: for example 1 when
    // the slip exists and 0 when it does not, which is still a success.
    return inOneGo({{QStringLiteral("delete from axle where ID=?"), {slipNo}},
                    {QStringLiteral("delete from weight where ID=?"), {slipNo}, true}});
}

Result<int> range(int fromSlip, int toSlip)
{
    return inOneGo({{QStringLiteral("delete from axle where ID between ? and ?"), {fromSlip, toSlip}},
                    {QStringLiteral("delete from weight where ID between ? and ?"), {fromSlip, toSlip}, true}});
}

Result<int> all()
{
    return inOneGo({{QStringLiteral("delete from weight"), {}, true},
                    {QStringLiteral("delete from axle"), {}},
                    {QStringLiteral("delete from userlog"), {}},
                    {QStringLiteral("delete from bill"), {}}});
}
}
