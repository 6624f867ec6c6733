/*
 * Checks that SlipDateCells, built in Shown or Date mode, rewrites only the listed date columns of
 * a raw row. A stored ISO date becomes the text DateText::shown gives, or a Date cell holding a
 * whole number. A text that is no date and a null keep their value, and a whole number turns into
 * its digits only in Shown mode. Each data row is placed in two of three date columns of a
 * five-cell row, and one SlipDateCells object runs over that row twice, so both columns and both
 * passes must agree.
 */
#include "domain/weighing/SlipDateCells.h"
#include "platform/DateFormat.h"

#include <QTest>

// Needed so that QTest::addColumn and QFETCH can carry the RawValue::Kind enum in the data table.
Q_DECLARE_METATYPE(RawValue::Kind)

namespace {
// Builds a Text value from a C string, leaving every other field as a default RawValue has it.
RawValue text(const char *t)
{
    RawValue v;
    v.kind = RawValue::Kind::Text;
    v.text = t;
    return v;
}

// The Whole counterpart of text(), used both for stored numbers and for the untouched first
// column.
RawValue whole(qint64 n)
{
    RawValue v;
    v.kind = RawValue::Kind::Whole;
    v.whole = n;
    return v;
}
}

// The two exports turn a slip's stored dates round alike: the ERP workbook gets the shown text,
// the report workbook a date cell; whatever is no date keeps its value.
class SlipDateCellsTest : public QObject
{
    Q_OBJECT

private slots:
    void storedDates_data()
    {
        QTest::addColumn<QByteArray>("stored");   // "#n": the number n; empty: Null
        QTest::addColumn<bool>("asDate");
        QTest::addColumn<RawValue::Kind>("kind");
        QTest::addColumn<QByteArray>("shown");   // of a text
        QTest::addColumn<qint64>("number");   // of a number or a date
        // The expected text comes from DateText::shown itself, so the test follows whatever date
        // format the platform code uses.
        const QByteArray shownDate = DateText::shown(QDate(2024, 4, 9)).toUtf8();
        QTest::newRow("date shown") << QByteArray("2024-04-09") << false << RawValue::Kind::Text << shownDate << 0LL;
        // In Date mode the ISO text becomes a Date cell whose whole is 45391 and whose text is
        // left empty.
        QTest::newRow("date as date") << QByteArray("2024-04-09") << true << RawValue::Kind::Date << QByteArray()
                                      << 45391LL;
        QTest::newRow("no date, shown") << QByteArray("pending") << false << RawValue::Kind::Text
                                        << QByteArray("pending") << 0LL;
        // A text that is no date stays text in both modes.
        QTest::newRow("no date, as date")
            << QByteArray("pending") << true << RawValue::Kind::Text << QByteArray("pending") << 0LL;
        QTest::newRow("number shown as its text")
            << QByteArray("#45391") << false << RawValue::Kind::Text << QByteArray("45391") << 0LL;
        QTest::newRow("number stays a number")
            << QByteArray("#45391") << true << RawValue::Kind::Whole << QByteArray() << 45391LL;
        // A default RawValue is expected to come out as a Null cell, untouched by the Date mode.
        QTest::newRow("null") << QByteArray() << true << RawValue::Kind::Null << QByteArray() << 0LL;
    }

    void storedDates()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, asDate);
        QFETCH(RawValue::Kind, kind);
        QFETCH(QByteArray, shown);
        QFETCH(qint64, number);
        SlipDateCells cells(asDate ? SlipDateCells::As::Date : SlipDateCells::As::Shown);
        // Decodes the stored column: "#45391" gives whole(45391), an empty array gives a default
        // RawValue, anything else becomes text.
        const RawValue value = stored.isEmpty() ? RawValue()
            : stored.startsWith('#')            ? whole(stored.mid(1).toLongLong())
                                                : text(stored.constData());
        // The other date columns hold other values, before and after: each column is its own.
        const std::vector<RawValue> row{whole(1), value, text("2023-01-01"), text("x"), value};
        // Column 0 (a number) and column 3 ("x") are not listed and must come out unchanged;
        // column 2 holds a real date between the two copies of the value under test.
        const int dateColumns[] = {1, 2, 4};
        // Two passes over the same cells object: the second result must match the first, so no
        // call may leave state behind that changes the next.
        for (int pass = 0; pass < 2; ++pass) {
            const RawRow out = cells(row, dateColumns);
            QCOMPARE(out.size(), row.size());
            QCOMPARE(out[0].whole, 1);
            // The text field is read through data() and size(), so it is copied into a QByteArray
            // to be compared.
            QCOMPARE(QByteArray(out[3].text.data(), qsizetype(out[3].text.size())), QByteArray("x"));
            for (size_t c : {size_t(1), size_t(4)}) {
                QCOMPARE(out[c].kind, kind);
                if (kind == RawValue::Kind::Text)
                    QCOMPARE(QByteArray(out[c].text.data(), qsizetype(out[c].text.size())), shown);
                else
                    QCOMPARE(out[c].whole, number);
            }
            // Column 2 is always a real date, so it becomes a Date cell in Date mode and text
            // otherwise.
            QCOMPARE(out[2].kind, asDate ? RawValue::Kind::Date : RawValue::Kind::Text);
        }
    }
};

QTEST_MAIN(SlipDateCellsTest)
#include "tst_slipdatecells.moc"
