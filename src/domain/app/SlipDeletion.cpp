#include "domain/app/SlipDeletion.h"

#include "db/Sql.h"

namespace {
SlipDeletion::Outcome inOneGo(const QList<QPair<QString, QVariantList>> &statements)
{
    SlipDeletion::Outcome out;
    Sql::Transaction tx;
    if (!tx.isActive()) {
        out.error = tx.error();
        return out;
    }
    for (const auto &[statement, params] : statements) {
        const SqlResult r = Sql::run(statement, params);
        if (!r.ok) {
            out.error = r.error;
            return out;   // rolled back
        }
    }
    out.ok = tx.commit();
    out.error = tx.error();
    return out;
}
}

namespace SlipDeletion {

Outcome one(int slipNo)
{
    return inOneGo({{QStringLiteral("delete from axle where ID=?"), {slipNo}},
                    {QStringLiteral("delete from weight where ID=?"), {slipNo}}});
}

Outcome range(int fromSlip, int toSlip)
{
    return inOneGo({{QStringLiteral("delete from axle where ID between ? and ?"), {fromSlip, toSlip}},
                    {QStringLiteral("delete from weight where ID between ? and ?"), {fromSlip, toSlip}}});
}

Outcome all()
{
    return inOneGo({{QStringLiteral("delete from weight"), {}},
                    {QStringLiteral("delete from axle"), {}},
                    {QStringLiteral("delete from userlog"), {}},
                    {QStringLiteral("delete from bill"), {}}});
}
}
