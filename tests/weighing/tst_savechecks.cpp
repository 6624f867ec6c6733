// What a slip must pass before the Save command stores it: the party's prepaid balance and the
// confirmation of its weights.
#include "db/Sql.h"
#include "domain/weighing/SaveChecks.h"
#include "support/TestStation.h"

#include <QTest>

namespace {
// Drives the two save checks straight, with no screen in between: prepaid takes the parsed slip
// values and the Other settings, and confirmation takes the parsed values alone. Each data row
// gives the refusal text it expects, or an empty text when the verdict passes. The test compares
// both passed() and the message word for word, so a change of wording fails here. The prepaid rows
// seed a recharge of 300 and a usage of 100 for the party, so a balance left null can be worked
// out from them. A dropped balance table shows the Failed kind, kept apart from Refused.
const QString over = QStringLiteral("Balance Is Over for Selected Customer or Party Please Recharge Cannot Process For "
                                    "Weightment PRESS F4 To Cancel or F3 For New Entry");
// Builds the shortfall refusal quoting the balance as it was read, e.g. less("99.5") holds '99.5'
// between quotes; the spelling and spacing are kept because the compare is exact.
QString less(const QString &balance)
{
    return QStringLiteral("Customer Balance Is Less Then Current Charges   Current Balance Is:'%1' Please recharge "
                          "Cannot Process For Weightment PRESS F4 To Cancel or F3 For New Entry")
        .arg(balance);
}
}

class SaveChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void prepaidBalanceMustCoverTheCharge_data()
    {
        QTest::addColumn<bool>("prepaid");
        QTest::addColumn<QString>("balance");   // "none": no remainbal row; "null": never worked out
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("refusal");   // empty: passes

        // With usecredit 0 the check passes although there is no balance row and the charge is
        // 200.
        QTest::newRow("prepaid off") << false << "none" << "200" << "";
        // A missing row and a balance of 0 both give the over text even with a charge of 0, while
        // -20 below gives the less text: a zero balance is refused apart from any comparison with
        // the charge.
        QTest::newRow("no balance row") << true << "none" << "0" << over;
        QTest::newRow("balance 0") << true << "0" << "0" << over;
        QTest::newRow("less than the charge") << true << "150" << "200" << less("150");
        QTest::newRow("fraction short") << true << "99.5" << "100" << less("99.5");
        QTest::newRow("negative") << true << "-20" << "0" << less("-20");
        // 200 against 200 passes, so a balance is short only when strictly below the charge.
        QTest::newRow("equal passes") << true << "200" << "200" << "";
        QTest::newRow("more passes") << true << "1500" << "200" << "";
        // Recharges 300 and usage 100 give 200 when worked out.
        QTest::newRow("null worked out, short") << true << "null" << "250" << less("200");
        // Worked out to 300 less 100, that is 200, which covers a charge of 200 as the equal row
        // does.
        QTest::newRow("null worked out, enough") << true << "null" << "200" << "";
    }

    void prepaidBalanceMustCoverTheCharge()
    {
        QFETCH(bool, prepaid);
        QFETCH(QString, balance);
        QFETCH(QString, charge);
        QFETCH(QString, refusal);
        TestStation station;
        // The settings are read after this update, so the row's switch reaches the check.
        WB_SQL(QStringLiteral("update other set usecredit=? where ID=1"), prepaid ? 1 : 0);
        // Seeded for every row, yet a stored balance is taken as it stands: 150 is quoted as 150,
        // not the 200 these rows would give.
        WB_SQL(QStringLiteral("insert into prepaidbal values (1, 'ACME', 300, '2026-03-01', '10:00')"));
        WB_SQL(QStringLiteral("insert into prepaidusage values ('3', 'ACME', 100, '2026-03-01', '11:00')"));
        // Inserting only the party leaves balamt null.
        if (balance == QLatin1String("null"))
            WB_SQL(QStringLiteral("insert into remainbal (party) values ('ACME')"));
        else if (balance != QLatin1String("none"))
            WB_SQL(QStringLiteral("insert into remainbal values ('ACME', ?)"), balance.toDouble());

        // Texts go through parse, so the charge text is read by the same number rule as any slip.
        SlipTexts slip;
        slip.party = QStringLiteral("ACME");
        slip.charge = charge;
        const SaveChecks::Verdict verdict = SaveChecks::prepaid(slip.parse().values,
                                                                Settings::first<Settings::Other>());
        // The message is compared only when a refusal is expected, as its text on a pass is not
        // part of this check.
        QCOMPARE(verdict.passed(), refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QCOMPARE(verdict.kind, SaveChecks::Verdict::Kind::Refused);
            QCOMPARE(verdict.message, refusal);
        }
        if (balance == QLatin1String("null"))   // stored, not only used
            QCOMPARE(Sql::run("select balamt from remainbal").scalar().toDouble(), 200.0);
    }

    void aBalanceThatCannotBeReadStopsTheSave()
    {
        TestStation station;
        WB_SQL(QStringLiteral("update other set usecredit=1 where ID=1"));
        // With remainbal gone the balance read fails, so the verdict is Failed rather than
        // Refused, and its message carries the database error naming the table.
        WB_SQL(QStringLiteral("drop table remainbal"));
        SlipValues slip;
        slip.party = QStringLiteral("ACME");
        const SaveChecks::Verdict verdict = SaveChecks::prepaid(slip, Settings::first<Settings::Other>());
        QCOMPARE(verdict.kind, SaveChecks::Verdict::Kind::Failed);
        QVERIFY2(verdict.message.startsWith("the party's prepaid balance could not be read (")
                     && verdict.message.contains("remainbal"),
                 qPrintable(verdict.message));
    }

    void aWeightOtherThanZeroMustBeConfirmed_data()
    {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("grossDate");
        QTest::addColumn<QString>("grossTime");
        QTest::addColumn<QString>("tare");
        QTest::addColumn<QString>("tareDate");
        QTest::addColumn<QString>("tareTime");
        QTest::addColumn<QString>("refusal");
        // The gross side is looked at first; the tare text shows only when the gross side passes.
        const QString gross = QStringLiteral(
            "Please confirm Weight by putting cursor on gross weight box and press esc");
        const QString tare = QStringLiteral("Please confirm Weight by putting cursor on tare weight box and press esc");

        QTest::newRow("both confirmed") << "25000" << "03/03/2026" << "09:05" << "8000" << "03/03/2026" << "10:00"
                                        << "";
        // A weight of 0 needs no confirmation, so empty dates and times pass.
        QTest::newRow("weights 0") << "0" << "" << "" << "0" << "" << "" << "";
        // Either the date or the time alone confirms a side.
        QTest::newRow("time is enough") << "25000" << "" << "09:05" << "0" << "" << "" << "";
        QTest::newRow("date is enough") << "0" << "" << "" << "8000" << "03/03/2026" << "" << "";
        QTest::newRow("gross unconfirmed") << "25000" << "" << "" << "0" << "" << "" << gross;
        // With both sides unconfirmed only the gross text comes back.
        QTest::newRow("gross first, tare not looked at") << "25000" << "" << "" << "8000" << "" << "" << gross;
        QTest::newRow("tare unconfirmed") << "25000" << "03/03/2026" << "" << "8000" << "" << "" << tare;
        // 0.5 is not zero, so even a fraction needs confirming.
        QTest::newRow("a fraction counts") << "0.5" << "" << "" << "0" << "" << "" << gross;
    }

    void aWeightOtherThanZeroMustBeConfirmed()
    {
        QFETCH(QString, gross);
        QFETCH(QString, grossDate);
        QFETCH(QString, grossTime);
        QFETCH(QString, tare);
        QFETCH(QString, tareDate);
        QFETCH(QString, tareTime);
        QFETCH(QString, refusal);
        SlipTexts slip;
        slip.gross = gross;
        slip.grossDate = grossDate;
        slip.grossTime = grossTime;
        slip.tare = tare;
        slip.tareDate = tareDate;
        slip.tareTime = tareTime;
        const SaveChecks::Verdict verdict = SaveChecks::confirmation(slip.parse().values);
        QCOMPARE(verdict.passed(), refusal.isEmpty());
        // Compared on passing rows too, where the message must be empty.
        QCOMPARE(verdict.message, refusal);
    }
};

QTEST_MAIN(SaveChecksTest)
#include "tst_savechecks.moc"
