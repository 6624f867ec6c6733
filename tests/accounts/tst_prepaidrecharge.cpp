// Recharges: numbered one after the other, refused without a party or an amount, and stored
// together with the party's balance, which recharges and slip bookings keep by the one rule.
#include "db/Sql.h"
#include "domain/accounts/PrepaidRecharge.h"
#include "domain/weighing/SlipStore.h"
#include "support/TestStation.h"

#include <QTest>

namespace {
using Kind = PrepaidRecharge::Outcome::Kind;

// One fixed clock serves every recharge, so the stored date and time can be compared to the
// second.
const QDateTime at(QDate(2026, 3, 4), QTime(9, 5, 30));

PrepaidRecharge::Outcome recharge(const QString &party, const QString &amount)
{
    return PrepaidRecharge::store(QString::number(PrepaidRecharge::next().value()), party, amount, at);
}

// The weighing screen's save of a charged slip, with its prepaid booking.
void book(const QString &slipNo, const QString &party, const QString &charge)
{
    SlipTexts s;
    s.slipNo = slipNo;
    s.weighbridge = QStringLiteral("1");
    s.vehicleNo = QStringLiteral("MH12AB1234");
    s.party = party;
    s.gross = QStringLiteral("25000");
    s.grossDate = QStringLiteral("03/03/2026");
    s.grossTime = QStringLiteral("09:05");
    s.charge = charge;
    SlipStore::Request r;
    r.slip = s.parse().values;
    // Settings are read here, after the test's update of other, so the usecredit switch is on for
    // the booking.
    r.mode = SlipStore::Mode::New;
    r.settings = Settings::first<Settings::Other>();
    const SlipStore::Outcome o = SlipStore::store(r);
    // QVERIFY2 in a void helper returns only from the helper, so the calling test goes on and its
    // balance check fails too.
    QVERIFY2(o.stored() && o.prepaidBooked, qPrintable(o.error));
}
}

class PrepaidRechargeTest : public QObject
{
    Q_OBJECT

private slots:
    // Walks recharges and slip bookings for two parties and checks the balance after each step:
    // 1000, then + 250.5 = 1250.5, − 200 = 1050.5, − 1050.5 = 0, then + 12.25. Party names match
    // whatever their capitals, and Acme's −50 is a balance of its own.
    void rechargesAndBookingsKeepTheBalance()
    {
        TestStation station;
        // With usecredit on, storing a charged slip also books its charge against the party, which
        // book checks.
        WB_SQL("update other set usecredit = 1");
        struct Step
        {
            const char *what;
            const char *party;
            const char *amount;
            double balance;
        };
        const QList<Step> steps{
            {"recharge", "O'Brien & Sons", "1000", 1000},
            {"recharge", "O'BRIEN & SONS", "250.5", 1250.5},   // the same party in other capitals
            {"book", "o'brien & sons", "200", 1050.5},
            {"recharge", "Acme", "-50", -50},   // a party of its own
            {"book", "O'Brien & Sons", "1050.5", 0},
            {"recharge", "o'Brien & sons", "12.25", 12.25},
        };
        int slip = 1;
        for (const Step &step : steps) {
            const QString party = QString::fromUtf8(step.party);
            if (qstrcmp(step.what, "book") == 0) {
                book(QString::number(slip++), party, QString::fromLatin1(step.amount));
            } else {
                const PrepaidRecharge::Outcome o = recharge(party, QString::fromLatin1(step.amount));
                QCOMPARE(o.kind, Kind::Stored);
                QCOMPARE(o.message, QStringLiteral("Recharge Successfull for party: '%1'").arg(party));
                QCOMPARE(o.balance, step.balance);
            }
            QCOMPARE(balanceOf(party), step.balance);
        }
        // There is one remainbal row per party, spelled as at its first recharge, not as later
        // recharges typed it.
        QCOMPARE(Sql::run("select party from remainbal order by rowid").rows,
                 (QList<QVariantList>{{"O'Brien & Sons"}, {"Acme"}}));
        // Numbered one after the other, stored as typed and stamped with the clock, to the second.
        QCOMPARE(
            Sql::run("select transid, party, balamt, baldate, baltime from prepaidbal where transid in (2, 3)").rows,
            (QList<QVariantList>{{2, "O'BRIEN & SONS", 250.5, "2026-03-04", "09:05:30"},
                                 {3, "Acme", -50.0, "2026-03-04", "09:05:30"}}));
        // The four recharges took 1 to 4, and the two bookings take no transid, so next is 5.
        QCOMPARE(PrepaidRecharge::next().value(), 5);
    }

    void theNextNumberFollowsTheHighest()
    {
        TestStation station;
        // An empty table starts at 1. After rows 7 and 2 the next is 8, one above the highest, not
        // one above the count or the last row inserted.
        QCOMPARE(PrepaidRecharge::next().value(), 1);
        WB_SQL("insert into prepaidbal values (7, 'ACME', 10, '2026-03-01', '10:00'), (2, 'ACME', 10, '2026-03-01', "
               "'10:00')");
        QCOMPARE(PrepaidRecharge::next().value(), 8);
    }

    void refusalsStoreNothing_data()
    {
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString noParty = QStringLiteral("Please select party to recharge");
        const QString noAmount = QStringLiteral("Please enter Prepaid Amount");
        QTest::newRow("no party") << "" << "100" << noParty;
        // The party is checked first, so a blank party reports noParty even with no amount.
        QTest::newRow("no party and no amount") << "" << "" << noParty;
        QTest::newRow("no amount") << "ACME" << "" << noAmount;
        // Zero, partly numeric, grouped and blank texts all count as no amount.
        QTest::newRow("zero") << "ACME" << "0" << noAmount;
        QTest::newRow("zero with decimals") << "ACME" << "0.00" << noAmount;
        QTest::newRow("number then letters") << "ACME" << "12abc" << noAmount;
        QTest::newRow("grouped") << "ACME" << "1,000" << noAmount;
        QTest::newRow("blank") << "ACME" << "  " << noAmount;
        // The ceiling is 999999999999 either way; a single paisa past it is refused, and so is a
        // correction of −1000000000000.
        const QString tooLarge = QStringLiteral(
            "The Prepaid Amount \"%1\" is beyond the ceiling of an amount, 999999999999 either way.");
        QTest::newRow("a paisa beyond the ceiling") << "ACME" << "999999999999.01" << tooLarge.arg("999999999999.01");
        QTest::newRow("20 digits") << "ACME" << "99999999999999999999" << tooLarge.arg("99999999999999999999");
        QTest::newRow("correction beyond the ceiling") << "ACME" << "-1000000000000" << tooLarge.arg("-1000000000000");
        // 17 followed by 307 zeros is 1.7e308, still a finite double, so it is refused as too
        // large. 309 nines exceed the largest double and are refused as no amount.
        const QString digits309 = "17" + QString(307, u'0');
        QTest::newRow("309 digits") << "ACME" << digits309 << tooLarge.arg(digits309);
        QTest::newRow("beyond any double") << "ACME" << QString(309, u'9') << noAmount;
    }

    void refusalsStoreNothing()
    {
        QFETCH(QString, party);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        TestStation station;
        const PrepaidRecharge::Outcome o = recharge(party, amount);
        QCOMPARE(o.kind, Kind::Refused);
        QCOMPARE(o.message, message);
        // Neither the recharge row nor a balance row is written.
        QCOMPARE(count("prepaidbal") + count("remainbal"), 0);
    }

    void amountsUpToTheCeilingEitherWayAreStored()
    {
        TestStation station;
        QCOMPARE(recharge("ACME", "999999999999").kind, Kind::Stored);
        QCOMPARE(recharge("ACME", "-999999999999").kind, Kind::Stored);   // a correction
        QCOMPARE(recharge("ACME", "0.01").kind, Kind::Stored);
        // 999999999999 − 999999999999 + 0.01 leaves exactly 0.01.
        QCOMPARE(balanceOf("ACME"), 0.01);
    }

    // These are two ways the store can fail after its checks pass: transid 1 is already taken, or
    // a trigger aborts the remainbal update once the party has a balance row.
    void aFailureStoresNothing_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("fault");
        QTest::newRow("number taken") << "1" << "";
        QTest::newRow("balance not stored")
            << "2" << "create trigger refuse before update on remainbal begin select raise(abort, 'disk full'); end";
    }

    void aFailureStoresNothing()
    {
        QFETCH(QString, number);
        QFETCH(QString, fault);
        TestStation station;
        QCOMPARE(recharge("ACME", "100").kind, Kind::Stored);
        // The trigger goes in after the first recharge, so only the second store's balance update
        // is refused.
        if (!fault.isEmpty())
            WB_SQL(fault);
        const PrepaidRecharge::Outcome o = PrepaidRecharge::store(number, "ACME", "40", at);
        QCOMPARE(o.kind, Kind::Failed);
        QVERIFY(o.message.startsWith("The recharge was not stored: "));
        // The recharge row must not stay behind when its balance update fails: there is still one
        // row, and the balance is still 100.
        QCOMPARE(count("prepaidbal"), 1);
        QCOMPARE(balanceOf("ACME"), 100.0);
    }
};

QTEST_MAIN(PrepaidRechargeTest)
#include "tst_prepaidrecharge.moc"
