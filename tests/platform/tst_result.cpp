/*
 * Tests Result, which holds either a value or a Failure with optional words. The helpers build
 * results in each way the tests use: a value, a Failure with words, a Failure handed on from
 * another result, an empty Result<void> success, a value converted from a string literal, and a
 * Failure with no words. behaviour_data records ok(), error() and the value of each result, and
 * behaviour compares them with the expected columns.
 */
#include "platform/Result.h"

#include <QTest>

namespace {
Result<int> half(int n)
{
    // An odd n fails with its own words, so half(3) gives "3 is odd", while half(8) gives 4.
    if (n % 2)
        return Failure{QStringLiteral("%1 is odd").arg(n)};
    return n / 2;
}

Result<void> halfIsEven(int n)
{
    const Result<int> h = half(n);
    // failure() carries the words of a Result<int> into a Result<void>, so halfIsEven(5) fails
    // with "5 is odd".
    if (!h.ok())
        return h.failure();
    // halfIsEven(6) gets 3 from half, which is odd, so it fails with its own words.
    if (h.value() % 2)
        return Failure{"half is odd"};
    return {};
}

Result<QString> named(bool give)
{
    if (!give)
        return Failure{};
    return "ruvel";   // converts through QString
}
}

class ResultTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row: what the result says, then what it should say ("-": no value).
    void behaviour_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("wantOk");
        QTest::addColumn<QString>("wantError");
        QTest::addColumn<QString>("wantValue");
        // The generic lambda takes any kind of Result. value() is read outside it, and only for
        // results known to hold one.
        auto row = [](const char *name, const auto &r, const QString &value, bool wantOk, const QString &wantError,
                      const QString &wantValue) {
            QTest::newRow(name) << r.ok() << r.error() << value << wantOk << wantError << wantValue;
        };
        const Result<int> four = half(8);
        row("value", four, QString::number(four.value()), true, "", "4");
        row("failure with its words", half(3), "-", false, "3 is odd", "-");
        row("void success", halfIsEven(8), "-", true, "", "-");
        row("void failure of its own", halfIsEven(6), "-", false, "half is odd", "-");
        row("failure handed on", halfIsEven(5), "-", false, "5 is odd", "-");
        const Result<QString> name = named(true);
        row("converted value", name, name.value(), true, "", "ruvel");
        row("failure without words", named(false), "-", false, "", "-");
    }

    void behaviour()
    {
        QFETCH(bool, ok);
        QFETCH(QString, error);
        QFETCH(QString, value);
        QFETCH(bool, wantOk);
        QFETCH(QString, wantError);
        QFETCH(QString, wantValue);
        QCOMPARE(ok, wantOk);
        QCOMPARE(error, wantError);
        QCOMPARE(value, wantValue);
    }

    // valueOr gives the held value on success and the fallback only on failure: half(7) gives -1.
    void valueOrFallsBackOnlyOnFailure()
    {
        QCOMPARE(half(8).valueOr(-1), 4);
        QCOMPARE(half(7).valueOr(-1), -1);
    }
};

QTEST_GUILESS_MAIN(ResultTest)
#include "tst_result.moc"
