// Net, amount and the heavier-is-gross exchange, without the screen.
#include "domain/weighing/DerivedValues.h"
#include "domain/weighing/HeavierIsGross.h"

#include <QTest>

class DerivedValuesTest : public QObject
{
    Q_OBJECT

private slots:
    void net_data()
    {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("tare");
        QTest::addColumn<QString>("afterGross");
        QTest::addColumn<QString>("afterTare");
        QTest::newRow("both weights") << "15000" << "6000" << "9000" << "9000";
        // The two rules differ only on a tare of 0.
        QTest::newRow("tare 0") << "15000" << "0" << "0" << "15000";
        // A tare that is equal to or heavier than the gross gives a net of 0 under both rules,
        // never a negative net.
        QTest::newRow("tare heavier") << "6000" << "12500" << "0" << "0";
        QTest::newRow("tare equal") << "6000" << "6000" << "0" << "0";
        // An empty tare acts like a tare of 0. An empty gross gives 0 under both rules.
        QTest::newRow("empty tare") << "15000" << "" << "0" << "15000";
        QTest::newRow("empty gross") << "" << "100" << "0" << "0";
        QTest::newRow("decimals") << "15000.5" << "6000.25" << "9000.25" << "9000.25";
        // "1,000" does not parse as a number, so the gross counts as 0. With a tare of 0 the
        // tare-change rule then gives 0 − 0 = 0.
        QTest::newRow("not a number counts 0") << "1,000" << "0" << "0" << "0";
    }

    void net()
    {
        QFETCH(QString, gross);
        QFETCH(QString, tare);
        QFETCH(QString, afterGross);
        QFETCH(QString, afterTare);
        QCOMPARE(DerivedValues::netAfterGrossChange(gross, tare), afterGross);
        QCOMPARE(DerivedValues::netAfterTareChange(gross, tare), afterTare);
    }

    void amount_data()
    {
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // The amount is net × price ÷ 1000, here 9000 × 400 ÷ 1000 = 3600. A half is rounded to
        // the even neighbour, so 12.5 becomes 12 and 13.5 becomes 14.
        QTest::newRow("9000 kg at 400") << "9000" << "400" << "3600";
        QTest::newRow("12.5 halves down to even") << "1000" << "12.5" << "12";
        QTest::newRow("13.5 halves up to even") << "1000" << "13.5" << "14";
        QTest::newRow("above a half") << "1000" << "12.51" << "13";
        // Held to four decimals first: 2.50005 is 2.5000, which rounds to 2 (3 if rounded at once).
        QTest::newRow("four decimals first") << "1000" << "2.50005" << "2";
        // Rounding a half to even is symmetric about zero, so −12.5 becomes −12.
        QTest::newRow("negative half") << "-1000" << "12.5" << "-12";
        QTest::newRow("no price") << "9000" << "0" << "0";
        // 1000 × 999999999999 ÷ 1000 is exactly the largest amount still accepted.
        QTest::newRow("at the ceiling of an amount") << "1000" << "999999999999" << "999999999999";
    }

    void amount()
    {
        QFETCH(QString, net);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QCOMPARE(DerivedValues::amount(net, price), std::optional<QString>(amount));
    }

    void anAmountTooLargeIsRefused()
    {
        // Each of these products lies above the ceiling of 999999999999, so amount gives nullopt
        // instead of a wrapped or clipped figure.
        QCOMPARE(DerivedValues::amount(QStringLiteral("1000"), QStringLiteral("1000000000000")), std::nullopt);
        QCOMPARE(DerivedValues::amount(QStringLiteral("1000"), QStringLiteral("922337203685478")), std::nullopt);
        QCOMPARE(DerivedValues::amount(QStringLiteral("99999999999"), QStringLiteral("99999999999")), std::nullopt);
    }

    void heavierTareBecomesTheGross()
    {
        // The fields are the gross, its date and time, the tare, its date and time, then the gross
        // and tare modes. The heavier weight is on the tare side here, so apply swaps the two
        // sides.
        WeighingTexts w{"6000", "01/03/2026", "09:05", "15000.6", "04/03/2026", "21:40", "M", "D"};
        QVERIFY(HeavierIsGross::apply(w));
        // A weight that moves to the gross side is rounded to a whole number: 15000.6 becomes
        // 15001.
        QCOMPARE(w.gross, QStringLiteral("15001"));
        QCOMPARE(w.grossDate, QStringLiteral("04/03/2026"));
        QCOMPARE(w.grossTime, QStringLiteral("21:40"));
        QCOMPARE(w.tare, QStringLiteral("6000"));
        QCOMPARE(w.tareDate, QStringLiteral("01/03/2026"));
        QCOMPARE(w.tareTime, QStringLiteral("09:05"));
        QCOMPARE(w.grossMode + w.tareMode, QStringLiteral("DM"));   // how each weight was taken goes with it

        WeighingTexts half{"6000", "", "", "12500.5", "", "", "", ""};
        QVERIFY(HeavierIsGross::apply(half));
        // 12500.5 becomes 12500, so the rounding sends a half to the even neighbour, as amount
        // does.
        QCOMPARE(half.gross, QStringLiteral("12500"));
    }

    void noExchangeWithoutAGrossOrALighterTare()
    {
        // A gross of "0" means the first weighing is not done, so a tare of 12000 is left where it
        // is and apply reports false.
        WeighingTexts noGross{"0", "", "", "12000", "04/03/2026", "21:40", "", ""};
        QVERIFY(!HeavierIsGross::apply(noGross));
        QCOMPARE(noGross.tare, QStringLiteral("12000"));
        WeighingTexts lighter{"15000", "01/03/2026", "09:05", "6000", "04/03/2026", "21:40", "", ""};
        QVERIFY(!HeavierIsGross::apply(lighter));
        QCOMPARE(lighter.gross, QStringLiteral("15000"));
    }
};

QTEST_GUILESS_MAIN(DerivedValuesTest)
#include "tst_derivedvalues.moc"
