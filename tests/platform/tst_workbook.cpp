#include "platform/Workbook.h"
#include "platform/XmlScan.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class WorkbookTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTripKeepsValuesAndOtherCells()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        Workbook made;
        made.setCell(1, 1, QStringLiteral("SLIP"));   // a header the file was given
        made.setCell(1, 4, QStringLiteral("Gross wt"));
        made.setCell(9, 1, 99.0);   // a row from an earlier, longer export
        const Result<void> madeSaved = made.saveAs(path);
        QVERIFY2(madeSaved.ok(), qPrintable(madeSaved.error()));

        Workbook book;
        const Result<void> bookOpened = book.open(path);
        QVERIFY2(bookOpened.ok(), qPrintable(bookOpened.error()));
        QCOMPARE(book.cell(1, 1).toString(), QStringLiteral("SLIP"));
        book.writeRows(2, 1,
                       {{1, QStringLiteral("2026-03-14"), QStringLiteral("MH12AB1234"), 24500.5, QVariant()},
                        {2, QStringLiteral("2026-03-15"), QStringLiteral("KA01"), 0.0, QStringLiteral("x")}});
        QVERIFY(book.save().ok());

        Workbook again;
        QVERIFY(again.open(path).ok());
        QCOMPARE(again.cell(1, 4).toString(), QStringLiteral("Gross wt"));
        QCOMPARE(again.cell(2, 3).toString(), QStringLiteral("MH12AB1234"));
        QCOMPARE(again.cell(2, 4).toDouble(), 24500.5);
        QVERIFY(again.cell(2, 5).isNull());   // Null gives an empty cell
        QCOMPARE(again.cell(3, 5).toString(), QStringLiteral("x"));
        QCOMPARE(again.cell(9, 1).toDouble(), 99.0);
        QCOMPARE(again.lastUsedRow(), 9);
    }

    void unreadableFilesFail()
    {
        QTemporaryDir dir;
        Workbook book;
        const Result<void> missing = book.open(dir.filePath(QStringLiteral("missing.xls")));
        QVERIFY(!missing.ok());
        QVERIFY(!missing.error().isEmpty());
        const QString junk = dir.filePath(QStringLiteral("junk.xls"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a workbook");
        f.close();
        QVERIFY(!book.open(junk).ok());
    }

    void readOnlyTargetIsNotReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sap.xls"));
        Workbook book;
        book.setCell(1, 1, 1.0);
        QVERIFY(book.saveAs(path).ok());
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        book.setCell(1, 1, 2.0);
        if (QFile(path).open(QIODevice::WriteOnly))
            QSKIP("running with rights that ignore file permissions");
        QVERIFY(!book.save().ok());
        Workbook again;
        QVERIFY(again.open(path).ok());
        QCOMPARE(again.cell(1, 1).toDouble(), 1.0);
    }

    void columnNames()
    {
        QCOMPARE(QByteArray::fromStdString(XmlScan::columnName(1)), QByteArray("A"));
        QCOMPARE(QByteArray::fromStdString(XmlScan::columnName(24)), QByteArray("X"));
        QCOMPARE(QByteArray::fromStdString(XmlScan::columnName(29)), QByteArray("AC"));
    }
};

QTEST_MAIN(WorkbookTest)
#include "tst_workbook.moc"
