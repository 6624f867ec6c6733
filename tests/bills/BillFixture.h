#pragma once

#include "db/Sql.h"
#include "support/TestStation.h"

#include <QDate>
#include <QMap>
#include <QTest>

// Slips of the party "ACME" around a year end, for bills of 28 December 2024 to 5 January 2025.
// On weighbridge 1 in that period: DEBIT slips 1 and 3 (3 was tared after the period), CASH slip 2.
// On weighbridge 2: DEBIT slip 4, CASH slip 8. Outside it: slip 5 (before the period), slip 6 (another
// party), slip 7 (no first-weighing day).
namespace BillFixture {
inline const QDate from(2024, 12, 28);
inline const QDate to(2025, 1, 5);

inline void addSlips()
{
    struct Slip
    {
        int id;
        const char *wb;
        const char *slpdt;
        const char *twtdate;
        const char *party;
        const char *vehicle;
        double gross, tare, net, charge;
        const char *trans;
    };
    const Slip slips[] = {
        {1, "1", "2024-12-30", "2024-12-30", "ACME", "MH12AB1001", 20000, 7500, 12500, 50, "DEBIT"},
        {2, "1", "2025-01-02", "2025-01-02", "ACME", "KA01C2002", 15000, 7500, 7500, 40.5, "CASH"},
        {3, "1", "2025-01-05", "2025-01-07", "Acme", "TN09Z3003", 18000.5, 6000, 12000.5, 60, "DEBIT"},
        {4, "2", "2025-01-02", "2025-01-02", "ACME", "MH12AB4004", 30000, 10000, 20000, 80, "DEBIT"},
        {5, "1", "2024-12-20", "2024-12-28", "ACME", "MH12AB5005", 21000, 6000, 15000, 50, "DEBIT"},
        {6, "1", "2025-01-03", "2025-01-03", "BETA", "MH12AB6006", 22000, 6000, 16000, 50, "DEBIT"},
        {7, "1", nullptr, "2025-01-03", "ACME", "MH12AB7007", 23000, 6000, 17000, 50, "DEBIT"},
        {8, "2", "2025-01-03", "2025-01-03", "ACME", "MH12AB8008", 19000, 4000, 15000, 30, "CASH"},
    };
    for (const Slip &s : slips) {
        const SqlResult r = Sql::run(
            QStringLiteral("insert into weight (ID, wb, slpdt, twtdate, cust_name, veh_no, gwt, twt, nwt, charge, "
                           "trans, noedit) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'complete')"),
            {s.id, QString::fromLatin1(s.wb), s.slpdt ? QVariant(QString::fromLatin1(s.slpdt)) : QVariant(),
             QString::fromLatin1(s.twtdate), QString::fromLatin1(s.party), QString::fromLatin1(s.vehicle), s.gross,
             s.tare, s.net, s.charge, QString::fromLatin1(s.trans)});
        QVERIFY2(r.ok, qPrintable(r.error));
    }
}

// The type of every slip, by "wb/ID".
inline QMap<QString, QString> types()
{
    QMap<QString, QString> all;
    for (const QVariantList &row : Sql::run(QStringLiteral("select wb, ID, trans from weight")).rows)
        all.insert(row[0].toString() + QLatin1Char('/') + row[1].toString(), row[2].toString());
    return all;
}

// How many bills are stored; the columns of one as text, in the table's order.
inline int bills() { return Sql::run(QStringLiteral("select count(*) from bill")).scalar().toInt(); }

inline QStringList billRow(int number)
{
    QStringList values;
    for (const QVariant &v : Sql::run(QStringLiteral("select * from bill where BILLNO=?"), {number}).rows.value(0))
        values << v.toString();
    return values;
}
}
