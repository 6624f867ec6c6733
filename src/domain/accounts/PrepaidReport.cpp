/*
 * One class serves both prepaid reports. Each static instance holds its table, column list, date
 * and amount columns and sort order. run splices these into two statements that share one where
 * clause and one list of bound values: one statement fetches the rows, the other their sum and
 * count.
 */
#include "domain/accounts/PrepaidReport.h"

#include "platform/DateFormat.h"

PrepaidReport::PrepaidReport(const char *table, const char *columns, const char *dateColumn, const char *amountColumn,
                             const char *order)
    : m_table(QString::fromLatin1(table)), m_columns(QString::fromLatin1(columns)),
      m_dateColumn(QString::fromLatin1(dateColumn)), m_amountColumn(QString::fromLatin1(amountColumn)),
      m_order(QString::fromLatin1(order))
{
}

const PrepaidReport &PrepaidReport::recharges()
{
    // Sorted by transid, the recharge number that each stored recharge carries.
    static const PrepaidReport report("prepaidbal", "transid,party,balamt,baldate,baltime", "baldate", "balamt",
                                      "transid");
    return report;
}

const PrepaidReport &PrepaidReport::usage()
{
    // Slip numbers are stored as text: slip 9 comes before slip 10. Bookings of one slip keep their order.
    static const PrepaidReport report("prepaidusage", "slipno,party,usageamt,usedate,usetime", "usedate", "usageamt",
                                      "cast(slipno as integer), rowid");
    return report;
}

Result<PrepaidReport::Movements> PrepaidReport::run(const QString &party, const QDate &from, const QDate &to) const
{
    // Stored dates are ISO text, so whole days compare as text does.
    const QString where =
        QStringLiteral(" from %1 where %2 between ? and ? and party=? and %2 is not null").arg(m_table, m_dateColumn);
    // An empty party box is an empty name, not Null.
    const QVariantList values{DateText::stored(from), DateText::stored(to),
                              party.isNull() ? QStringLiteral("") : party};

    Movements result;
    // Table and column names are spliced in as text, while the dates and the party are bound.
    result.rows = Sql::run(QStringLiteral("select %1%2 order by %3").arg(m_columns, where, m_order), values);
    if (!result.rows.ok)
        return Failure{result.rows.error};
    // The filter is the same as for the rows, so the total and count describe exactly the rows
    // listed.
    const SqlResult sums =
        Sql::run(QStringLiteral("select sum(%1) as total, count(*) as ctnt%2").arg(m_amountColumn, where), values);
    if (!sums.ok)
        return Failure{sums.error};
    // Dates are changed to the shown form only after both queries, which compare against the
    // stored ISO text.
    const int date = result.rows.column(m_dateColumn);
    for (QVariantList &row : result.rows.rows)
        row[date] = DateText::storedToShown(Stored::text(row[date]));
    // sum() over no rows is Null, which counts as 0 here.
    result.total = Stored::number(sums.first(QStringLiteral("total")));
    result.count = Stored::whole(sums.first(QStringLiteral("ctnt")));
    return result;
}
