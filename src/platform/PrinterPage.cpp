#include "platform/PrinterPage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
Printer *installed = nullptr;
constexpr double twipsPerPoint = 20.0;

class PainterJob : public PrintJob
{
public:
    explicit PainterJob(const QString &pdfFile)
    {
        if (!pdfFile.isEmpty()) {
            m_printer.setOutputFormat(QPrinter::PdfFormat);
            m_printer.setOutputFileName(pdfFile);
        }
        m_ok = m_painter.begin(&m_printer);
    }

    bool EndDoc() override
    {
        if (!m_ok)
            return false;
        return m_painter.end();
    }

protected:
    void drawText(double x, double y, const QFont &font, const QString &text) override
    {
        if (!m_ok)
            return;
        QFont f = font;
        m_painter.setFont(f);
        const QFontMetricsF metrics(f, &m_printer);
        m_painter.drawText(QPointF(device(x), device(y) + metrics.ascent()), text);
    }

    void drawPicture(const QImage &picture, double x, double y, double width, double height) override
    {
        if (m_ok)
            m_painter.drawImage(QRectF(device(x), device(y), device(width), device(height)), picture);
    }

private:
    // Twips from the page's top-left corner, as the printer's own origin is its printable area.
    double device(double twips) const { return twips * m_printer.resolution() / 1440.0; }

    QPrinter m_printer{QPrinter::HighResolution};
    QPainter m_painter;
    bool m_ok = false;
};
}

PrintJob::PrintJob() { m_font.setPointSizeF(10); }

void PrintJob::setFontSize(double points)
{
    if (points > 0)
        m_font.setPointSizeF(points);
}

double PrintJob::lineHeight() const
{
    // The font's line spacing, measured at 72 points an inch: 20 twips a point.
    QFont f = m_font;
    const QFontMetricsF metrics(f);
    const double points = metrics.lineSpacing() * 72.0 / metrics.fontDpi();
    return points * twipsPerPoint;
}

void PrintJob::Print(const QString &text)
{
    drawText(CurrentX, CurrentY, m_font, text);
    CurrentX = 0;
    CurrentY += lineHeight();
}

void PrintJob::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    if (!picture.isNull())
        drawPicture(picture, x, y, width, height);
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
