// The prepaid recharge and usage reports: a party's rows over whole days, with their sum and count.
#include "db/Sql.h"
#include "domain/accounts/PrepaidReport.h"
#include "support/TestStation.h"

#include <QTest>

namespace {
// Per table: a party's rows before, on and inside the range (2026-03-10 to 2026-03-20) and after
// it, another party's, one without a date.
void fillAccounts()
{
    // Transids 1 and 6 fall outside the range, 7 has no date, and 4 is Acme's. 2, 3 and 5 are
    // O'Brien's rows inside it, with 5 at the last second of the last day.
    WB_SQL("insert into prepaidbal values "
           "(1, 'O''Brien', 100, '2026-03-09', '10:00'), (2, 'O''Brien', 200, '2026-03-10', '10:00'), "
           "(3, 'O''BRIEN', -50.5, '2026-03-15', '10:00'), (4, 'Acme', 999, '2026-03-15', '10:00'), "
           "(5, 'O''Brien', 30, '2026-03-20', '23:59:59'), (6, 'O''Brien', 40, '2026-03-21', '00:00'), "
           "(7, 'O''Brien', 70, null, '10:00')");
    // Slips 8 and 13 fall outside the range, 12 has no date, and 11 is Acme's. 9, 10 and 100 are
    // O'Brien's rows inside it, with 100 spelled in small letters.
    WB_SQL("insert into prepaidusage values "
           "('10', 'O''Brien', 20, '2026-03-20', '11:00'), ('9', 'O''Brien', 15.25, '2026-03-10', '11:00'), "
           "('100', 'o''brien', 5, '2026-03-12', '11:00:05'), ('8', 'O''Brien', 1, '2026-03-09', '11:00'), "
           "('11', 'Acme', 999, '2026-03-12', '11:00'), ('12', 'O''Brien', 70, null, '11:00'), "
           "('13', 'O''Brien', 40, '2026-03-21', '11:00')");
}

// Takes the first column of every row as text, which is the transid or slip number, for comparing
// with the expected list.
QStringList firstColumn(const SqlResult &rows)
{
    QStringList values;
    for (const QVariantList &row : rows.rows)
        values << row.at(0).toString();
    return values;
}
}

class PrepaidReportTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsSumAndCountOfTheRange_data()
    {
        QTest::addColumn<bool>("usage");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<double>("total");
        const QDate first(2026, 3, 10), last(2026, 3, 20);
        // 200 − 50.5 + 30 = 179.5, and O'BRIEN counts as the same party.
        QTest::newRow("recharges of the range")
            << false << "O'Brien" << first << last << QStringList{"2", "3", "5"} << 179.5;
        // A one-day range covers the whole day, including 23:59:59.
        QTest::newRow("recharges of one day") << false << "o'brien" << last << last << QStringList{"5"} << 30.0;
        QTest::newRow("recharges of another party") << false << "Acme" << first << last << QStringList{"4"} << 999.0;
        // An empty party matches nothing rather than everyone. A backwards range also yields
        // nothing, with a total of 0.
        QTest::newRow("no party") << false << "" << first << last << QStringList{} << 0.0;
        QTest::newRow("a range backwards") << false << "O'Brien" << last << first << QStringList{} << 0.0;
        // By the slip number's value, not its text.
        QTest::newRow("usage of the range")
            << true << "O'Brien" << first << last << QStringList{"9", "10", "100"} << 40.25;
        QTest::newRow("usage of one day") << true << "O'Brien" << first << first << QStringList{"9"} << 15.25;
        QTest::newRow("no usage") << true << "Nobody" << first << last << QStringList{} << 0.0;
    }

    void rowsSumAndCountOfTheRange()
    {
        QFETCH(bool, usage);
        QFETCH(QString, party);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, rows);
        QFETCH(double, total);
        TestStation station;
        fillAccounts();
        // The same checks hold for both reports.
        const PrepaidReport &report = usage ? PrepaidReport::usage() : PrepaidReport::recharges();
        const Result<PrepaidReport::Movements> result = report.run(party, from, to);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        QCOMPARE(firstColumn(result->rows), rows);
        QCOMPARE(result->total, total);
        QCOMPARE(result->count, qint64(rows.size()));
    }

    // Times with seconds and those stored before them without, side by side.
    void rowsShowTheirColumnsDaysAndTimes()
    {
        TestStation station;
        fillAccounts();
        const QDate day(2026, 3, 15);
        const SqlResult recharges = PrepaidReport::recharges().run("O'Brien", day, day.addDays(5))->rows;
        // Recharge columns come in table order. The stored year-first dates come back as
        // day/month/year, and the times come back as stored, with or without seconds.
        QCOMPARE(recharges.columns, (QStringList{"transid", "party", "balamt", "baldate", "baltime"}));
        QCOMPARE(recharges.rows,
                 (QList<QVariantList>{{3, "O'BRIEN", -50.5, "15/03/2026", "10:00"},
                                      {5, "O'Brien", 30.0, "20/03/2026", "23:59:59"}}));
        // The range from five days back to the day itself takes slips 9 and 100, in number order;
        // slip 10 lies after the range.
        const SqlResult usage = PrepaidReport::usage().run("O'Brien", day.addDays(-5), day)->rows;
        QCOMPARE(usage.columns, (QStringList{"slipno", "party", "usageamt", "usedate", "usetime"}));
        QCOMPARE(usage.rows,
                 (QList<QVariantList>{{"9", "O'Brien", 15.25, "10/03/2026", "11:00"},
                                      {"100", "o'brien", 5.0, "12/03/2026", "11:00:05"}}));
    }
};

QTEST_MAIN(PrepaidReportTest)
#include "tst_prepaidreport.moc"
