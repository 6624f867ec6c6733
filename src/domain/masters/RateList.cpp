/*
 * Checks a rate band's box texts into a RateEntry and runs the ratelist statements. A new ID comes
 * from passing highestId() into nextAfter(), and the vehicle types are read from vehiclelist.
 */
#include "domain/masters/RateList.h"

#include "domain/masters/MasterMessages.h"
#include "domain/masters/MasterValues.h"

Result<RateEntry> RateEntry::fromBoxes(const QString &id, const QString &vehicleType, const QString &from,
                                       const QString &to, const QString &rate)
{
    // The ID is checked first, so a non-whole ID is refused before any weight is read.
    const std::optional<qint64> key = MasterValues::wholeNumber(id);
    if (!key)
        return Failure{MasterMessages::notNumeric};
    using Numbers::Kind;
    const Result<QVariant> f = MasterValues::number(from, Kind::Weight, QStringLiteral("From weight"));
    const Result<QVariant> t = MasterValues::number(to, Kind::Weight, QStringLiteral("To weight"));
    const Result<QVariant> r = MasterValues::number(rate, Kind::Rate, QStringLiteral("Rate (Rs.)"));
    // All three boxes are parsed. The first failure, checked in the order from, to, rate, is the
    // one returned.
    for (const Result<QVariant> *value : {&f, &t, &r})
        if (!value->ok())
            return value->failure();
    return RateEntry{*key, vehicleType, *f, *t, *r};
}

SqlResult RateList::highestId() const { return Sql::run(QStringLiteral("select max(ID) as id from ratelist")); }

qint64 RateList::nextAfter(const SqlResult &highest)
{
    const QVariant id = highest.first(QStringLiteral("id"));
    // max(ID) over an empty table is Null, which gives 1. A highest ID of 41 gives 42.
    return id.isNull() ? 1 : id.toLongLong() + 1;
}

SqlResult RateList::vehicleTypes() const { return Sql::run(QStringLiteral("select * from vehiclelist")); }

SqlResult RateList::rows() const { return Sql::run(QStringLiteral("Select * from ratelist order by ID")); }

SqlResult RateList::rowWithId(qint64 id) const
{
    return Sql::run(QStringLiteral("select * from ratelist where ID = ?"), {id});
}

SqlResult RateList::insert(const RateEntry &e) const
{
    // Only the vehicle type passes through stored(). The weights and rate are bound as parsed, and
    // each is Null where its box was empty.
    return Sql::write(QStringLiteral("insert into ratelist (ID, vname, fweight, tweight, rate) values (?, ?, ?, ?, ?)"),
                      {e.id, MasterValues::stored(e.vehicleType), e.fromWeight, e.toWeight, e.rate});
}

SqlResult RateList::update(const RateEntry &e) const
{
    // The ID is bound last, for the where clause; the update itself never changes the ID.
    return Sql::write(QStringLiteral("update ratelist set vname = ?, fweight = ?, tweight = ?, rate = ? where ID = ?"),
                      {MasterValues::stored(e.vehicleType), e.fromWeight, e.toWeight, e.rate, e.id});
}

SqlResult RateList::remove(qint64 id) const
{
    return Sql::write(QStringLiteral("delete from ratelist where ID = ?"), {id});
}
