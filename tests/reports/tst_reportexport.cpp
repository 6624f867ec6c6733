/*
 * Tests the export of slip reports to a workbook. ReportExport::run starts from the delivered
 * template, writes the slips a ReportFilter selects and then a summary per material into a new
 * file in the export folder, and hands that file to the desktop. ReportExport::read only builds
 * the sheet, and it refuses a selection that needs more rows than it is given. Each test starts
 * from a fresh TestStation with the template made and the fixture's slips added. RecordingDesktop
 * shows which file would have been opened, and Workbook reads the result back with rows and
 * columns counted from 1.
 */
#include "ReportFixture.h"

#include "db/DeliveredWorkbook.h"
#include "domain/reports/ReportExport.h"
#include "domain/reports/SlipReport.h"
#include "platform/Workbook.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

using namespace ReportFixture;

namespace {
// Weighbridge 1 from 1 to 9 April selects fixture slips 1, 2, 3 and 7; other weighbridges select
// other slips or none.
ReportFilter datewise(const QString &wb = QStringLiteral("1"))
{
    return ReportFilter().slipDays(from, to).weighbridge(wb);
}

// The tests rely on the cust_name match ignoring letter case, so "RAVI TRADERS" finds slips 1, 2
// and 7.
ReportFilter partywise(const QString &party)
{
    return ReportFilter()
        .slipDays(from, to)
        .equals(QStringLiteral("cust_name"), party)
        .weighbridge(QStringLiteral("1"));
}

// Hidden files are listed too, so a hidden file left in the export folder is counted as well.
QStringList reportFiles() { return QDir(ReportExport::folder()).entryList(QDir::Files | QDir::Hidden); }

// Columns H to J of a row.
QVariantList summary(const Workbook &book, int row)
{
    // Column H is 8 in Workbook's 1-based numbering, so this reads the material, count and weight
    // of a summary row.
    return {book.cell(row, 8), book.cell(row, 9), book.cell(row, 10)};
}
}

class ReportExportTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new station for each test keeps one test's export folder and database from reaching
        // the next. It is the plain TestStation, not the fixture's Station.
        m_station = std::make_unique<TestStation>();
        // The template must exist before any export reads it; if it cannot be made, the test stops
        // with the maker's error.
        const Result<void> made = DeliveredWorkbook::make(m_station->folder(), DeliveredWorkbook::reportTemplate);
        QVERIFY2(made.ok(), qPrintable(made.error()));
        addSlips();
    }
    void cleanup() { m_station.reset(); }

    // Three slips of two materials and one without a material: the slips from A2, the labels
    // right below them, a row per material in kilograms, and the net total of all.
    void datewiseWorkbook()
    {
        WB_SQL("update fld set fieldname = null where ID = 14");
        WB_SQL("delete from fld where ID = 17");
        // The template's bytes are read before the run and compared after it, to show that this
        // export did not write into the template.
        const QByteArray templateBefore = fileContents(ReportExport::templateFile());
        RecordingDesktop desktop;

        // run returns the written path, or an empty string after showing a dialog, whose text then
        // explains the failure.
        const QString file = ReportExport::run(SlipReports::datewise().workbook, datewise());
        QVERIFY2(!file.isEmpty(), qPrintable(m_station->dialogs.lastText()));
        QCOMPARE(desktop.opened, QStringList{file});
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(ReportExport::folder()).absoluteFilePath());
        QCOMPARE(fileContents(ReportExport::templateFile()), templateBefore);

        Workbook book;
        const Result<void> bookOpened = book.open(file);
        QVERIFY2(bookOpened.ok(), qPrintable(bookOpened.error()));
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("ID"));   // the template's own titles
        QCOMPARE(book.cell(1, 23).toString(), QStringLiteral("totamt"));
        const QVariantList captions{QStringLiteral("FIELD1"), QStringLiteral("FIELD2"), 1.0,
                                    QStringLiteral("FIELD4"), QStringLiteral("FIELD5"), 1.0};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(book.cell(1, 24 + c), captions.at(c));
        // Rows 2 to 5 hold weighbridge 1's slips in the range in slip order, 1, 2, 3 and 7, and
        // the numbers come back as doubles.
        QCOMPARE((QVariantList{book.cell(2, 1), book.cell(3, 1), book.cell(4, 1), book.cell(5, 1)}),
                 (QVariantList{1.0, 2.0, 3.0, 7.0}));
        QCOMPARE(book.cell(2, 2), QVariant(QDate(2024, 4, 1)));   // slpdt, gwtdate and twtdate as dates
        QCOMPARE(book.cell(2, 5), QVariant(QDate(2024, 4, 1)));
        QCOMPARE(book.cell(2, 8), QVariant(QDate(2024, 4, 1)));
        QVERIFY(book.cell(5, 8).isNull());   // no tare yet
        QCOMPARE(book.cell(2, 6).toString(), QStringLiteral("09:05"));
        QCOMPARE(book.cell(4, 4).toDouble(), 18000.5);
        QCOMPARE(book.cell(4, 12).toString(), QStringLiteral("O'Brien & Sons"));
        QVERIFY(book.cell(4, 15).isNull());   // no charge
        QCOMPARE(book.cell(2, 24).toString(), QStringLiteral("F1"));
        QCOMPARE(book.cell(2, 29).toString(), QStringLiteral("F6"));

        QCOMPARE(summary(book, 6),
                 (QVariantList{QStringLiteral("MATERIAL"), QStringLiteral("TOTAL"), QStringLiteral("TONS")}));
        QCOMPARE(summary(book, 7), (QVariantList{QVariant(), 1.0, 0.0}));   // the slip without a material
        QCOMPARE(summary(book, 8), (QVariantList{QStringLiteral("GRAVEL"), 1.0, 12000.5}));
        QCOMPARE(summary(book, 9), (QVariantList{QStringLiteral("SAND"), 2.0, 20000.0}));
        QCOMPARE(summary(book, 10), (QVariantList{QVariant(), QVariant(), 32000.5}));
        QCOMPARE(book.lastUsedRow(), 10);
    }

    // The party's slips in any letter case, the materials in tonnes, nothing after them.
    void partywiseWorkbookInTonnes()
    {
        RecordingDesktop desktop;
        const QString file = ReportExport::run(SlipReports::partywise().workbook,
                                               partywise(QStringLiteral("RAVI TRADERS")));
        QVERIFY(!file.isEmpty());
        Workbook book;
        QVERIFY(book.open(file).ok());
        // Slip 4 is on weighbridge 2 and slips 5, 6 and 8 fall outside the days. That leaves 1, 2
        // and 7 on rows 2 to 4, the labels on row 5 and the materials on rows 6 and 7. SAND's
        // 20000 kg shows as 20.0 tonnes, and no total row follows, so row 7 is the last used.
        QCOMPARE((QVariantList{book.cell(2, 1), book.cell(3, 1), book.cell(4, 1)}), (QVariantList{1.0, 2.0, 7.0}));
        QCOMPARE(summary(book, 5),
                 (QVariantList{QStringLiteral("MATERIAL"), QStringLiteral("TOTAL"), QStringLiteral("TONS")}));
        QCOMPARE(summary(book, 6), (QVariantList{QVariant(), 1.0, 0.0}));
        QCOMPARE(summary(book, 7), (QVariantList{QStringLiteral("SAND"), 2.0, 20.0}));
        QCOMPARE(book.lastUsedRow(), 7);
    }

    void noSlips_data()
    {
        QTest::addColumn<bool>("party");
        QTest::newRow("datewise") << false;
        QTest::newRow("partywise") << true;
    }

    // The captions and the labels all the same, on row 2; the datewise total (of nothing) stays empty.
    void noSlips()
    {
        // Weighbridge 3 and the party NOBODY both match no fixture slip. The labels therefore move
        // up to row 2, right under the captions, and no material or total row is written.
        QFETCH(bool, party);
        RecordingDesktop desktop;
        const QString file = party
            ? ReportExport::run(SlipReports::partywise().workbook, partywise(QStringLiteral("NOBODY")))
            : ReportExport::run(SlipReports::datewise().workbook, datewise(QStringLiteral("3")));
        Workbook book;
        QVERIFY(book.open(file).ok());
        QCOMPARE(book.cell(1, 24).toString(), QStringLiteral("FIELD1"));
        QCOMPARE(summary(book, 2),
                 (QVariantList{QStringLiteral("MATERIAL"), QStringLiteral("TOTAL"), QStringLiteral("TONS")}));
        QCOMPARE(book.lastUsedRow(), 2);
    }

    // A workbook left open in the spreadsheet program is never written over.
    void everyExportIsANewFile()
    {
        RecordingDesktop desktop;
        const QString first = ReportExport::run(SlipReports::datewise().workbook, datewise());
        const QByteArray firstBytes = fileContents(first);
        // The second run uses weighbridge 2 so its content differs. Its file must have a new path
        // while the first file keeps its bytes, which leaves exactly two files in the folder.
        const QString second = ReportExport::run(SlipReports::datewise().workbook, datewise(QStringLiteral("2")));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QVERIFY(first != second);
        QCOMPARE(fileContents(first), firstBytes);
        QCOMPARE(reportFiles().size(), 2);
    }

    void failureLeavesNoFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("no template") << QStringLiteral("no template");
        QTest::newRow("template not a workbook") << QStringLiteral("damaged");
        QTest::newRow("statement fails") << QStringLiteral("statement");
    }

    void failureLeavesNoFile()
    {
        QFETCH(QString, fault);
        // Each row breaks a different stage: the template is missing, the template is not a
        // workbook, or the statement fails because the fld table is gone.
        if (fault == QLatin1String("no template"))
            QVERIFY(QFile::remove(ReportExport::templateFile()));
        if (fault == QLatin1String("damaged")) {
            QFile f(ReportExport::templateFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a workbook");
        }
        if (fault == QLatin1String("statement"))
            WB_SQL("drop table fld");
        // This is read after the fault is applied, so it records the state that the failed run
        // must leave unchanged.
        const QByteArray templateBefore = fileContents(ReportExport::templateFile());
        RecordingDesktop desktop;

        // A failure must give an empty path, exactly one critical dialog with the stated opening,
        // nothing handed to the desktop and no file, hidden or not, left in the export folder.
        QVERIFY(ReportExport::run(SlipReports::datewise().workbook, datewise()).isEmpty());
        QCOMPARE(m_station->dialogs.shown.size(), 1);
        QVERIFY(m_station->dialogs.lastText().startsWith(QStringLiteral("The report workbook was not made.")));
        QCOMPARE(m_station->dialogs.shown.first().icon, Dialogs::Icon::Critical);
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(reportFiles(), QStringList());
        QCOMPARE(fileContents(ReportExport::templateFile()), templateBefore);
    }

    // Refused before the slips are read: the count tells.
    void selectionLargerThanASheetIsRefused()
    {
        // 4 slips and 3 materials: header, slips, labels, materials and total take 10 rows.
        QVERIFY(ReportExport::read(SlipReports::datewise().workbook, datewise(), 10).ok());
        // The third argument is the sheet's row limit. 10 rows fit exactly and 9 do not, and the
        // error names the slip count, the rows needed and the limit.
        const Result<ReportExport::Sheet> refused = ReportExport::read(SlipReports::datewise().workbook, datewise(), 9);
        QVERIFY(!refused.ok());
        QCOMPARE(refused.error(),
                 QStringLiteral("The 4 slips selected need 10 rows, and a sheet holds 9. Choose fewer slips."));
    }

private:
    // It is held here so that cleanup can destroy it before the next test's init builds another.
    std::unique_ptr<TestStation> m_station;
};

QTEST_MAIN(ReportExportTest)
#include "tst_reportexport.moc"
