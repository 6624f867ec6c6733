/*
 * Answers the single-value look-ups of the weighing screen, each keeping a failed read, a missing
 * row and a found value apart. foundFrom turns the first row's column into text through
 * StoredText::shown, with a fallback used for Null. likePattern turns a typed prefix into a LIKE
 * pattern that matches it literally.
 */
#include "domain/weighing/SlipLookups.h"

#include "domain/weighing/StoredText.h"

namespace {
SlipLookups::Found foundFrom(const SqlResult &r, const QString &column, const QString &ifNull)
{
    if (!r.ok)
        return Failure{r.error};
    // Having no row gives none, which differs from a row holding Null; that case gives the
    // fallback text instead.
    if (r.isEmpty())
        return std::optional<QString>();
    return std::optional<QString>(StoredText::shown(r.first(column), ifNull));
}

QString likePattern(const QString &prefix)
{
    QString escaped = prefix;
    // The escape sign is doubled first, so the escapes added next for % and _ are not escaped
    // again; for example, 'A_1' becomes 'A!_1%'.
    escaped.replace(QLatin1Char('!'), QStringLiteral("!!"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("!%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return escaped + QLatin1Char('%');
}
}

namespace SlipLookups {
Found partyPayment(const QString &party)
{
    return foundFrom(Sql::run(QStringLiteral("select trans from customer where name=?"), {party}),
                     QStringLiteral("trans"), QStringLiteral("CASH"));
}

Found prepaidBalance(const QString &party)
{
    return foundFrom(Sql::run(QStringLiteral("select balamt from remainbal where party=?"), {party}),
                     QStringLiteral("balamt"), QStringLiteral("0"));
}

Found rate(const QString &vehicleType, double gross)
{
    // When bands overlap, the one with the lowest ID wins. Bands whose rate is Null are skipped,
    // not returned as empty.
    return foundFrom(Sql::run(QStringLiteral("select rate from ratelist where vname=? and fweight<=? and tweight>=? "
                                             "and rate is not null order by ID limit 1"),
                              {vehicleType, gross, gross}),
                     QStringLiteral("rate"), QString());
}

Found rememberedTare(const QString &vehicleNo)
{
    return foundFrom(Sql::run(QStringLiteral("select twt from veh where vehno=?"), {vehicleNo}), QStringLiteral("twt"),
                     QStringLiteral("0"));
}

Result<std::optional<SupplierSlip>> lastSlipOfSupplier(const QString &supplier)
{
    const SqlResult r = Sql::run(
        QStringLiteral("select lno, lcity from weight where lname=? order by ID desc, rowid desc limit 1"), {supplier});
    if (!r.ok)
        return Failure{r.error};
    if (r.isEmpty())
        return std::optional<SupplierSlip>();
    return std::optional<SupplierSlip>(
        SupplierSlip{Stored::text(r.first(QStringLiteral("lno"))), Stored::text(r.first(QStringLiteral("lcity")))});
}

SqlResult vehicleNumbersStartingWith(const QString &prefix)
{
    return Sql::run(QStringLiteral("select distinct veh_no from weight where veh_no like ? escape '!' order by veh_no"),
                    {likePattern(prefix)});
}
}
