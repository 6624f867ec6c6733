#include "domain/masters/RfidTags.h"

#include "domain/masters/MasterValues.h"

namespace {
QVariantList valuesOf(const RfidTag &tag)
{
    QVariantList v;
    for (const QString &t : tag.texts)
        v << MasterValues::text(t);
    return v << tag.ratePerTonne << tag.tare << tag.charge;
}
}

std::optional<RfidTag> RfidTag::fromBoxes(const QStringList &values)
{
    if (values.size() != 11)
        return std::nullopt;
    const std::optional<QVariant> rate = MasterValues::number(values.at(8));
    const std::optional<QVariant> tare = MasterValues::number(values.at(9));
    const std::optional<QVariant> charge = MasterValues::number(values.at(10));
    if (!rate || !tare || !charge)
        return std::nullopt;
    return RfidTag{values.mid(0, 8), *rate, *tare, *charge};
}

const QStringList &RfidTags::columns()
{
    static const QStringList names{"ID",     "veh_no", "party",  "product", "lname", "transporter",
                                   "source", "desti",  "ratept", "tare",    "charge"};
    return names;
}

SqlResult RfidTags::tagsWithId(const QString &id) const
{
    return Sql::run(QStringLiteral("select %1 from rfiddata where ID = ?").arg(columns().join(QLatin1Char(','))),
                    {MasterValues::text(id)});
}

RfidTags::Added RfidTags::addWithCardUser(const RfidTag &tag) const
{
    Added added;
    Sql::Transaction transaction;
    if (!transaction.isActive()) {
        added.failure.error = transaction.error();
        return added;
    }
    const QString marks = QStringList(columns().size(), QStringLiteral("?")).join(QLatin1Char(','));
    added.failure =
        Sql::run(QStringLiteral("insert into rfiddata (%1) values (%2)").arg(columns().join(QLatin1Char(',')), marks),
                 valuesOf(tag));
    if (!added.failure.ok)
        return added;
    const SqlResult users = Sql::run(QStringLiteral("select uname from use where uname = ?"),
                                     {MasterValues::text(tag.id())});
    if (!users.ok) {
        added.failure = users;
        return added;
    }
    if (users.isEmpty()) {
        added.failure = Sql::run(QStringLiteral("insert into use (uname) values (?)"), {MasterValues::text(tag.id())});
        if (!added.failure.ok)
            return added;
        added.userCreated = true;
    }
    if (!transaction.commit()) {
        added.failure.ok = false;
        added.failure.error = transaction.error();
        added.userCreated = false;
        return added;
    }
    added.ok = true;
    return added;
}

SqlResult RfidTags::update(const RfidTag &tag) const
{
    QStringList sets;
    for (const QString &c : columns().mid(1))
        sets << c + QStringLiteral(" = ?");
    QVariantList params = valuesOf(tag).mid(1);
    params << MasterValues::text(tag.id());
    return Sql::run(QStringLiteral("update rfiddata set %1 where ID = ?").arg(sets.join(QLatin1Char(','))), params);
}

SqlResult RfidTags::remove(const QString &id) const
{
    return Sql::run(QStringLiteral("delete from rfiddata where ID = ?"), {MasterValues::text(id)});
}
