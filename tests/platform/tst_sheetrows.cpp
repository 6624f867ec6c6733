/*
 * Tests the spreadsheet parts. SheetRewrite replaces a band of rows in a worksheet's XML and
 * writes the result deflated into a ZipPackage::Packed. SharedStrings loads a shared-string table,
 * renumbers it and writes it back. readSheetCells reports each cell's value, and WorkbookStyles
 * finds date formats and adds one. The rewrite helper connects a sheet, an optional string table
 * and a list of rows to SheetRewrite, then inflates the packed output with zlib so the tests can
 * compare plain XML.
 */
#include "platform/SharedStrings.h"
#include "platform/SheetCells.h"
#include "platform/SheetRewrite.h"
#include "platform/WorkbookStyles.h"

#include <QTest>

#include <zlib.h>

namespace {
// The packed data is raw deflate, and its unpacked size and CRC-32 come from packed. Any stream
// that does not end, or whose CRC differs, returns a marker text, so the comparison in the test
// fails instead of passing on partial output.
QByteArray unpack(const ZipPackage::Packed &packed)
{
    QByteArray out(qsizetype(packed.size), '\0');
    const QByteArray data = packed.joined();
    z_stream z{};
    // Negative window bits select raw deflate with no zlib header, as stored in zip entries.
    inflateInit2(&z, -MAX_WBITS);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    // With all the input and an output buffer of the exact size given, one call with Z_FINISH must
    // reach Z_STREAM_END.
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (result != Z_STREAM_END
        || crc32(0, reinterpret_cast<const Bytef *>(out.constData()), uInt(out.size())) != packed.crc)
        return "(unpacked badly)";
    return out;
}

// The outcome of one rewrite: sheet and strings are filled only when ok is true, otherwise error
// holds the reason.
struct Rewritten
{
    bool ok = false;
    QString error;
    QByteArray sheet;
    QByteArray strings;
};

// `strings` empty: a workbook without a shared-string table.
Rewritten rewrite(const QByteArray &sheet, const QByteArray &strings, int top, int left, int width,
                  const QList<QVariantList> &rows)
{
    Rewritten r;
    SharedStrings table;
    // An empty strings argument means the workbook has no table, and nullptr is passed on. A table
    // that fails to load stops the rewrite with a marker error.
    if (!strings.isEmpty() && !table.load(strings)) {
        r.error = QStringLiteral("(strings not loaded)");
        return r;
    }
    // The row maker gives each row to take by non-const reference, so the loop copies every row
    // first. After all rows it reports success.
    const RowMaker make = [&](const std::function<void(QVariantList &)> &take) -> Result<void> {
        for (QVariantList row : rows)
            take(row);
        return {};
    };
    SheetStream stream(SheetStream::fromBytes(sheet));
    ZipPackage::Packed packed;
    r.ok = SheetRewrite(stream, strings.isEmpty() ? nullptr : &table).write(top, left, width, &make, &packed, &r.error);
    if (r.ok) {
        r.sheet = unpack(packed);
        if (!strings.isEmpty())
            r.strings = table.written();
    }
    return r;
}

using Rows = QList<QVariantList>;
}

class SheetRowsTest : public QObject
{
    Q_OBJECT

private slots:
    // The band covers rows top onward, one per given row, and width columns from left; cells
    // outside it are kept. In the second row, band B2:C2 leaves A2 and D2. "old", used only by B2,
    // leaves the table, HEAD becomes 0 and "new" 1, and D2's index follows from 1 to 0.
    void rewrite_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArray>("strings");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QByteArray>("expectedSheet");
        QTest::addColumn<QByteArray>("expectedStrings");

        // Band at A2 with two rows of two cells fills A2:B3, so the dimension grows from A1 to
        // A1:B3. New texts get table numbers 0 and 1, and the U+FFFE character does not survive
        // into the written table.
        QTest::newRow("into empty sheet data; the dimension grows")
            << QByteArray("<worksheet><dimension ref=\"A1\"/><sheetData/></worksheet>")
            << QByteArray("<sst count=\"0\" uniqueCount=\"0\"/>") << 2 << 1 << 2
            << Rows{{1.0, QStringLiteral("X")}, {2.5, QStringLiteral("a\uFFFEb")}}
            << QByteArray("<worksheet><dimension ref=\"A1:B3\"/><sheetData>"
                          "<row r=\"2\"><c r=\"A2\"><v>1</v></c><c r=\"B2\" t=\"s\"><v>0</v></c></row>"
                          "<row r=\"3\"><c r=\"A3\"><v>2.5</v></c><c r=\"B3\" t=\"s\"><v>1</v></c></row>"
                          "</sheetData></worksheet>")
            << QByteArray("<sst count=\"2\" uniqueCount=\"2\"><si><t>X</t></si><si><t>ab</t></si></sst>");

        // A header above, cells left and right of the band; the old text under the band is dropped
        // from the table and the kept ones are numbered anew.
        QTest::newRow("cells around the band kept, strings renumbered")
            << QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>"
                          "<row r=\"2\" ht=\"20\"><c r=\"A2\"><v>5</v></c><c r=\"B2\" t=\"s\"><v>0</v></c>"
                          "<c r=\"D2\" t=\"s\" s=\"3\"><v>1</v></c></row></sheetData></worksheet>")
            << QByteArray(
                   "<sst xmlns=\"m\" count=\"3\" uniqueCount=\"2\"><si><t>old</t></si><si><t>HEAD</t></si></sst>")
            << 2 << 2 << 2 << Rows{{QStringLiteral("new"), true}}
            << QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                          "<row r=\"2\"><c r=\"A2\"><v>5</v></c><c r=\"B2\" t=\"s\"><v>1</v></c>"
                          "<c r=\"C2\" t=\"b\"><v>1</v></c><c r=\"D2\" t=\"s\" s=\"3\"><v>0</v></c></row>"
                          "</sheetData></worksheet>")
            << QByteArray(
                   "<sst xmlns=\"m\" count=\"3\" uniqueCount=\"2\"><si><t>HEAD</t></si><si><t>new</t></si></sst>");

        // Another program's sheet: prefixed, rows and cells placed by their order; without a table
        // the new text is written inline.
        QTest::newRow("implied places written out; inline text; rows below kept")
            << QByteArray("<x:worksheet xmlns:x=\"m\"><x:sheetData><x:row><x:c><x:v>1</x:v></x:c></x:row>"
                          "<x:row><x:c/><x:c><x:v>2</x:v></x:c></x:row>"
                          "<x:row r=\"5\"><x:c r=\"A5\"><x:v>9</x:v></x:c></x:row></x:sheetData></x:worksheet>")
            << QByteArray() << 2 << 1 << 1 << Rows{{QStringLiteral("a<b ")}}
            << QByteArray(
                   "<x:worksheet xmlns:x=\"m\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\"><x:v>1</x:v></x:c></x:row>"
                   "<x:row r=\"2\"><x:c r=\"A2\" t=\"inlineStr\"><x:is><x:t xml:space=\"preserve\">a&lt;b </x:t>"
                   "</x:is></x:c><x:c r=\"B2\"><x:v>2</x:v></x:c></x:row>"
                   "<x:row r=\"5\"><x:c r=\"A5\"><x:v>9</x:v></x:c></x:row></x:sheetData></x:worksheet>")
            << QByteArray();

        // A row given as a single empty value leaves row 2 with no cells, so its element is
        // dropped. Row 4 lies below the band and stays, and so does the element after sheetData.
        QTest::newRow("an emptied row goes; the rows below the band stay")
            << QByteArray("<worksheet><sheetData><row r=\"2\"><c r=\"A2\"><v>1</v></c></row>"
                          "<row r=\"3\"><c r=\"A3\"><v>2</v></c></row><row r=\"4\"><c r=\"A4\"><v>3</v></c></row>"
                          "</sheetData><pageMargins left=\"1\"/></worksheet>")
            << QByteArray() << 2 << 1 << 1 << Rows{{QVariant()}, {7.0}}
            << QByteArray(
                   "<worksheet><sheetData><row r=\"3\"><c r=\"A3\"><v>7</v></c></row>"
                   "<row r=\"4\"><c r=\"A4\"><v>3</v></c></row></sheetData><pageMargins left=\"1\"/></worksheet>")
            << QByteArray();
    }

    // Each row compares the unpacked sheet with expectedSheet and the written table with
    // expectedStrings.
    void rewrite()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, strings);
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(Rows, rows);
        QFETCH(QByteArray, expectedSheet);
        QFETCH(QByteArray, expectedStrings);
        const Rewritten r = ::rewrite(sheet, strings, top, left, width, rows);
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.sheet, expectedSheet);
        QCOMPARE(r.strings, expectedStrings);
    }

    // Damaged sheets are refused before anything is written, whatever they hold.
    void damagedSheets_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("error");
        const QString damaged = QStringLiteral("a sheet is damaged");
        // End tags inside an attribute value must not close anything, so the sheet reads as
        // unfinished and damaged.
        QTest::newRow("end tags inside an attribute")
            << QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v a=\"</c></row></sheetData>\">0</v>"
                          "</c></row></sheetData></worksheet>")
            << 2 << damaged;
        // The same text cut off inside the attribute is damaged too.
        QTest::newRow("the same, cut short")
            << QByteArray("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v a=\"</c></row></sheetData>\">0")
            << 2 << damaged;
        // Seven letters is longer than any column name a sheet can hold, so the cell is out of
        // range.
        QTest::newRow("seven-letter reference") << QByteArray(
            "<worksheet><sheetData><row r=\"1\"><c r=\"ABCDEFG1\"><v>1</v></c></row></sheetData></worksheet>")
                                                << 2 << QStringLiteral("a cell of a sheet is out of range");
        // Rows are numbered from 1 to 1048576, so 0 and 1048577 are both out of range.
        QTest::newRow("row 0") << QByteArray("<worksheet><sheetData><row r=\"0\"/></sheetData></worksheet>") << 2
                               << QStringLiteral("a row of a sheet is out of range");
        QTest::newRow("row past the sheet")
            << QByteArray("<worksheet><sheetData><row r=\"1048577\"/></sheetData></worksheet>") << 2
            << QStringLiteral("a row of a sheet is out of range");
        // Rows must come in ascending order, so row 2 after row 3 is damaged.
        QTest::newRow("rows out of order")
            << QByteArray("<worksheet><sheetData><row r=\"3\"/><row r=\"2\"/></sheetData></worksheet>") << 2 << damaged;
        QTest::newRow("a cell inside a cell")
            << QByteArray("<worksheet><sheetData><row><c><c/></c></row></sheetData></worksheet>") << 2 << damaged;
        // Index 7 in a table holding one string is damaged.
        QTest::newRow("a string the table does not have") << QByteArray(
            "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row></sheetData></worksheet>")
                                                          << 2 << damaged;
        QTest::newRow("sheet data not closed")
            << QByteArray("<worksheet><sheetData><row r=\"1\"></row>") << 2 << damaged;
        QTest::newRow("no sheet data") << QByteArray("<worksheet/>") << 2 << QStringLiteral("a sheet has no data");
        // A band starting at row 1048576 with two rows would need row 1048577, past the last row
        // of a sheet.
        QTest::newRow("rows past the sheet's end") << QByteArray("<worksheet><sheetData/></worksheet>") << 1048576
                                                   << QStringLiteral("a sheet has room for 1048576 rows");
    }

    void damagedSheets()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(int, top);
        QFETCH(QString, error);
        // Every damaged case uses a one-string table and a two-row band of width 2 at column 1,
        // which fits unless the sheet itself is wrong.
        const Rewritten r = ::rewrite(sheet, "<sst><si><t>ID</t></si></sst>", top, 1, 2,
                                      {{1.0, QStringLiteral("x")}, {2.0}});
        QVERIFY(!r.ok);
        QCOMPARE(r.error, error);
    }

    void sourceFailurePassesItsError()
    {
        // The sheet is empty, so any failure must come from the row maker.
        SheetStream stream(SheetStream::fromBytes("<worksheet><sheetData/></worksheet>"));
        const RowMaker make = [&](const std::function<void(QVariantList &)> &take) -> Result<void> {
            for (int i = 1; i < 600; ++i) {   // more than a batch first
                QVariantList row{double(i)};
                take(row);
            }
            return Failure{QStringLiteral("no slips")};
        };
        ZipPackage::Packed packed;
        QString error;
        // write must fail and pass the row maker's words on unchanged, even after many rows were
        // taken.
        QVERIFY(!SheetRewrite(stream, nullptr).write(1, 1, 1, &make, &packed, &error));
        QCOMPARE(error, QStringLiteral("no slips"));
    }

    // What a workbook reader gets from a sheet's cells.
    void readValues()
    {
        SharedStrings strings;
        // Rich-text runs are joined ("A" and " B" give "A B") and the phonetic run is left out.
        // Entity and character references are decoded.
        QVERIFY(strings.load("<sst><si><r><t>A</t></r><r><rPr/><t xml:space=\"preserve\"> B</t></r>"
                             "<rPh><t>phonetic</t></rPh></si><si><t>&amp;&#233;</t></si></sst>"));
        QCOMPARE(strings.size(), 2);
        // Cells without a reference follow the one before, so the second cell is column 2 and
        // those after D2 are 5, 6, 7, then 8 and 9. The error cell and the cells with no value
        // produce no report. A number is trimmed before reading, so " -1.5E3 " gives -1500. A
        // string formula gives its cached value.
        SheetStream stream(SheetStream::fromBytes(
            "<worksheet><sheetData><row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c>"
            "<c r=\"D2\"><v> -1.5E3 </v></c><c t=\"b\"><v>1</v></c><c t=\"str\"><f>X</f><v>a&lt;b</v></c>"
            "<c t=\"inlineStr\"><is><t>in</t><t>line</t></is></c><c t=\"e\"><v>#N/A</v></c><c/>"
            "<c r=\"K2\" s=\"1\"/><c r=\"L2\" s=\"2\"><v>45391</v></c><c s=\"1\"><v>7</v></c>"
            "<c s=\"9\"><v>8</v></c></row></sheetData></worksheet>"));
        QMap<QString, QVariant> cells;
        QString error;
        // The vector is indexed by the cell's s number. s="2" is a date, so 45391 comes out as a
        // QDate. s="1" stays a number, and s="9", past the end of the vector, gives a number too.
        const std::vector<bool> dateFormats{false, false, true};   // cell format 2 shows a date
        QVERIFY2(readSheetCells(
                     stream, &strings, dateFormats,
                     [&](int row, int column, const QVariant &value) {
                         cells.insert(QStringLiteral("%1,%2").arg(row).arg(column), value);
                     },
                     &error),
                 qPrintable(error));
        const QMap<QString, QVariant> expected{{"2,1", QStringLiteral("A B")},
                                               {"2,2", QStringLiteral("&\u00e9")},
                                               {"2,4", -1500.0},
                                               {"2,5", true},
                                               {"2,6", QStringLiteral("a<b")},
                                               {"2,7", QStringLiteral("inline")},
                                               {"2,12", QDate(2024, 4, 9)},
                                               {"2,13", 7.0},
                                               {"2,14", 8.0}};
        QCOMPARE(cells, expected);

        const auto refused = [&](const QByteArray &sheet) {
            SheetStream bad(SheetStream::fromBytes(sheet));
            QString why;
            return !readSheetCells(bad, &strings, {}, [](int, int, const QVariant &) {}, &why) && !why.isEmpty();
        };
        // Refused are a number followed by letters, string index 2 in a two-string table and an
        // unknown entity, each with a reason.
        QVERIFY(refused("<worksheet><sheetData><row><c><v>12abc</v></c></row></sheetData></worksheet>"));
        QVERIFY(refused("<worksheet><sheetData><row><c t=\"s\"><v>2</v></c></row></sheetData></worksheet>"));
        QVERIFY(refused("<worksheet><sheetData><row><c t=\"str\"><v>&bogus;</v></c></row></sheetData></worksheet>"));
    }

    // Which cell formats show a date, and the one added for the dates written.
    void dateStyles_data()
    {
        // dateFormats gives one flag per xf in cellXfs. Built-in 14 and an own yyyy-mm-dd format
        // count as dates; a format showing quoted text and a colour does not. dateStyle returns
        // the index of an xf showing dd/mm/yyyy, adding one when none exists.
        QTest::addColumn<QByteArray>("styles");
        QTest::addColumn<QList<bool>>("dates");   // of each cell format
        QTest::addColumn<int>("added");   // the date format's number; -1: none can be added
        QTest::addColumn<QByteArray>("grown");   // empty: the style sheet stays as it is
        // The added own format takes 171, one past the largest id 170. A new xf becomes index 4,
        // and both counts rise by one.
        QTest::newRow("built-in and own formats")
            << QByteArray("<styleSheet><numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
                          "<numFmt numFmtId=\"170\" formatCode=\"[Red]&quot;day&quot;0.00\"/></numFmts>"
                          "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
                          "<xf numFmtId=\"170\"/></cellXfs></styleSheet>")
            << QList<bool>{false, true, true, false} << 4
            << QByteArray("<styleSheet><numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/>"
                          "<numFmt numFmtId=\"170\" formatCode=\"[Red]&quot;day&quot;0.00\"/>"
                          "<numFmt numFmtId=\"171\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
                          "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
                          "<xf numFmtId=\"170\"/><xf numFmtId=\"171\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                          "xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>");
        // With no own formats the added one takes 164, and a numFmts element is created before
        // cellXfs, keeping the prefix.
        QTest::newRow("no own formats, prefixed")
            << QByteArray("<x:styleSheet xmlns:x=\"m\"><x:cellXfs count=\"1\"><x:xf "
                          "numFmtId=\"0\"/></x:cellXfs></x:styleSheet>")
            << QList<bool>{false} << 1
            << QByteArray("<x:styleSheet xmlns:x=\"m\"><x:numFmts count=\"1\"><x:numFmt numFmtId=\"164\" "
                          "formatCode=\"dd/mm/yyyy\"/></x:numFmts><x:cellXfs count=\"2\"><x:xf numFmtId=\"0\"/>"
                          "<x:xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                          "applyNumberFormat=\"1\"/></x:cellXfs></x:styleSheet>");
        // An xf already showing dd/mm/yyyy is found and used, and the style sheet is left as it
        // is.
        QTest::newRow("added by an earlier save") << QByteArray(
            "<styleSheet><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
            "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>")
                                                  << QList<bool>{false, true} << 1 << QByteArray();
        // Without cellXfs, without a styleSheet root, or with cellXfs left open, no format can be
        // added, so -1 is returned.
        QTest::newRow("no cell formats") << QByteArray("<styleSheet><fonts/></styleSheet>") << QList<bool>{} << -1
                                         << QByteArray();
        QTest::newRow("not a style sheet")
            << QByteArray("<sst><xf numFmtId=\"14\"/></sst>") << QList<bool>{} << -1 << QByteArray();
        QTest::newRow("cell formats unclosed") << QByteArray("<styleSheet><cellXfs count=\"1\"><xf numFmtId=\"14\"/>")
                                               << QList<bool>{true} << -1 << QByteArray();
    }

    void dateStyles()
    {
        QFETCH(QByteArray, styles);
        QFETCH(QList<bool>, dates);
        QFETCH(int, added);
        QFETCH(QByteArray, grown);
        const std::vector<bool> found = WorkbookStyles::dateFormats(styles);
        QCOMPARE(QList<bool>(found.cbegin(), found.cend()), dates);
        // The buffer starts non-empty to prove that dateStyle clears it when nothing is added.
        QByteArray written("left over");
        QCOMPARE(WorkbookStyles::dateStyle(styles, &written), added);
        QCOMPARE(written, grown);
        if (!grown.isEmpty()) {   // the next save finds it
            QByteArray again;
            QCOMPARE(WorkbookStyles::dateStyle(grown, &again), added);
            QVERIFY(again.isEmpty());
        }
    }

    // load refuses another root element and an sst element left open, but takes an empty sst.
    // keep(old) gives an old string its new number, or -1 when there is no such string. add gives
    // the number of an equal text already present. The written table lists strings in the order
    // they were first numbered. It keeps the prolog and prefix, counts 4 successful uses against 3
    // unique strings, and marks the text with a leading space to be preserved.
    void stringTables()
    {
        SharedStrings strings;
        QVERIFY(!strings.load("<other/>"));
        QVERIFY(!SharedStrings().load("<sst><si><t>x</t>"));
        QVERIFY(!SharedStrings().load("<sst><si><t>x</t></si>"));   // not closed
        QVERIFY(SharedStrings().load("<sst/>"));
        QVERIFY(strings.load(
            "<?xml version=\"1.0\"?><x:sst xmlns:x=\"m\" count=\"9\"><x:si><x:t>one</x:t></x:si></x:sst>"));
        QCOMPARE(strings.keep(1), -1);
        QCOMPARE(strings.add(QStringLiteral("two")), 0);
        QCOMPARE(strings.keep(0), 1);
        QCOMPARE(strings.add(QStringLiteral("two")), 0);
        QCOMPARE(strings.add(QStringLiteral(" three")), 2);
        QCOMPARE(strings.written(),
                 QByteArray("<?xml version=\"1.0\"?><x:sst xmlns:x=\"m\" count=\"4\" uniqueCount=\"3\">"
                            "<x:si><x:t>two</x:t></x:si><x:si><x:t>one</x:t></x:si>"
                            "<x:si><x:t xml:space=\"preserve\"> three</x:t></x:si></x:sst>"));
    }

    // Texts of every length, long ones among short ones and many of both: each keeps its one number.
    void manyTextsNumberedOnce()
    {
        // Numbers follow the order of first addition: "short" 0, the long text 1, then R0 to
        // R99999 as 2 to 100001, and the long text plus "y" 100002. R77777 is therefore 2 + 77777
        // = 77779. Adding the long text again must still find 1, though it differs from the newest
        // one only in its last character.
        SharedStrings strings;
        QVERIFY(strings.load("<sst/>"));
        const QString longText(300000, u'x');
        QCOMPARE(strings.add(QStringLiteral("short")), 0);
        QCOMPARE(strings.add(longText), 1);
        for (int i = 0; i < 100000; ++i)
            QCOMPARE(strings.add(QStringLiteral("R%1").arg(i)), 2 + i);
        QCOMPARE(strings.add(longText + u'y'), 100002);
        QCOMPARE(strings.add(longText), 1);
        QCOMPARE(strings.add(QStringLiteral("short")), 0);
        QCOMPARE(strings.add(QStringLiteral("R77777")), 77779);
        QVERIFY(strings.written().endsWith("<si><t>R99999</t></si><si><t>" + longText.toUtf8() + "y</t></si></sst>"));
    }
};

QTEST_MAIN(SheetRowsTest)
#include "tst_sheetrows.moc"
