#pragma once

#include "db/Sql.h"
#include "platform/Result.h"

#include <QDate>
#include <QString>

// The prepaid movements of one party over whole days: the recharges or the booked usage. One
// report, two configurations that differ only in their table and columns.
class PrepaidReport
{
public:
    static const PrepaidReport &recharges();   // prepaidbal, by recharge number
    static const PrepaidReport &usage();   // prepaidusage, by the slip number's value

    struct Movements
    {
        SqlResult rows;   // the five columns under their column names; the date in the short-date form
        double total = 0;   // sum of the amounts; 0 without rows
        qint64 count = 0;
    };

    // Rows of the party (as named, bound) whose date lies from the first day to the last, both
    // included; rows without a date never count.
    ::Result<Movements> run(const QString &party, const QDate &from, const QDate &to) const;

private:
    PrepaidReport(const char *table, const char *columns, const char *dateColumn, const char *amountColumn,
                  const char *order);

    QString m_table;
    QString m_columns;
    QString m_dateColumn;
    QString m_amountColumn;
    QString m_order;
};
