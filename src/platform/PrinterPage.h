#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <memory>

class QPainter;

// One print job on the printer: a current position in twips (1440 per inch) from the page's top-left
// corner and a font that stays in force until it is set again. A printed text stands on one line
// with its top-left corner at the current position, neither wrapped nor clipped (a line end or other
// control character in it prints as a space); afterwards the position is the left margin of the next
// line.
class PrintJob
{
public:
    virtual ~PrintJob() = default;

    double CurrentX = 0;
    double CurrentY = 0;

    void setFontName(const QString &name) { m_font.setFamily(name); }
    void setFontSize(double points);
    void setFontBold(bool bold) { m_font.setBold(bold); }
    void setFontItalic(bool italic) { m_font.setItalic(italic); }
    QFont font() const { return m_font; }

    void Print(const QString &text);
    // Scaled into the rectangle; a null picture prints nothing.
    void PaintPicture(const QImage &picture, double x, double y, double width, double height);
    // A straight rule between two points, in twips.
    void Line(double x1, double y1, double x2, double y2);
    // Ends the page; what is printed next goes on a new page of the same job.
    void NewPage();
    // Ends the job: the page goes to the printer. False when the printer refused it.
    virtual bool EndDoc() = 0;

    double lineHeight() const;   // twips

protected:
    PrintJob();
    virtual void drawText(double x, double y, const QFont &font, const QString &text) = 0;
    virtual void drawPicture(const QImage &picture, double x, double y, double width, double height) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void newPage() = 0;

private:
    QFont m_font;
};

// A job that draws on a painter of the caller's, whose device has that many dots an inch: one page
// on screen, say. A new page is the caller's business, so NewPage() draws nothing.
class PainterPrintJob : public PrintJob
{
public:
    PainterPrintJob(QPainter *painter, double dotsPerInch) : m_painter(painter), m_dotsPerInch(dotsPerInch) {}
    bool EndDoc() override { return true; }

protected:
    void drawText(double x, double y, const QFont &font, const QString &text) override;
    void drawPicture(const QImage &picture, double x, double y, double width, double height) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void newPage() override {}

private:
    double device(double twips) const { return twips * m_dotsPerInch / 1440.0; }

    QPainter *m_painter;
    double m_dotsPerInch;
};

// Where print jobs go: the default printer, or what a test installed.
class Printer
{
public:
    virtual ~Printer() = default;
    virtual std::unique_ptr<PrintJob> startJob() = 0;

    static Printer &instance();
    static void install(Printer *printer);   // nullptr restores the default printer
};

// The machine's default printer, or a PDF file when a path is given.
class QtPrinter : public Printer
{
public:
    explicit QtPrinter(const QString &pdfFile = {}) : m_pdfFile(pdfFile) {}
    std::unique_ptr<PrintJob> startJob() override;

private:
    QString m_pdfFile;
    int m_jobs = 0;
};
