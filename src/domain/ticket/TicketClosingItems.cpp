/*
 * Draws what ends each copy at its layout columns: the barcode, the operator name, the camera
 * picture and the axle table. All text goes through printAt, so a Null column leaves that
 * coordinate where the previous item left it. The axle table places all its lines at fixed twip
 * offsets below the single axledatatop column.
 */
#include "domain/ticket/TicketClosingItems.h"

#include "domain/ticket/TicketLayout.h"
#include "domain/ticket/TicketView.h"
#include "platform/PrinterPage.h"

namespace {
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The picture is placed by its own two columns: without either it is not painted.
void paintAt(PrintJob &job, const TicketLayout &layout, const QString &item, const QImage &picture, double width,
             double height)
{
    const QString left = item + QStringLiteral("left");
    const QString top = item + QStringLiteral("top");
    // The move runs even when one column is Null, so the print position still takes whichever
    // coordinate exists.
    layout.moveTo(job, left, top);
    if (layout.at(left) && layout.at(top))
        job.PaintPicture(picture, *layout.at(left), *layout.at(top), width, height);
}

// A single white pixel, painted at the full barcode width and height.
QImage blankDrawing()
{
    QImage white(1, 1, QImage::Format_RGB32);
    white.fill(Qt::white);
    return white;
}
}

namespace TicketClosingItems {

void print(PrintJob &job, const TicketLayout &layout, const TicketView &view, bool plainPaper, bool withAxleTable)
{
    if (view.barcode) {
        // A cleared barcode box still has its (blank) drawing surface.
        paintAt(job, layout, QStringLiteral("barcode"), view.barcode->isNull() ? blankDrawing() : *view.barcode,
                barcodeWidth, barcodeHeight);
    }
    if (plainPaper)
        layout.printAt(job, QStringLiteral("opleft"), QStringLiteral("optop"), QStringLiteral("Operator:"));
    layout.printAt(job, QStringLiteral("opdataleft"), QStringLiteral("opdatatop"), view.slip.operatorName);
    if (plainPaper)
        layout.printAt(job, QStringLiteral("signleft"), QStringLiteral("signtop"), QStringLiteral("Signature"));
    if (view.camera)
        paintAt(job, layout, QStringLiteral("cam"), *view.camera, cameraWidth, cameraHeight);
    if (withAxleTable && view.axles)
        printAxleTable(job, layout, *view.axles);
}

void printAxleTable(PrintJob &job, const TicketLayout &layout, const AxleTable &axles)
{
    const QString left = QStringLiteral("axledataleft");
    const QString top = QStringLiteral("axledatatop");
    const QString upperRule(49, QLatin1Char('-'));
    const QString lowerRule(48, QLatin1Char('-'));

    // Offsets are twips below axledatatop: heading at 0, rules at 250 and 750, titles at 500, and
    // the first axle row at 1000.
    layout.printAt(job, left, top, QStringLiteral("Axle Weight"), 0);
    layout.printAt(job, left, top, upperRule, 250);
    // With fewer than three titles the title line is left blank between the two rules.
    if (axles.titles.size() >= 3)
        layout.printAt(job, left, top,
                       blanks(5) + axles.titles.at(0) + blanks(10) + axles.titles.at(1) + blanks(10)
                           + axles.titles.at(2),
                       500);
    layout.printAt(job, left, top, upperRule, 750);

    // Each row takes 250 twips. For example, with two rows the rows print at 1000 and 1250, the
    // lower rule at 1550, the total at 1750 and the closing rule at 1950.
    double offset = 1000;
    for (const QStringList &row : axles.rows) {
        // A row short of cells is left out; the lines after it keep their places.
        if (row.size() >= 3)
            layout.printAt(job, left, top, blanks(15) + row.at(0) + blanks(11) + row.at(1) + blanks(13) + row.at(2),
                           offset);
        offset += 250;
    }
    offset += 50;
    layout.printAt(job, left, top, lowerRule, offset);
    offset += 200;
    layout.printAt(job, left, top, QStringLiteral("Axle Total:") + blanks(26) + axles.total, offset);
    offset += 200;
    layout.printAt(job, left, top, lowerRule, offset);
}
}
