/*
 * Exercises ErpSheetExport against a TestStation. Slips are inserted straight into the weight
 * table, the site's workbook is prepared or damaged on disk, run is called for one weighbridge,
 * and the workbook is read back to see which slip rows landed where and with what cell types. The
 * cases cover a header row of the site's own that survives every save, a later weighbridge's
 * export overwriting rows from the top, the gates that decide whether the file is opened at all,
 * unusable workbooks that are reported but never replaced, and the installer creating sap.xls and
 * at.xls with their title rows.
 */
#include "db/Sql.h"
#include "domain/weighing/ErpSheetExport.h"
#include "platform/Workbook.h"
#include "platform/XmlScan.h"
#include "platform/ZipPackage.h"
#include "support/TestStation.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A slip as stored; the tare fields stay Null for a slip that waits for its second weighing.
void storeSlip(int id, const QString &wb, double gross, double tare = 0, const QString &party = QStringLiteral("ACME"))
{
    // A slip counts as complete only when its tare is non-zero. A waiting slip also gets a net of
    // 0, an empty rate and amount, and the noedit state "notare", so storeSlip(3, "1", 11000)
    // stores a half slip.
    const bool complete = tare != 0;
    const SqlResult r =
        Sql::run(QStringLiteral(
                     "INSERT INTO weight (ID, wb, slpdt, veh_no, gwt, gwtdate, gwttime, twt, twtdate, twttime, nwt, "
                     "product, cust_name, lname, lno, charge, inout, challan, transporter, source, desti, bags, "
                     "ratept, totamt, adfield1, adfield6, noedit) "
                     "VALUES (?, ?, '2024-01-05', ?, ?, '2024-01-05', '10:15', ?, ?, ?, ?, 'SAND', ?, NULL, 'R9', 50, "
                     "'IN', 'CH1', 'TRANS', 'PIT', 'SITE', '20', ?, ?, 'F1', 'F6', ?)"),
                 {id, wb, QStringLiteral("MH12AB%1").arg(id), gross, tare,
                  complete ? QVariant(QStringLiteral("2024-01-06")) : QVariant(),
                  complete ? QVariant(QStringLiteral("11:40")) : QVariant(), complete ? gross - tare : 0.0, party,
                  complete ? QVariant(250.0) : QVariant(), complete ? QVariant(2250.0) : QVariant(),
                  complete ? QStringLiteral("complete") : QStringLiteral("notare")});
    QVERIFY2(r.ok, qPrintable(r.error));
}

// The update has no WHERE, so every row of other gets the switch.
void useSap(bool on) { WB_SQL(QStringLiteral("UPDATE other SET usesap = ?"), on ? 1 : 0); }

// The site's workbook: a header of its own in row 1.
void makeSiteWorkbook()
{
    Workbook book;
    // Only the three titles in row 1 are written, so anything later in that row or in later rows
    // comes from the export.
    book.writeRows(1, 1, {{QStringLiteral("SLIP"), QStringLiteral("DATE"), QStringLiteral("TRUCK")}});
    const Result<void> bookSaved = book.saveAs(ErpSheetExport::workbookFile());
    QVERIFY2(bookSaved.ok(), qPrintable(bookSaved.error()));
}

Workbook readBack()
{
    Workbook book;
    // A failed open is only warned about, and the empty book that results makes the later
    // comparisons fail with a readable difference.
    if (const Result<void> opened = book.open(ErpSheetExport::workbookFile()); !opened.ok())
        qWarning("%s", qPrintable(opened.error()));
    return book;
}

// A workbook whose sheet has end tags inside an attribute: it once ended the station on every save.
QByteArray damagedWorkbook()
{
    // The temporary folder and its file are removed when the function returns, so the bytes are
    // read here and returned, not the path.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.xlsx"));
    Workbook made;
    made.setCell(1, 1, QStringLiteral("ID"));
    ZipPackage zip;
    // The chain stops at the first step that fails. "(not made)" is not empty, so that data row
    // still writes a file and is not taken for the case of no file at all.
    if (!made.saveAs(path).ok() || !zip.read(path)
        || !zip.replace(QStringLiteral("xl/worksheets/sheet1.xml"),
                        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v a=\"</c></row></sheetData>\">0</v>"
                        "</c></row></sheetData></worksheet>")
        || !zip.save(path))
        return "(not made)";
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<double> slipColumn(const Workbook &book)
{
    QList<double> ids;
    // Row 1 is the header and is skipped. For example, slips stored in rows 2 to 6 with IDs 1 to 5
    // give {1, 2, 3, 4, 5}.
    for (int row = 2; row <= book.lastUsedRow(); ++row)
        ids << book.cell(row, 1).toDouble();
    return ids;
}
}

class ErpSheetExportTest : public QObject
{
    Q_OBJECT

private slots:
    void firstAndFifthSave()
    {
        TestStation station;
        useSap(true);
        makeSiteWorkbook();
        // A party name with '&' and '<' has to come back as the same text once written to and read
        // from the sheet XML.
        storeSlip(1, QStringLiteral("1"), 15000, 6000, QStringLiteral("A&B <Traders>"));
        const AfterSaveResult first = ErpSheetExport::run(QStringLiteral("1"), true);
        QVERIFY2(first.outcome == AfterSaveResult::Outcome::Done, qPrintable(first.text));

        Workbook book = readBack();
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("SLIP"));   // the header stays
        QCOMPARE(book.cell(1, 3).toString(), QStringLiteral("TRUCK"));
        QCOMPARE(book.lastUsedRow(), 2);
        // clang-format off
        const QVariantList expected{1.0, QStringLiteral("05/01/2024"), QStringLiteral("MH12AB1"), 15000.0,
                                    QStringLiteral("05/01/2024"), QStringLiteral("10:15"), 6000.0,
                                    QStringLiteral("06/01/2024"), QStringLiteral("11:40"), 9000.0, QStringLiteral("SAND"),
                                    QStringLiteral("A&B <Traders>"), QVariant(), QStringLiteral("R9"), 50.0,
                                    QStringLiteral("IN"), QStringLiteral("CH1"), QStringLiteral("TRANS"),
                                    QStringLiteral("PIT"), QStringLiteral("SITE"), QStringLiteral("20"), 250.0, 2250.0,
                                    QStringLiteral("F1"), QVariant(), QVariant(), QVariant(), QVariant(),
                                  // clang-format on
                                  QStringLiteral("F6")};
        // The row has 29 columns: the slip's stored dates come back as dd/MM/yyyy, the Null lname
        // leaves column 13 empty, and adfield6 follows four empty columns after adfield1.
        QCOMPARE(expected.size(), 29);
        // An expected Null needs an empty cell, and an expected double needs a numeric cell, not
        // text that merely reads the same. Anything else is compared as text.
        for (int c = 0; c < expected.size(); ++c) {
            const QVariant got = book.cell(2, c + 1);
            const QByteArray where = QByteArray::fromStdString(XmlScan::columnName(c + 1));
            if (expected.at(c).isNull())
                QVERIFY2(got.isNull(), where.constData());
            else if (expected.at(c).typeId() == QMetaType::Double)
                QVERIFY2(got.typeId() == QMetaType::Double && got.toDouble() == expected.at(c).toDouble(),
                         where.constData());
            else
                QVERIFY2(got.toString() == expected.at(c).toString(), where.constData());
        }
        // Nothing is written past column 29.
        QVERIFY(book.cell(2, 30).isNull());

        // Four more, stored out of order, one still waiting for its tare; another weighbridge's slip is left out.
        storeSlip(5, QStringLiteral("1"), 12000, 5000);
        storeSlip(3, QStringLiteral("1"), 11000);
        storeSlip(2, QStringLiteral("1"), 10000, 4000);
        storeSlip(4, QStringLiteral("1"), 13000, 3000);
        // Slip 4 of weighbridge 2 shares its ID with slip 4 of weighbridge 1, but only weighbridge
        // 1's slip may be exported.
        storeSlip(4, QStringLiteral("2"), 9999, 1);
        QVERIFY(ErpSheetExport::run(QStringLiteral("1"), true).outcome == AfterSaveResult::Outcome::Done);
        book = readBack();
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("SLIP"));
        // The whole set for weighbridge 1 is written again in ID order, whatever order the slips
        // were stored in.
        QCOMPARE(slipColumn(book), (QList<double>{1, 2, 3, 4, 5}));
        QCOMPARE(book.cell(4, 7).toDouble(), 0.0);   // slip 3: tare still 0, its date and time empty
        QVERIFY(book.cell(4, 8).isNull());
        QVERIFY(book.cell(4, 9).isNull());
        // Row 5 holds slip 4 with a gross of 13000, not the 9999 of weighbridge 2's slip 4.
        QCOMPARE(book.cell(5, 4).toDouble(), 13000.0);
    }

    void anotherWeighbridgeLeavesTheSurplusRows()
    {
        TestStation station;
        useSap(true);
        makeSiteWorkbook();
        for (int id = 1; id <= 3; ++id)
            storeSlip(id, QStringLiteral("1"), 10000 + id);
        storeSlip(7, QStringLiteral("2"), 20000);
        QVERIFY(ErpSheetExport::run(QStringLiteral("1"), true).outcome == AfterSaveResult::Outcome::Done);
        QVERIFY(ErpSheetExport::run(QStringLiteral("2"), true).outcome == AfterSaveResult::Outcome::Done);
        const Workbook book = readBack();
        // Weighbridge 1 first fills rows 2 to 4 with slips 1, 2 and 3. Weighbridge 2's only slip,
        // 7, then goes into row 2, and rows 3 and 4 keep slips 2 and 3.
        QCOMPARE(slipColumn(book), (QList<double>{7, 2, 3}));
        QCOMPARE(book.cell(2, 4).toDouble(), 20000.0);
        QCOMPARE(book.cell(3, 4).toDouble(), 10002.0);
    }

    void gates_data()
    {
        QTest::addColumn<bool>("usesap");
        QTest::addColumn<bool>("modeWasSet");
        QTest::addColumn<bool>("unattended");
        QTest::addColumn<QList<double>>("written");   // empty: the file is not opened
        // With the switch on, only weighbridge 1's slips 1 and 3 are written, in ID order. Slip 2
        // belongs to weighbridge 2 and is left out.
        QTest::newRow("switch on") << true << true << false << QList<double>{1, 3};
        QTest::newRow("switch off") << false << true << false << QList<double>{};
        QTest::newRow("no slip on the screen") << true << false << false << QList<double>{};
        // The unattended options write every weighbridge's slips even with usesap off, but they
        // still need a slip on the screen.
        QTest::newRow("unattended, switch off: every weighbridge") << false << true << true << QList<double>{1, 2, 3};
        QTest::newRow("unattended, no slip on the screen") << false << false << true << QList<double>{};
    }

    void gates()
    {
        QFETCH(bool, usesap);
        QFETCH(bool, modeWasSet);
        QFETCH(bool, unattended);
        QFETCH(QList<double>, written);
        TestStation station;
        useSap(usesap);
        makeSiteWorkbook();
        storeSlip(3, QStringLiteral("1"), 10000);
        storeSlip(2, QStringLiteral("2"), 10000);
        storeSlip(1, QStringLiteral("1"), 10000);
        // The modification time taken before the run shows that the file was not even rewritten
        // when nothing is expected.
        const QDateTime before = QFileInfo(ErpSheetExport::workbookFile()).lastModified();
        const AfterSaveResult r = ErpSheetExport::run(QStringLiteral("1"), modeWasSet,
                                                      unattended ? ErpSheetExport::unattended()
                                                                 : ErpSheetExport::Options{});
        // ran() is true exactly when rows are expected, and no case counts as a failure.
        QCOMPARE(r.ran(), !written.isEmpty());
        QVERIFY(!r.failed());
        // An untouched site workbook has only its header, which reads as an empty list.
        QCOMPARE(slipColumn(readBack()), written);
        if (written.isEmpty())
            QCOMPARE(QFileInfo(ErpSheetExport::workbookFile()).lastModified(), before);
    }

    void unusableWorkbookIsReported_data()
    {
        QTest::addColumn<QByteArray>("content");   // empty: no file at all
        QTest::addColumn<bool>("unattended");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not a workbook") << QByteArray("PK junk") << false;
        QTest::newRow("a damaged sheet") << damagedWorkbook() << false;
        // Run unattended, the failure is still returned, but no message box is shown.
        QTest::newRow("missing, unattended: no box") << QByteArray() << true;
    }

    void unusableWorkbookIsReported()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, unattended);
        TestStation station;
        useSap(true);
        storeSlip(1, QStringLiteral("1"), 10000);
        const QString path = ErpSheetExport::workbookFile();
        // With empty content no file is written, so the path stays absent.
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const AfterSaveResult r = ErpSheetExport::run(QStringLiteral("1"), true,
                                                      unattended ? ErpSheetExport::unattended()
                                                                 : ErpSheetExport::Options{});
        QVERIFY(r.failed());
        // Every failure text starts with this prefix and is then shown as is in the critical box.
        QVERIFY2(r.text.startsWith(QLatin1String("sap.xls was not updated: ")), qPrintable(r.text));
        if (unattended) {
            QVERIFY(station.dialogs.shown.isEmpty());
        } else {
            QCOMPARE(station.dialogs.lastText(), r.text);
            QCOMPARE(station.dialogs.shown.last().icon, Dialogs::Icon::Critical);
        }
        // Never created, never replaced by a broken file.
        if (content.isEmpty()) {
            // An absent workbook must not be created by the failed export. Otherwise the file's
            // bytes must be unchanged.
            QVERIFY(!QFileInfo::exists(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
        }
        // The failed export neither adds nor removes slips.
        QCOMPARE(Sql::run(QStringLiteral("SELECT count(*) FROM weight")).scalar().toInt(), 1);
    }

    void installationMakesTheWorkbookWithItsTitles()
    {
        QTemporaryDir dir;
        // Runs the WB_NEWDB_BINARY program on the temporary folder with the admin password in its
        // environment. It waits up to 60 seconds and returns the exit code.
        auto make = [&] {
            QProcess p;
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert(QStringLiteral("WB_ADMIN_PASSWORD"), QString::fromLatin1(TestStation::adminPassword));
            p.setProcessEnvironment(e);
            p.start(QStringLiteral(WB_NEWDB_BINARY), {dir.path()});
            p.waitForFinished(60000);
            return p.exitCode();
        };
        QCOMPARE(make(), 0);
        Workbook book;
        QVERIFY(book.open(dir.filePath(QStringLiteral("sap.xls"))).ok());
        // The installer writes the title row only, columns 1 to 29, matching the 29 columns that
        // an export fills.
        QCOMPARE(book.lastUsedRow(), 1);
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("ID"));
        QCOMPARE(book.cell(1, 4).toString(), QStringLiteral("Gross wt"));
        QCOMPARE(book.cell(1, 29).toString(), QStringLiteral("adfield6"));
        QVERIFY(book.cell(1, 30).isNull());
        // Beside it the reports' template, with the same titles.
        Workbook reports;
        QVERIFY(reports.open(dir.filePath(QStringLiteral("at.xls"))).ok());
        QCOMPARE(reports.lastUsedRow(), 1);
        QCOMPARE(reports.cell(1, 10).toString(), QStringLiteral("Net wt"));

        // A site's own workbook is kept.
        QFile::remove(dir.filePath(QStringLiteral("weightment.xml")));
        Workbook site;
        site.setCell(1, 1, QStringLiteral("SLIP"));
        QVERIFY(site.saveAs(dir.filePath(QStringLiteral("sap.xls"))).ok());
        QCOMPARE(make(), 0);
        QVERIFY(book.open(dir.filePath(QStringLiteral("sap.xls"))).ok());
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("SLIP"));
    }
};

QTEST_MAIN(ErpSheetExportTest)
#include "tst_erpsheetexport.moc"
