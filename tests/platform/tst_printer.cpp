/*
 * Tests the print jobs given by Printer::instance() while a RecordingPrinter keeps each finished
 * job's items, and the PDF files written by QtPrinter. Positions are in twips, 20 to a point, set
 * through CurrentX and CurrentY before each Print call.
 */
#include "support/RecordingPrinter.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class PrinterTest : public QObject
{
    Q_OBJECT

private slots:
    void printMovesToTheNextLine()
    {
        RecordingPrinter printer;
        auto job = Printer::instance().startJob();
        job->setFontName(QStringLiteral("Arial"));
        job->setFontSize(12);
        job->setFontBold(true);
        // Print places text at CurrentX, CurrentY, then returns X to 0 and moves Y down a line. A
        // 12-point line is 12 * 20 = 240 twips, so Y must pass 1800 + 216.
        job->CurrentX = 3000;
        job->CurrentY = 1800;
        job->Print(QStringLiteral("SLIP NO."));
        QCOMPARE(job->CurrentX, 0.0);
        QVERIFY(job->CurrentY > 1800 + 12 * 20 * 0.9);   // about one 12-point line further down
        job->Print(QStringLiteral("next"));
        // An empty image paints nothing, so the job records only the two texts.
        job->PaintPicture(QImage(), 0, 0, 100, 100);   // no picture: nothing
        QVERIFY(job->EndDoc());
        const RecordingPrinter::Job &done = printer.jobs.first();
        QCOMPARE(done.items.size(), 2);
        QCOMPARE(done.items.first().x, 3000.0);
        QCOMPARE(done.items.first().y, 1800.0);
        QVERIFY(done.items.first().bold);
        QCOMPARE(done.items.at(1).x, 0.0);   // the left margin
        QVERIFY(done.ended);
    }

    void pdfJobsCarryTheirText()
    {
        QTemporaryDir dir;
        QtPrinter pdf(dir.filePath(QStringLiteral("ticket.pdf")));
        // Both jobs use the same file name. The second finished job is written as ticket-2.pdf,
        // which the loop below expects.
        for (int copy = 1; copy <= 2; ++copy) {
            auto job = pdf.startJob();
            job->CurrentX = 1440;
            job->CurrentY = 1440;
            job->Print(QStringLiteral("COPY %1 GROSS 12340").arg(copy));
            QVERIFY(job->EndDoc());
        }
        for (const QString &name : {QStringLiteral("ticket.pdf"), QStringLiteral("ticket-2.pdf")}) {
            QProcess text;
            // pdftotext must be on the path. With "-" as its output it writes the extracted text
            // to standard output.
            text.start(QStringLiteral("pdftotext"), {dir.filePath(name), QStringLiteral("-")});
            QVERIFY(text.waitForFinished());
            QVERIFY2(text.readAllStandardOutput().contains("GROSS 12340"), qPrintable(name));
        }
    }
};

QTEST_MAIN(PrinterTest)
#include "tst_printer.moc"
