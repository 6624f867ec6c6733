/*
 * Table-driven tests of the Numbers helpers and of date text. Each *_data slot fills a table with
 * one row per case, and QTest runs the slot of the same name once per row, reading the columns
 * back with QFETCH. Between them the tables cover what the strict grammar accepts, the ceiling of
 * each kind of box, the lenient leading-number reader, whole numbers, formatting, rounding and the
 * stored and shown date forms. independentOfLocale switches the default locale and puts the C
 * locale back before it returns.
 */
#include "platform/DateFormat.h"
#include "platform/Numbers.h"

#include <QLocale>
#include <QTest>
#include <limits>

// Numbers::Kind must be registered as a metatype before QTest can use it as a column type in
// ceilings_data.
Q_DECLARE_METATYPE(Numbers::Kind)

class NumbersTest : public QObject
{
    Q_OBJECT

private slots:
    // Only plain decimals pass the grammar: an optional sign, digits, and optionally a point
    // followed by more digits, with blanks allowed around the number. Leading zeros are kept, as "
    // 012340 " reads as 12340.
    void grammar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << "12340" << true << 12340.0;
        QTest::newRow("decimal point") << "123.45" << true << 123.45;
        QTest::newRow("signed") << "-1.5" << true << -1.5;
        QTest::newRow("plus") << "+7" << true << 7.0;
        QTest::newRow("blanks around") << "  012340 " << true << 12340.0;
        // Refusing every comma means a grouping separator is never taken, whatever the locale.
        QTest::newRow("grouping refused") << "1,000" << false << 0.0;
        QTest::newRow("decimal comma refused") << "1,5" << false << 0.0;
        QTest::newRow("exponent refused") << "1e5" << false << 0.0;
        // Digits are required after the point here, though leading() reads "5.x" as 5.
        QTest::newRow("bare point refused") << "5." << false << 0.0;
        QTest::newRow("unit refused") << "12340kg" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("sign only") << "-" << false << 0.0;
        QTest::newRow("hex refused") << "0x10" << false << 0.0;
    }

    void grammar()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        QCOMPARE(Numbers::isNumber(text), valid);
        // The parsed value is compared only on valid rows, because parse gives an empty optional
        // otherwise.
        if (valid)
            QCOMPARE(*Numbers::parse(text), value);
    }

    // Each kind of box takes numbers up to its ceiling either way, and nothing infinite.
    void ceilings_data()
    {
        using Numbers::Kind;
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");   // empty: taken
        // The ceilings are symmetric: a weight may be from -999999 to 999999, a rate up to 9999999
        // either way, and an amount up to 999999999999 either way. The refusal text names the
        // ceiling.
        const QString weight = QStringLiteral("is beyond the ceiling of a weight, 999999 either way");
        const QString rate = QStringLiteral("is beyond the ceiling of a rate, 9999999 either way");
        const QString amount = QStringLiteral("is beyond the ceiling of an amount, 999999999999 either way");
        const QString none = QStringLiteral("is not a number");
        QTest::newRow("weight at the ceiling") << Kind::Weight << "999999" << "";
        QTest::newRow("negative weight at the ceiling") << Kind::Weight << "-999999.00" << "";
        // 999999.001 exceeds the weight ceiling by one thousandth, so even a tiny overshoot is
        // refused.
        QTest::newRow("weight a gram beyond") << Kind::Weight << "999999.001" << weight;
        QTest::newRow("negative weight beyond") << Kind::Weight << "-1000000" << weight;
        QTest::newRow("rate at the ceiling") << Kind::Rate << "9999999" << "";
        QTest::newRow("rate beyond") << Kind::Rate << "10000000" << rate;
        QTest::newRow("amount at the ceiling") << Kind::Amount << "999999999999" << "";
        QTest::newRow("amount in paise at the ceiling") << Kind::Amount << "-999999999999.00" << "";
        QTest::newRow("amount of 20 digits") << Kind::Amount << "99999999999999999999" << amount;
        // "17" followed by 307 zeros is about 1.7e308, still a finite double below the largest one
        // (about 1.797e308). It is therefore read as a number and then refused only by the amount
        // ceiling.
        QTest::newRow("309 digits, near the largest double") << Kind::Amount << "17" + QString(307, u'0') << amount;
        // 309 nines is about 1e309, beyond any double, so it is refused as not a number even for a
        // weight.
        QTest::newRow("309 digits, beyond any double") << Kind::Weight << QString(309, u'9') << none;
        QTest::newRow("infinity in words") << Kind::Amount << "inf" << none;
        QTest::newRow("not a number") << Kind::Amount << "nan" << none;
        // The exponent form is refused by the grammar, not by a ceiling, even though 1e308 is
        // finite.
        QTest::newRow("exponent") << Kind::Amount << "1e308" << none;
    }

    void ceilings()
    {
        QFETCH(Numbers::Kind, kind);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        const Result<double> read = Numbers::read(text, kind);
        QCOMPARE(read.error(), refusal);
        QCOMPARE(Numbers::parse(text, kind).has_value(), refusal.isEmpty());
        if (read.ok())
            QCOMPARE(read.value(), text.toDouble());
        // No number beyond the largest ceiling is a number of any kind.
        if (kind == Numbers::Kind::Amount)
            QCOMPARE(Numbers::isNumber(text), refusal.isEmpty());
    }

    // readBox trims the text. A non-number gives back the caller's own message unchanged, and a
    // number beyond the ceiling gives a sentence built from the box's name, the trimmed text in
    // quotes and the ceiling refusal: " 1234567 " becomes "The gross weight \"1234567\" is beyond
    // ... either way."
    void aBoxNamesItselfWhenANumberIsTooLargeForIt()
    {
        const QString enter = QStringLiteral("Enter Numeric Values");
        const auto box = [&enter](const QString &text) {
            return Numbers::readBox(text, Numbers::Kind::Weight, QStringLiteral("gross weight"), enter);
        };
        QCOMPARE(box(QStringLiteral(" 12340 ")).value(), 12340.0);
        QCOMPARE(box(QStringLiteral("12 t")).error(), enter);
        QCOMPARE(box(QStringLiteral(" 1234567 ")).error(),
                 QStringLiteral("The gross weight \"1234567\" is beyond the ceiling of a weight, 999999 either way."));
    }

    // leading() drops blanks anywhere and reads a sign, digits and at most one point, then stops
    // at the first other character. It gives 0 when no digit comes first. " 1 2.5 " becomes
    // "12.5", and "1.2.3" stops at the second point with 1.2.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("whole text") << "12340" << 12340.0;
        QTest::newRow("unit after") << "12.5KG" << 12.5;
        QTest::newRow("blanks inside") << " 1 2.5 " << 12.5;
        QTest::newRow("signed") << "-40x" << -40.0;
        QTest::newRow("point without digits") << "5.x" << 5.0;
        QTest::newRow("second point ends it") << "1.2.3" << 1.2;
        QTest::newRow("letters first") << "A12" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }

    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Numbers::leading(text), value);
    }

    // whole() accepts a zero fraction such as "7.0" but refuses "7.5". 9000000000000000 lies below
    // 2^53 (9007199254740992), where doubles still hold every integer exactly. 90000000000000000
    // lies above it and is refused.
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<qint64>("value");
        QTest::newRow("digits") << " 41 " << true << qint64(41);
        QTest::newRow("signed") << "-3" << true << qint64(-3);
        QTest::newRow("point zero") << "7.0" << true << qint64(7);
        QTest::newRow("fraction") << "7.5" << false << qint64(0);
        QTest::newRow("trailing letter") << "41X" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("largest exact") << "9000000000000000" << true << qint64(9000000000000000);
        QTest::newRow("beyond exact") << "90000000000000000" << false << qint64(0);
    }

    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        QFETCH(qint64, value);
        const std::optional<qint64> parsed = Numbers::whole(text);
        QCOMPARE(parsed.has_value(), whole);
        if (whole)
            QCOMPARE(*parsed, value);
    }

    void independentOfLocale()
    {
        // In German the comma is the decimal separator, so this proves that parsing and formatting
        // ignore the default locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(*Numbers::parse(QStringLiteral("2.5")), 2.5);
        QVERIFY(!Numbers::isNumber(QStringLiteral("2,5")));
        QCOMPARE(Numbers::format(2.5), QStringLiteral("2.5"));
        QLocale::setDefault(QLocale::c());
    }

    // format() shows at most 15 significant digits with no exponent, so 0.1 + 0.2
    // (0.30000000000000004) shows as 0.3 and 1e20 is written out in full. Negative zero,
    // infinities, NaN and the smallest denormal all show as "0".
    void formatting_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12340.0 << "12340";
        QTest::newRow("fraction") << 123.45 << "123.45";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("large") << 123456789.0 << "123456789";
        QTest::newRow("negative") << -120.0 << "-120";
        QTest::newRow("15 significant digits") << 0.1 + 0.2 << "0.3";
        QTest::newRow("scaled reading") << 12345.0 / 100 << "123.45";
        // Values no box takes still have a text: a stored row may hold one.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "0";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "0";
        QTest::newRow("1e20") << 1e20 << "100000000000000000000";
        // The expected text comes from QString::number with no decimals, so this row checks that
        // format() matches it for the largest double.
        QTest::newRow("largest double, whose rounding overflows")
            << std::numeric_limits<double>::max() << QString::number(std::numeric_limits<double>::max(), 'f', 0);
        QTest::newRow("smallest denormal") << std::numeric_limits<double>::denorm_min() << "0";
    }

    void formatting()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Numbers::format(value), text);
    }

    // With a count of decimals the text is padded to that many places, and values that are not
    // finite show as zero with those places.
    void formattingToDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("two places") << 2.5 << "2.50";
        QTest::newRow("negative zero") << -0.0 << "0.00";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0.00";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "0.00";
    }

    void formattingToDecimals()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Numbers::format(value, 2), text);
    }

    // Exact halves go to the nearest even whole number, so 2.5 becomes 2, 3.5 becomes 4 and -2.5
    // becomes -2. Anything past the half rounds away, so 2.51 becomes 3.
    void moneyRoundsHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("2.51") << 2.51 << 3.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
    }

    void moneyRoundsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(Numbers::roundHalfEven(value), rounded);
    }

    // Dates are stored as yyyy-MM-dd and shown as dd/MM/yyyy. Converting text of a day that does
    // not exist, such as a 31st of February, gives an empty string, and so does converting an
    // empty stored date.
    void datesAreStoredIsoAndShownShort()
    {
        const QDate d(2026, 3, 4);
        QCOMPARE(DateText::stored(d), QStringLiteral("2026-03-04"));
        QCOMPARE(DateText::shown(d), QStringLiteral("04/03/2026"));
        QCOMPARE(DateText::fromShown(QStringLiteral("04/03/2026")), d);
        QCOMPARE(DateText::storedToShown(QStringLiteral("2026-03-04")), QStringLiteral("04/03/2026"));
        QCOMPARE(DateText::shownToStored(QStringLiteral("31/02/2026")), QString());   // no such day
        QCOMPARE(DateText::storedToShown(QString()), QString());
        // Times are 24-hour and zero-padded, so afternoons sort after mornings.
        QCOMPARE(DateText::time(QTime(21, 5)), QStringLiteral("21:05"));
        QCOMPARE(DateText::time(QTime(9, 5)), QStringLiteral("09:05"));
        QVERIFY(DateText::time(QTime(9, 5)) < DateText::time(QTime(13, 0)));
    }

    // A short-date pattern without a day is refused, and the default dd/MM/yyyy stays in place. A
    // pattern that keeps day, month and year is accepted.
    void shortDateFormatRefusesPatternsThatLoseDates()
    {
        StationDateFormat format;
        QVERIFY(!format.setShortDate(QStringLiteral("MM/yyyy")));
        QCOMPARE(format.shortDate(), QStringLiteral("dd/MM/yyyy"));
        QVERIFY(format.setShortDate(QStringLiteral("dd-MM-yyyy")));
    }
};

QTEST_MAIN(NumbersTest)
#include "tst_numbers.moc"
