/*
 * Turns eleven box texts into an RfidTag and runs the statements on rfiddata. Adding a tag also
 * makes sure that the use table holds a row whose uname is the tag's ID. Both inserts run inside
 * one Sql::Transaction, so they are committed together. columns() fixes the column order that
 * every statement and every value list follows.
 */
#include "domain/masters/RfidTags.h"

#include "domain/masters/MasterValues.h"

namespace {
// The values follow columns(): eight texts first, then rate per tonne, tare and charge.
QVariantList valuesOf(const RfidTag &tag)
{
    QVariantList v;
    for (const QString &t : tag.texts)
        v << MasterValues::text(t);
    return v << tag.ratePerTonne << tag.tare << tag.charge;
}
}

Result<RfidTag> RfidTag::fromBoxes(const QStringList &values)
{
    // Precondition: eleven texts in columns() order. This is checked only in debug builds.
    Q_ASSERT(values.size() == 11);
    using Numbers::Kind;
    const Result<QVariant> rate = MasterValues::number(values.at(8), Kind::Rate, QStringLiteral("RATE/TON"));
    const Result<QVariant> tare = MasterValues::number(values.at(9), Kind::Weight, QStringLiteral("TARE WEIGHT"));
    const Result<QVariant> charge = MasterValues::number(values.at(10), Kind::Amount, QStringLiteral("CHARGE"));
    for (const Result<QVariant> *value : {&rate, &tare, &charge})
        if (!value->ok())
            return value->failure();
    // The tag number is a user name as well: both are stored as the tag row holds it.
    QStringList texts;
    // Only the first eight texts are stored; the last three are the numbers parsed above.
    for (const QString &text : values.mid(0, 8))
        texts << MasterValues::stored(text).toString();
    return RfidTag{texts, *rate, *tare, *charge};
}

const QStringList &RfidTags::columns()
{
    // The order of these names decides which bound value lands in which column, in both insert and
    // update.
    static const QStringList names{"ID",     "veh_no", "party",  "product", "lname", "transporter",
                                   "source", "desti",  "ratept", "tare",    "charge"};
    return names;
}

SqlResult RfidTags::tagsWithId(const QString &id) const
{
    return Sql::run(QStringLiteral("select %1 from rfiddata where ID = ?").arg(columns().join(QLatin1Char(','))),
                    {MasterValues::text(id)});
}

Result<bool> RfidTags::addWithCardUser(const RfidTag &tag) const
{
    Sql::Transaction transaction;
    // If no transaction could be started, nothing is written and the transaction's error is
    // returned.
    if (!transaction.isActive())
        return Failure{transaction.error()};
    const QString marks = QStringList(columns().size(), QStringLiteral("?")).join(QLatin1Char(','));
    const SqlResult tagRow =
        Sql::run(QStringLiteral("insert into rfiddata (%1) values (%2)").arg(columns().join(QLatin1Char(',')), marks),
                 valuesOf(tag));
    // Each failure returns before commit() is reached.
    if (!tagRow.ok)
        return Failure{tagRow.error};
    const SqlResult users = Sql::run(QStringLiteral("select uname from use where uname = ?"),
                                     {MasterValues::text(tag.id())});
    if (!users.ok)
        return Failure{users.error};
    // A user row is added only when none has this uname. The result is true when one was created
    // and false when one already existed.
    const bool userCreated = users.isEmpty();
    if (userCreated) {
        const SqlResult user = Sql::run(QStringLiteral("insert into use (uname) values (?)"),
                                        {MasterValues::text(tag.id())});
        if (!user.ok)
            return Failure{user.error};
    }
    if (!transaction.commit())
        return Failure{transaction.error()};
    return userCreated;
}

SqlResult RfidTags::update(const RfidTag &tag) const
{
    QStringList sets;
    // The ID column is skipped in both the set list and the values. The ID is then bound last, for
    // the where clause.
    for (const QString &c : columns().mid(1))
        sets << c + QStringLiteral(" = ?");
    QVariantList params = valuesOf(tag).mid(1);
    params << MasterValues::text(tag.id());
    return Sql::write(QStringLiteral("update rfiddata set %1 where ID = ?").arg(sets.join(QLatin1Char(','))), params);
}

SqlResult RfidTags::remove(const QString &id) const
{
    return Sql::write(QStringLiteral("delete from rfiddata where ID = ?"), {MasterValues::text(id)});
}
