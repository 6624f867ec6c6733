#include "domain/app/SlipDeletion.h"

#include "db/Sql.h"

namespace {
struct Statement
{
    QString text;
    QVariantList params;
    bool removesSlips = false;   // its rows affected are the slips removed
};

SlipDeletion::Outcome inOneGo(const QList<Statement> &statements)
{
    SlipDeletion::Outcome out;
    Sql::Transaction tx;
    if (!tx.isActive()) {
        out.error = tx.error();
        return out;
    }
    for (const Statement &s : statements) {
        const SqlResult r = Sql::run(s.text, s.params);
        if (!r.ok) {
            out.error = r.error;
            return out;   // rolled back
        }
        if (s.removesSlips)
            out.slips = r.rowsAffected;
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
                    {QStringLiteral("delete from weight where ID=?"), {slipNo}, true}});
}

Outcome range(int fromSlip, int toSlip)
{
    return inOneGo({{QStringLiteral("delete from axle where ID between ? and ?"), {fromSlip, toSlip}},
                    {QStringLiteral("delete from weight where ID between ? and ?"), {fromSlip, toSlip}, true}});
}

Outcome all()
{
    return inOneGo({{QStringLiteral("delete from weight"), {}, true},
                    {QStringLiteral("delete from axle"), {}},
                    {QStringLiteral("delete from userlog"), {}},
                    {QStringLiteral("delete from bill"), {}}});
}
}
