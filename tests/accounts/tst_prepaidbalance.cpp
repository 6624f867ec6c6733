// The one balance rule of the prepaid accounts: all recharges minus all usage, stored per party.
#include "db/Sql.h"
#include "domain/accounts/PrepaidBalance.h"
#include "support/TestStation.h"

#include <QTest>

// Checks that PrepaidBalance::recompute sums every recharge and usage row of a party, stores the
// result as that party's one remainbal row, and refuses to store a total that is not a finite
// number.
class PrepaidBalanceTest : public QObject
{
    Q_OBJECT

private slots:
    void balanceIsWorkedOutFromEveryRow_data()
    {
        QTest::addColumn<QString>("party");
        QTest::addColumn<double>("balance");
        // ACME: 1000 + 500 − 200 − 50 = 1250, which replaces the stale 5.
        QTest::newRow("recharges and usage, stale value corrected") << "ACME" << 1250.0;
        QTest::newRow("recharges only, row made") << "BETA" << 70.5;
        QTest::newRow("usage only") << "GAMMA" << -40.0;
        // DELTA has no rows anywhere, yet it still gets a remainbal row holding 0.
        QTest::newRow("nothing at all") << "DELTA" << 0.0;
        QTest::newRow("name with an apostrophe") << "O'BRIEN" << 10.0;
        // The cases are 10.1 + 20.2 − 30.3 here and 0.1 + 0.2 − 0.1 below. Summed as plain
        // doubles, these leave tiny remainders instead of 0 and 0.2.
        QTest::newRow("paise used up exactly") << "PAISE" << 0.0;
        QTest::newRow("paise left") << "CENTS" << 0.2;
    }

    void balanceIsWorkedOutFromEveryRow()
    {
        QFETCH(QString, party);
        QFETCH(double, balance);
        TestStation station;
        WB_SQL(QStringLiteral("insert into prepaidbal values (1, 'ACME', 1000, '2026-03-01', '10:00'), "
                              "(2, 'ACME', 500, '2026-03-02', '10:00'), (3, 'BETA', 70.5, '2026-03-02', '10:00'), "
                              "(4, 'O''BRIEN', 10, '2026-03-02', '10:00'), (5, 'PAISE', 10.1, '2026-03-02', '10:00'), "
                              "(6, 'PAISE', 20.2, '2026-03-02', '10:00'), (7, 'CENTS', 0.1, '2026-03-02', '10:00'), "
                              "(8, 'CENTS', 0.2, '2026-03-02', '10:00')"));
        WB_SQL(QStringLiteral(
            "insert into prepaidusage values ('7', 'ACME', 200, '2026-03-02', '11:00'), "
            "('8', 'ACME', 50, '2026-03-03', '11:00'), ('9', 'GAMMA', 40, '2026-03-03', '11:00'), "
            "('10', 'PAISE', 30.3, '2026-03-03', '11:00'), ('11', 'CENTS', 0.1, '2026-03-03', '11:00')"));
        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 5)"));   // stale; the others have no row

        // recompute returns the balance it stored, and read must then find the same value in
        // remainbal.
        const Result<double> result = PrepaidBalance::recompute(party);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        // Exactly: a balance used up must read 0, not a trace of binary fractions.
        QVERIFY2(*result == balance, qPrintable(QString::number(*result, 'g', 17)));
        const Result<PrepaidBalance::StoredBalance> stored = PrepaidBalance::read(party);
        QVERIFY(stored.ok() && stored->exists);
        QVERIFY2(*stored->balance == balance, qPrintable(QString::number(*stored->balance, 'g', 17)));
        // There must be exactly one row per party: a missing row is made, and an existing row is
        // not joined by a second.
        QCOMPARE(Sql::run("select count(*) from remainbal where party=?", {party}).scalar().toInt(), 1);
    }

    // Rows from before amounts had a ceiling can add up to infinity, or to infinity less infinity.
    void aBalanceBeyondAnyNumberIsNeverStored_data()
    {
        QTest::addColumn<QString>("usage");
        // The recharges add to 3.4e308, past the largest double, so their sum is infinite. Usage
        // of 1 + 1 leaves the balance infinite, while usage of 1.7e308 twice is infinite too, and
        // infinity less infinity is NaN.
        QTest::newRow("infinite") << "1";
        QTest::newRow("not a number") << "1.7e308";
    }

    void aBalanceBeyondAnyNumberIsNeverStored()
    {
        QFETCH(QString, usage);
        TestStation station;
        WB_SQL(QStringLiteral("insert into prepaidbal values (1, 'ACME', 1.7e308, '2026-03-01', '10:00'), "
                              "(2, 'ACME', 1.7e308, '2026-03-02', '10:00')"));
        WB_SQL(QStringLiteral("insert into prepaidusage values ('7', 'ACME', ?, '2026-03-02', '11:00'), "
                              "('8', 'ACME', ?, '2026-03-02', '11:00')"),
               usage.toDouble(), usage.toDouble());
        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 5)"));

        const Result<double> result = PrepaidBalance::recompute(QStringLiteral("ACME"));
        // The refusal must name the party in quotes, and the stale 5 must stay untouched.
        QVERIFY(!result.ok());
        QVERIFY2(result.error().contains(QLatin1String("'ACME'")), qPrintable(result.error()));
        QCOMPARE(balanceOf(QStringLiteral("ACME")), 5.0);
    }
};

QTEST_MAIN(PrepaidBalanceTest)
#include "tst_prepaidbalance.moc"
