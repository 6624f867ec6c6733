/*
 * Turns print commands given in twips into painter calls. PrintJob keeps the position and font,
 * and its subclasses draw either on a QPrinter (PainterJob, made by QtPrinter) or on a caller's
 * painter. Each coordinate is scaled by dots per inch over 1440, so at 600 dpi a position of 720
 * twips lands 300 dots in. Printer::instance gives the installed printer, else a static QtPrinter.
 */
#include "platform/PrinterPage.h"

#include "platform/PlainText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
Printer *installed = nullptr;
constexpr double twipsPerPoint = 20.0;
// 15 twips is one ninety-sixth of an inch, so at 600 dpi a rule is 6.25 dots wide.
constexpr double ruleTwips = 15.0;   // one pixel of the design's screen

// Drawing in twips on a painter whose device has `dpi` dots an inch.
void paintText(QPainter &painter, double dpi, double x, double y, const QFont &font, const QString &text)
{
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // drawText puts the baseline at the point, so the ascent is added to bring the text's top to
    // y.
    painter.drawText(QPointF(x * dpi / 1440.0, y * dpi / 1440.0 + metrics.ascent()), text);
}

void paintPicture(QPainter &painter, double dpi, const QImage &picture, double x, double y, double width, double height)
{
    const double k = dpi / 1440.0;
    painter.drawImage(QRectF(x * k, y * k, width * k, height * k), picture);
}

void paintLine(QPainter &painter, double dpi, double x1, double y1, double x2, double y2)
{
    const double k = dpi / 1440.0;
    painter.setPen(QPen(Qt::black, ruleTwips * k, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
}

class PainterJob : public PrintJob
{
public:
    explicit PainterJob(const QString &pdfFile)
    {
        if (!pdfFile.isEmpty()) {
            m_printer.setOutputFormat(QPrinter::PdfFormat);
            m_printer.setOutputFileName(pdfFile);
        }
        // When begin fails, m_ok stays false: each draw is skipped and EndDoc reports false.
        m_ok = m_painter.begin(&m_printer);
    }

    bool EndDoc() override
    {
        if (!m_ok)
            return false;
        return m_painter.end();
    }

protected:
    // Twips from the page's top-left corner, as the printer's own origin is its printable area.
    void drawText(double x, double y, const QFont &font, const QString &text) override
    {
        if (m_ok)
            paintText(m_painter, m_printer.resolution(), x, y, font, text);
    }

    void drawPicture(const QImage &picture, double x, double y, double width, double height) override
    {
        if (m_ok)
            paintPicture(m_painter, m_printer.resolution(), picture, x, y, width, height);
    }

    void drawLine(double x1, double y1, double x2, double y2) override
    {
        if (m_ok)
            paintLine(m_painter, m_printer.resolution(), x1, y1, x2, y2);
    }

    void newPage() override
    {
        if (m_ok)
            m_ok = m_printer.newPage();
    }

private:
    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
    bool m_ok = false;
};
}

void PainterPrintJob::drawText(double x, double y, const QFont &font, const QString &text)
{
    paintText(*m_painter, m_dotsPerInch, x, y, font, text);
}

void PainterPrintJob::drawPicture(const QImage &picture, double x, double y, double width, double height)
{
    paintPicture(*m_painter, m_dotsPerInch, picture, x, y, width, height);
}

void PainterPrintJob::drawLine(double x1, double y1, double x2, double y2)
{
    paintLine(*m_painter, m_dotsPerInch, x1, y1, x2, y2);
}

PrintJob::PrintJob() { m_font.setPointSizeF(10); }

void PrintJob::setFontSize(double points)
{
    // A size of zero or less is ignored and the previous one stays, 10 points at first.
    if (points > 0)
        m_font.setPointSizeF(points);
}

double PrintJob::lineHeight() const
{
    // The font's line spacing, measured at 72 points an inch: 20 twips a point.
    QFont f = m_font;
    const QFontMetricsF metrics(f);
    // lineSpacing is in pixels at the font's dpi: 16 pixels at 96 dpi is 12 points, which gives
    // 240 twips.
    const double points = metrics.lineSpacing() * 72.0 / metrics.fontDpi();
    return points * twipsPerPoint;
}

void PrintJob::Print(const QString &text)
{
    drawText(CurrentX, CurrentY, m_font, PlainText::oneLine(text));
    CurrentX = 0;
    // The next Print starts at the left edge one line lower, whatever CurrentX was set to.
    CurrentY += lineHeight();
}

void PrintJob::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    if (!picture.isNull())
        drawPicture(picture, x, y, width, height);
}

void PrintJob::Line(double x1, double y1, double x2, double y2) { drawLine(x1, y1, x2, y2); }

void PrintJob::NewPage()
{
    newPage();
    CurrentX = 0;
    CurrentY = 0;
}

Printer &Printer::instance()
{
    static QtPrinter machine;
    return installed ? *installed : static_cast<Printer &>(machine);
}

void Printer::install(Printer *printer) { installed = printer; }

std::unique_ptr<PrintJob> QtPrinter::startJob()
{
    QString file = m_pdfFile;
    // One job a copy: each job of a PDF printer gets a file of its own.
    if (!file.isEmpty() && m_jobs++ > 0)
        file.insert(file.lastIndexOf(QLatin1Char('.')) < 0 ? file.size() : file.lastIndexOf(QLatin1Char('.')),
                    QStringLiteral("-%1").arg(m_jobs));
    return std::make_unique<PainterJob>(file);
}
