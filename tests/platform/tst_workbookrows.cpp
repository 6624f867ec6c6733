#include "platform/Workbook.h"
#include "platform/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

#include <sys/stat.h>

#include <xlsxwriter.h>

namespace {
const QString sheetXml = QStringLiteral("xl/worksheets/sheet1.xml");

QByteArray entryOf(const QString &path, const QString &name)
{
    ZipPackage zip;
    QByteArray content;
    if (!zip.read(path) || !zip.extract(name, &content))
        qWarning("%s", qPrintable(zip.error()));
    return content;
}

// The text of a shared-string cell of a sheet, looked up in the file's string table.
QString sharedText(const QString &path, const QString &sheet, const QString &cell)
{
    const QByteArray xml = entryOf(path, sheet);
    const QRegularExpression c(QStringLiteral("<c r=\"%1\" t=\"s\"[^>]*><v>(\\d+)</v>").arg(cell));
    const auto m = c.match(QString::fromUtf8(xml));
    if (!m.hasMatch())
        return QStringLiteral("(no string cell %1)").arg(cell);
    const QString strings = QString::fromUtf8(entryOf(path, QStringLiteral("xl/sharedStrings.xml")));
    QStringList texts;
    const QRegularExpression si(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
    for (auto it = si.globalMatch(strings); it.hasNext();)
        texts << it.next().captured(1);
    return texts.value(m.captured(1).toInt(), QStringLiteral("(no entry)"));
}

// A workbook with a header, whose sheet or shared strings are then replaced.
void makeWorkbook(const QString &path, const QByteArray &sheet = {}, const QByteArray &strings = {})
{
    Workbook made;
    made.setCell(1, 1, QStringLiteral("ID"));
    QVERIFY(made.saveAs(path).ok());
    if (sheet.isEmpty() && strings.isEmpty())
        return;
    ZipPackage zip;
    QVERIFY(zip.read(path));
    if (!sheet.isEmpty())
        QVERIFY(zip.replace(sheetXml, sheet));
    if (!strings.isEmpty())
        QVERIFY(zip.replace(QStringLiteral("xl/sharedStrings.xml"), strings));
    QVERIFY2(zip.save(path), qPrintable(zip.error()));
}

// The declared unpacked size of an entry, in its local and its central header, patched.
void patchDeclaredSize(const QString &path, const QByteArray &entry, quint32 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    int patched = 0;
    for (qsizetype at = bytes.indexOf("PK"); at >= 0; at = bytes.indexOf("PK", at + 1)) {
        if (bytes.mid(at, 4) == QByteArray("PK\x03\x04", 4) && bytes.mid(at + 30, entry.size()) == entry) {
            qToLittleEndian(size, bytes.data() + at + 22);
            ++patched;
        } else if (bytes.mid(at, 4) == QByteArray("PK\x01\x02", 4) && bytes.mid(at + 46, entry.size()) == entry) {
            qToLittleEndian(size, bytes.data() + at + 24);
            ++patched;
        }
    }
    QCOMPARE(patched, 2);
    file.seek(0);
    file.write(bytes);
}

// A sheet of `megabytes` of blanks: packs to almost nothing.
void makeBomb(const QString &path, int megabytes)
{
    makeWorkbook(path);
    ZipPackage zip;
    QVERIFY(zip.read(path));
    ZipPackage::PackedOut out;
    ZipPackage::Packer packer(out);
    const QByteArray blanks(1 << 20, ' ');
    packer.append(std::string_view("<worksheet><sheetData>"));
    for (int i = 0; i < megabytes; ++i)
        packer.append(blanks);
    packer.append(std::string_view("</sheetData></worksheet>"));
    QVERIFY(packer.finish({}));
    QVERIFY(zip.replace(sheetXml, std::move(out.packed)));
    QVERIFY(zip.save(path));
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

class WorkbookRowsTest : public QObject
{
    Q_OBJECT

private slots:
    // The export's situation: a header, an earlier longer export below, a note right of the rows.
    void keepsEverythingOutsideTheRowsWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        Workbook made;
        made.writeRows(1, 1, {{QStringLiteral("SLIP"), QStringLiteral("TRUCK")}});
        made.writeRows(
            2, 1, {{1.0, QStringLiteral("OLD-1")}, {2.0, QStringLiteral("OLD-2")}, {3.0, QStringLiteral("OLD-3")}});
        made.setCell(2, 5, QStringLiteral("note"));
        QVERIFY(made.saveAs(path).ok());

        Result<void> replaced;
        const QList<QVariantList> rows{
            {7.0, QStringLiteral("A&B <Traders>"), 0.1, true},
            {8.0, QVariant(), -15000.25, QStringLiteral("  blanks kept ")},
        };
        QVERIFY2((replaced = Workbook::replaceRows(path, 2, 1, rows)).ok(), qPrintable(replaced.error()));

        Workbook book;
        const Result<void> bookOpened = book.open(path);
        QVERIFY2(bookOpened.ok(), qPrintable(bookOpened.error()));
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("SLIP"));
        QCOMPARE(book.cell(1, 2).toString(), QStringLiteral("TRUCK"));
        QCOMPARE(book.cell(2, 1).toDouble(), 7.0);
        QCOMPARE(book.cell(2, 2).toString(), QStringLiteral("A&B <Traders>"));
        QCOMPARE(book.cell(2, 3).toDouble(), 0.1);
        QCOMPARE(book.cell(2, 4).toBool(), true);
        QCOMPARE(book.cell(2, 5).toString(), QStringLiteral("note"));   // right of the columns written
        QCOMPARE(book.cell(3, 1).toDouble(), 8.0);
        QVERIFY(book.cell(3, 2).isNull());   // a null empties the cell
        QCOMPARE(book.cell(3, 3).toDouble(), -15000.25);
        QCOMPARE(book.cell(3, 4).toString(), QStringLiteral("  blanks kept "));
        QCOMPARE(book.cell(4, 1).toDouble(), 3.0);   // below the rows written
        QCOMPARE(book.cell(4, 2).toString(), QStringLiteral("OLD-3"));
        QCOMPARE(book.lastUsedRow(), 4);
        QVERIFY(entryOf(path, sheetXml).contains("<dimension ref=\"A1:E4\"/>"));
    }

    void repeatedSavesDoNotGrowTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        Workbook made;
        made.setCell(1, 1, QStringLiteral("ID"));
        QVERIFY(made.saveAs(path).ok());
        QList<QVariantList> rows;
        for (int i = 0; i < 200; ++i)
            rows << QVariantList{i, QStringLiteral("VEHICLE %1").arg(i), QStringLiteral("SAND"),
                                 QDate(2024, 1, 5 + i % 2)};
        Result<void> replaced;
        QVERIFY((replaced = Workbook::replaceRows(path, 2, 1, rows)).ok());
        const qint64 size = QFileInfo(path).size();
        rows[5][1] = QStringLiteral("CHANGED");
        QVERIFY((replaced = Workbook::replaceRows(path, 2, 1, rows)).ok());
        QVERIFY((replaced = Workbook::replaceRows(path, 2, 1, rows)).ok());
        QVERIFY(qAbs(QFileInfo(path).size() - size) < 64);
        const QByteArray strings = entryOf(path, QStringLiteral("xl/sharedStrings.xml"));
        QVERIFY2(strings.contains("uniqueCount=\"202\""), strings.left(300).constData());   // ID, 200 vehicles, SAND
        Workbook book;
        QVERIFY(book.open(path).ok());
        QCOMPARE(book.cell(7, 2).toString(), QStringLiteral("CHANGED"));
        QCOMPARE(book.cell(201, 3).toString(), QStringLiteral("SAND"));
        QCOMPARE(book.cell(200, 4), QVariant(QDate(2024, 1, 5)));
        QCOMPARE(book.cell(201, 4), QVariant(QDate(2024, 1, 6)));
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("ID"));
    }

    // Another program's workbook: prefixed elements, rows and cells placed by their order, and a
    // second sheet that shares the string table.
    void readsWhatOtherProgramsWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *data = workbook_add_worksheet(book, "Data");
        lxw_worksheet *notes = workbook_add_worksheet(book, "Notes");
        worksheet_write_string(data, 0, 0, "HEAD", nullptr);
        worksheet_write_string(data, 0, 1, "TAIL", nullptr);
        worksheet_write_string(notes, 0, 0, "keep me", nullptr);
        QCOMPARE(workbook_close(book), LXW_NO_ERROR);

        ZipPackage zip;
        QVERIFY(zip.read(path));
        QVERIFY(zip.replace(sheetXml,
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                            "<x:sheetData>"
                            "<x:row><x:c t=\"s\"><x:v>0</x:v></x:c><x:c><x:v>7</x:v></x:c></x:row>"
                            "<x:row><x:c><x:v>1</x:v></x:c><x:c/><x:c t=\"s\"><x:v>1</x:v></x:c></x:row>"
                            "<!-- </x:row> --><x:row r=\"5\"><x:c r=\"B5\" t=\"s\"><x:v>0</x:v></x:c></x:row>"
                            "</x:sheetData></x:worksheet>"));
        QVERIFY2(zip.save(path), qPrintable(zip.error()));

        Result<void> replaced;
        QVERIFY2((replaced = Workbook::replaceRows(path, 2, 2, {{QStringLiteral("new")}})).ok(),
                 qPrintable(replaced.error()));
        Workbook back;
        const Result<void> backOpened = back.open(path);
        QVERIFY2(backOpened.ok(), qPrintable(backOpened.error()));
        QCOMPARE(back.cell(1, 1).toString(), QStringLiteral("HEAD"));
        QCOMPARE(back.cell(1, 2).toDouble(), 7.0);
        QCOMPARE(back.cell(2, 1).toDouble(), 1.0);
        QCOMPARE(back.cell(2, 2).toString(), QStringLiteral("new"));
        QCOMPARE(back.cell(2, 3).toString(), QStringLiteral("TAIL"));
        QCOMPARE(back.cell(5, 2).toString(), QStringLiteral("HEAD"));
        QCOMPARE(sharedText(path, QStringLiteral("xl/worksheets/sheet2.xml"), QStringLiteral("A1")),
                 QStringLiteral("keep me"));
    }

    // The sheet goes into the new file as it is made, its head written last in the room kept for it:
    // a head longer than one stored block, and a range that grows, come back whole.
    void sheetHeadWrittenLast()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        QByteArray cols = "<cols>";
        for (int c = 1; c <= 2000; ++c)
            cols += "<col min=\"" + QByteArray::number(c) + "\" max=\"" + QByteArray::number(c) + "\" width=\"9.5\"/>";
        cols += "</cols>";
        QVERIFY(cols.size() > 0xFFFF);
        makeWorkbook(path,
                     "<worksheet><dimension ref=\"A1\"/>" + cols
                         + "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>",
                     "<sst count=\"1\" uniqueCount=\"1\"><si><t>ID</t></si></sst>");
        QList<QVariantList> rows;
        for (int i = 0; i < 3000; ++i)
            rows << QVariantList{i, QStringLiteral("TRUCK %1").arg(i)};
        Result<void> replaced;
        QVERIFY2((replaced = Workbook::replaceRows(path, 2, 1, rows)).ok(), qPrintable(replaced.error()));
        QVERIFY(entryOf(path, sheetXml).startsWith("<worksheet><dimension ref=\"A1:B3001\"/>" + cols + "<sheetData>"));
        Workbook book;
        const Result<void> opened = book.open(path);
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("ID"));
        QCOMPARE(book.cell(3001, 2).toString(), QStringLiteral("TRUCK 2999"));
    }

    // A maker that fails midway, or runs out of memory (which must stop the sheet's writer too, not
    // leave it waiting for ever), leaves the file as it was and no temporary file behind.
    void makerFailingMidwayLeavesNoTrace_data()
    {
        QTest::addColumn<bool>("outOfMemory");
        QTest::addColumn<QString>("error");
        QTest::newRow("failure") << false << "the database went away";
        QTest::newRow("out of memory") << true << "not enough memory";
    }

    void makerFailingMidwayLeavesNoTrace()
    {
        QFETCH(bool, outOfMemory);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        makeWorkbook(path);
        const QByteArray before = contentOf(path);
        const Result<void> replaced =
            Workbook::replaceRows(path, 2, 1, 2, [outOfMemory](const RowTake &take) -> Result<void> {
                for (int i = 0; i < 50000; ++i) {
                    QVariantList row{i, QStringLiteral("SLIP %1").arg(i)};
                    take(row);
                }
                if (outOfMemory)
                    throw std::bad_alloc();
                return Failure{QStringLiteral("the database went away")};
            });
        if (outOfMemory)   // named with the file
            QVERIFY2(replaced.error().endsWith(error), qPrintable(replaced.error()));
        else
            QCOMPARE(replaced.error(), error);
        QCOMPARE(contentOf(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("sap.xls")});
    }

    // A sheet whose dimension carries no range is still written; the range is set from the rows.
    void dimensionWithoutRange()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        Workbook made;
        made.setCell(1, 1, QStringLiteral("ID"));
        QVERIFY(made.saveAs(path).ok());
        ZipPackage zip;
        QVERIFY(zip.read(path));
        QString sheet = QString::fromUtf8(entryOf(path, sheetXml));
        sheet.replace(QRegularExpression(QStringLiteral("<dimension[^>]*/>")), QStringLiteral("<dimension/>"));
        QVERIFY(sheet.contains(QStringLiteral("<dimension/>")));
        QVERIFY(zip.replace(sheetXml, sheet.toUtf8()));
        QVERIFY2(zip.save(path), qPrintable(zip.error()));
        Result<void> replaced;
        QVERIFY2((replaced = Workbook::replaceRows(path, 2, 1, {{4.0, QStringLiteral("TRUCK")}})).ok(),
                 qPrintable(replaced.error()));
        Workbook book;
        const Result<void> bookOpened = book.open(path);
        QVERIFY2(bookOpened.ok(), qPrintable(bookOpened.error()));
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("ID"));
        QCOMPARE(book.cell(2, 2).toString(), QStringLiteral("TRUCK"));
    }

    void workbookWithoutStringsTakesTexts()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        Workbook made;
        made.setCell(1, 1, 5.0);
        QVERIFY(made.saveAs(path).ok());
        Result<void> replaced;
        QVERIFY2((replaced = Workbook::replaceRows(path, 2, 1, {{1.0, QStringLiteral("first text")}})).ok(),
                 qPrintable(replaced.error()));
        Workbook book;
        QVERIFY(book.open(path).ok());
        QCOMPARE(book.cell(1, 1).toDouble(), 5.0);
        QCOMPARE(book.cell(2, 2).toString(), QStringLiteral("first text"));
    }

    // Dates become date cells shown dd/mm/yyyy, beside the formats the file already has, whichever
    // way the file is written.
    void datesAreDateCells_data()
    {
        QTest::addColumn<bool>("withStrings");
        QTest::addColumn<bool>("ownFormat");
        QTest::newRow("rewritten sheet") << true << false;
        QTest::newRow("rewritten sheet, formats of its own") << true << true;
        QTest::newRow("whole workbook") << false << false;
    }

    void datesAreDateCells()
    {
        QFETCH(bool, withStrings);
        QFETCH(bool, ownFormat);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("at.xls"));
        lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        lxw_format *money = workbook_add_format(book);
        format_set_num_format(money, "#,##0.00 \"Rs\"");
        if (withStrings)
            worksheet_write_string(sheet, 0, 0, "slpdt", nullptr);
        worksheet_write_number(sheet, 0, 1, 12.5, ownFormat ? money : nullptr);
        QCOMPARE(workbook_close(book), LXW_NO_ERROR);

        const QDate day(2024, 4, 9);
        Result<void> replaced;
        QVERIFY2(
            (replaced = Workbook::replaceRows(path, 2, 1, {{day, QStringLiteral("text")}, {QDate(1999, 12, 31)}})).ok(),
            qPrintable(replaced.error()));
        Workbook back;
        const Result<void> backOpened = back.open(path);
        QVERIFY2(backOpened.ok(), qPrintable(backOpened.error()));
        QCOMPARE(back.cell(2, 1), QVariant(day));
        QCOMPARE(back.cell(3, 1), QVariant(QDate(1999, 12, 31)));
        QCOMPARE(back.cell(2, 2).toString(), QStringLiteral("text"));
        QCOMPARE(back.cell(1, 2).toDouble(), 12.5);   // a number with a format of its own is no date
        const QString styles = QString::fromUtf8(entryOf(path, QStringLiteral("xl/styles.xml")));
        QVERIFY2(styles.contains(QStringLiteral("formatCode=\"dd/mm/yyyy\"")), qPrintable(styles));
        if (withStrings)
            QVERIFY(QString::fromUtf8(entryOf(path, sheetXml)).contains(QStringLiteral("<v>45391</v>")));
    }

    void failuresLeaveTheFileAsItWas_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: no file
        QTest::addColumn<bool>("gatherFails");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not a workbook") << QByteArray("PK\x03\x04 broken") << false;
        QTest::newRow("rows cannot be gathered") << QByteArray("workbook") << true;
    }

    void failuresLeaveTheFileAsItWas()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, gatherFails);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        QByteArray before;
        if (content == "workbook") {
            Workbook made;
            made.setCell(1, 1, QStringLiteral("ID"));
            QVERIFY(made.saveAs(path).ok());
        } else if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        if (QFile f(path); f.open(QIODevice::ReadOnly))
            before = f.readAll();

        const Result<void> replaced = Workbook::replaceRows(path, 2, 1, [&]() -> Result<QList<QVariantList>> {
            if (gatherFails)
                return Failure{QStringLiteral("no slips")};
            return QList<QVariantList>{{1.0}};
        });
        QVERIFY(!replaced.ok());
        QVERIFY(!replaced.error().isEmpty());
        if (gatherFails)
            QCOMPARE(replaced.error(), QStringLiteral("no slips"));
        QCOMPARE(QFileInfo::exists(path), !content.isEmpty());
        if (QFile f(path); f.open(QIODevice::ReadOnly))
            QCOMPARE(f.readAll(), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                 content.isEmpty() ? 0 : 1);   // no leftovers
    }

    // Files that once ended the station, or that it must not trust: each is refused with a message by
    // the reader and by the rewrite, and stays as it was.
    void damagedWorkbooksAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("end tags inside an attribute")
            << QStringLiteral("attribute") << QStringLiteral("a sheet is damaged");
        QTest::newRow("declared size patched") << QStringLiteral("size") << QString();
        QTest::newRow("zip bomb") << QStringLiteral("bomb") << QStringLiteral("too large");
        QTest::newRow("seven-letter reference") << QStringLiteral("reference") << QStringLiteral("out of range");
        QTest::newRow("shared strings cut short")
            << QStringLiteral("strings") << QStringLiteral("shared strings are damaged");
        QTest::newRow("truncated file") << QStringLiteral("truncated") << QString();
    }

    void damagedWorkbooksAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        if (kind == QLatin1String("attribute")) {
            makeWorkbook(path,
                         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v a=\"</c></row></sheetData>\">0</v>"
                         "</c></row></sheetData></worksheet>",
                         "<sst><si><t>ID</t></si></sst>");
        } else if (kind == QLatin1String("size")) {
            makeWorkbook(path);
            patchDeclaredSize(path, sheetXml.toLatin1(), 0xFFFFFFF0u);
        } else if (kind == QLatin1String("bomb")) {
            makeBomb(path, 64);
        } else if (kind == QLatin1String("reference")) {
            makeWorkbook(
                path,
                "<worksheet><sheetData><row r=\"1\"><c r=\"ABCDEFG1\"><v>1</v></c></row></sheetData></worksheet>");
        } else if (kind == QLatin1String("strings")) {
            makeWorkbook(path, {}, "<sst><si><t>ID</t>");
        } else {
            makeWorkbook(path);
            QFile f(path);
            QVERIFY(f.resize(f.size() / 2));
        }
        const QByteArray before = contentOf(path);

        Workbook book;
        const Result<void> opened = book.open(path);
        QVERIFY(!opened.ok());
        QVERIFY2(opened.error().startsWith(QLatin1String("Cannot read ")), qPrintable(opened.error()));
        QVERIFY2(opened.error().contains(reason), qPrintable(opened.error()));
        Result<void> replaced;
        QVERIFY(!(replaced = Workbook::replaceRows(path, 2, 1, {{1.0, QStringLiteral("TRUCK")}})).ok());
        QVERIFY2(replaced.error().contains(QDir::toNativeSeparators(path)) && replaced.error().contains(reason),
                 qPrintable(replaced.error()));
        QCOMPARE(contentOf(path), before);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);   // no leftovers
    }

    // Characters XML 1.0 cannot carry are dropped from written text, so the parts stay well formed.
    void textThatXmlCannotCarry()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        makeWorkbook(path);
        const QString text = QStringLiteral("A\uFFFEB\uFFFF\x01"
                                            "C")
            + QChar(0xD800);
        Result<void> replaced;
        QVERIFY2((replaced = Workbook::replaceRows(path, 2, 1, {{text}})).ok(), qPrintable(replaced.error()));
        QXmlStreamReader xml(entryOf(path, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        Workbook book;
        QVERIFY(book.open(path).ok());
        QCOMPARE(book.cell(2, 1).toString(), QStringLiteral("ABC"));

        Workbook whole;   // the same through a whole-workbook save
        whole.setCell(1, 1, text);
        QVERIFY(whole.saveAs(path).ok());
        QVERIFY(book.open(path).ok());
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("ABC"));
    }

    // A workbook without a shared-string table keeps its styles: new texts are written inline. The
    // replaced file keeps the old one's permissions either way.
    void formattingAndPermissionsKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        lxw_workbook *made = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *sheet = workbook_add_worksheet(made, nullptr);
        lxw_format *bold = workbook_add_format(made);
        format_set_bold(bold);
        worksheet_write_number(sheet, 0, 0, 5, bold);
        worksheet_write_number(sheet, 1, 3, 8, bold);
        QCOMPARE(workbook_close(made), LXW_NO_ERROR);
        QVERIFY(!entryOf(path, QStringLiteral("[Content_Types].xml")).contains("sharedStrings"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        const QByteArray styles = entryOf(path, QStringLiteral("xl/styles.xml"));

        Result<void> replaced;
        QVERIFY2((replaced = Workbook::replaceRows(path, 2, 1, {{1.0, QStringLiteral("first text")}})).ok(),
                 qPrintable(replaced.error()));
        QCOMPARE(entryOf(path, QStringLiteral("xl/styles.xml")), styles);
        const QByteArray written = entryOf(path, sheetXml);
        QVERIFY2(written.contains("<c r=\"A1\" s=\"1\"><v>5</v></c>"), written.constData());
        QVERIFY2(written.contains("<c r=\"D2\" s=\"1\"><v>8</v></c>"), written.constData());
        QVERIFY2(written.contains("<c r=\"B2\" t=\"inlineStr\"><is><t>first text</t></is></c>"), written.constData());
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, 0640u);
        Workbook book;
        QVERIFY(book.open(path).ok());
        QCOMPARE(book.cell(2, 2).toString(), QStringLiteral("first text"));
        QCOMPARE(book.cell(2, 4).toDouble(), 8.0);

        makeWorkbook(path);   // with a table
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0604) == 0);
        QVERIFY((replaced = Workbook::replaceRows(path, 2, 1, {{QStringLiteral("x")}})).ok());
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, 0604u);
    }
};

QTEST_MAIN(WorkbookRowsTest)
#include "tst_workbookrows.moc"
