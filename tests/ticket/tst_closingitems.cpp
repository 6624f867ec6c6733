/*
 * Tests what TicketClosingItems prints at the end of a ticket copy: the operator, the signature,
 * the barcode and camera pictures, and the axle table. Each test makes a fresh station, lays out
 * the tables with setStation(), and prints through a RecordingPrinter. It compares the placed
 * lines with expected "x,y text" strings.
 */
#include "TicketFixture.h"
#include "domain/ticket/TicketClosingItems.h"
#include "domain/ticket/TicketLayout.h"
#include "platform/PrinterPage.h"
#include "support/TestStation.h"

#include <QTest>

using namespace TicketFixture;

namespace {
// The RecordingPrinter is made before the job is started, so the job's items are recorded in
// printer.jobs, and the first job is read back.
QStringList closingOf(const TicketView &view, bool plainPaper, bool withAxleTable = true)
{
    RecordingPrinter printer;
    const TicketLayout layout = plainPaper ? TicketLayout::plainPaper() : TicketLayout::preprinted();
    auto job = Printer::instance().startJob();
    TicketClosingItems::print(*job, layout, view, plainPaper, withAxleTable);
    return placed(printer.jobs.first());
}
}

class ClosingItemsTest : public QObject
{
    Q_OBJECT

private slots:
    // On plain paper the operator caption and "Signature" are printed as well as the name;
    // pre-printed paper gets only the operator's name. A blank barcode still takes its box at
    // 600,5900, sized 3880 x 940. An empty camera picture, or pictures whose position cells are
    // null, print nothing.
    void endOfCopy_data()
    {
        QTest::addColumn<bool>("plainPaper");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        const QString opCaption = QStringLiteral("6000,5900 Operator:");
        const QString op = QStringLiteral("8200,5900 ruvel");
        const QString sign = QStringLiteral("6000,6600 Signature");
        QTest::newRow("plain, nothing shown") << true << "" << QStringList{opCaption, op, sign};
        QTest::newRow("pre-printed, nothing shown") << false << "" << QStringList{op};
        QTest::newRow("plain, no operator")
            << true << "no operator" << QStringList{opCaption, QStringLiteral("8200,5900 "), sign};
        QTest::newRow("blank barcode box")
            << false << "blank barcode" << QStringList{QStringLiteral("picture 600,5900 3880x940"), op};
        QTest::newRow("camera box without a picture") << false << "empty camera" << QStringList{op};
        QTest::newRow("barcode and camera without positions") << false << "no picture positions" << QStringList{op};
    }

    void endOfCopy()
    {
        QFETCH(bool, plainPaper);
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        // A new station for each row, so changes made by one row's set() calls never reach the
        // next.
        TestStation station;
        setStation();
        // The plain view has no pictures and no axle table, so each row adds only the one change
        // it tests.
        TicketView v = plainView();
        if (change == QLatin1String("no operator"))
            v.slip.operatorName.clear();
        if (change == QLatin1String("blank barcode"))
            v.barcode = QImage();
        if (change == QLatin1String("empty camera"))
            v.camera = QImage();
        // Both pictures are present here; only the preticket cells barcodeleft and camtop are
        // nulled.
        if (change == QLatin1String("no picture positions")) {
            v.barcode = completeView().barcode;
            v.camera = completeView().camera;
            set(QStringLiteral("preticket"), QStringLiteral("barcodeleft"), QVariant());
            set(QStringLiteral("preticket"), QStringLiteral("camtop"), QVariant());
        }
        QCOMPARE(closingOf(v, plainPaper), expected);
    }

    void axleTableWithoutAxles()
    {
        TestStation station;
        setStation();
        TicketView v = plainView();
        // An axle table with no rows still prints the heading and header rules. The lower rule
        // moves up to 8150, and the total is 0.
        v.axles = AxleTable();

        const QStringList lines = closingOf(v, false);

        const QString upper(49, QLatin1Char('-'));
        const QString lower(48, QLatin1Char('-'));
        const QStringList expected{QStringLiteral("8200,5900 ruvel"),
                                   QStringLiteral("600,7100 Axle Weight"),
                                   QStringLiteral("600,7350 ") + upper,
                                   QStringLiteral("600,7600 ") + sp(5) + QStringLiteral("ticket") + sp(10)
                                       + QStringLiteral("axleno") + sp(10) + QStringLiteral("wt"),
                                   QStringLiteral("600,7850 ") + upper,
                                   QStringLiteral("600,8150 ") + lower,
                                   QStringLiteral("600,8350 Axle Total:") + sp(26) + QStringLiteral("0"),
                                   QStringLiteral("600,8550 ") + lower};
        QCOMPARE(lines, expected);
    }

    void unreadableAxleRowKeepsTheLaterLinesInPlace()
    {
        TestStation station;
        setStation();
        TicketView v = completeView();
        v.barcode.reset();
        v.camera.reset();
        // The second row has only two fields, so it cannot be printed and is dropped.
        v.axles->rows[1] = QStringList{QStringLiteral("1042"), QStringLiteral("2")};

        QStringList expected = axleLines();
        // Index 5 of axleLines() is the 8350 row. The rows after it keep their places, and nothing
        // moves up.
        expected.removeAt(5);   // the second axle
        QCOMPARE(closingOf(v, false), QStringList{QStringLiteral("8200,5900 ruvel")} + expected);
    }

    void axleTableLeftOutWhenNotWanted()
    {
        TestStation station;
        setStation();
        TicketView v = completeView();
        v.barcode.reset();
        v.camera.reset();
        // With withAxleTable false, the axle table is left out even though the view holds three
        // axles.
        QCOMPARE(closingOf(v, true, false),
                 (QStringList{QStringLiteral("6000,5900 Operator:"), QStringLiteral("8200,5900 ruvel"),
                              QStringLiteral("6000,6600 Signature")}));
    }
};

QTEST_MAIN(ClosingItemsTest)
#include "tst_closingitems.moc"
