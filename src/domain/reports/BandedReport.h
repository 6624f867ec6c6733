#pragma once

#include "domain/reports/PreviewRows.h"
#include "domain/reports/ReportDesign.h"
#include "domain/reports/ReportRows.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class PrintJob;

// A report laid out on pages from its design, its own rows and its run-time captions: the page
// header on every page, as many detail rows as fit, the report footer after the last row and the
// page footer at the foot of every page. Pages are laid out only as far as they are asked for, so
// the first page of a long report is ready once its rows are read; a page beyond them waits for
// the rest of the rows. Everything is in twips.
class BandedReport
{
public:
    // captions: label name (any letter case) -> the text it shows instead of its design caption.
    BandedReport(const ReportDesign &design, std::unique_ptr<PreviewRows> rows,
                 const QHash<QString, QString> &captions);
    ~BandedReport();

    // The page: A4 or Letter; the report keeps to the part that both have.
    static constexpr double pageWidth = 11906;
    static constexpr double pageHeight = 16838;
    static constexpr double leftMargin = 680;
    static constexpr double topMargin = 720;
    static constexpr double bottomLimit = 15120;

    // Rows enough to lay out the first page and to know whether another follows.
    static int firstPageRows(const ReportDesign &design);
    // The columns that the design's sums add up, each once.
    static QStringList summed(const ReportDesign &design);

    const ReportDesign &design() const { return m_design; }
    PreviewRows &source() { return *m_rows; }
    const ReportRows &rows();   // every row: waits for them
    // What a label of the page header shows.
    QString caption(const QString &label) const;

    int pageCount();   // lays out every page
    int pagesLaidOut() const { return int(m_pages.size()); }
    bool isComplete() const { return m_complete; }
    // Lays out at most `rows` more rows; false once every page is laid out, or when the rows read
    // so far are laid out and the rest is not in yet.
    bool layOutMore(int rows);
    bool hasPage(int index);   // lays out pages up to it, waiting for rows where it must
    void drawPage(int index, PrintJob &job);
    // Every page, one job; false when the printer refused it.
    bool print(PrintJob &job);

private:
    struct Page
    {
        int firstRow = 0;
        int endRow = 0;
        bool footer = false;   // the report footer stands after its rows
    };
    class Measure;

    bool layOutPage(int rowBudget);
    bool allRead();   // every row is in
    bool waitingForRows();   // every row read so far is laid out, and more are coming
    double rowHeight(int row);
    double bodyTop(int page) const;
    double bodyBottom() const;
    void drawSection(const ReportSection &section, double top, int row, int page, PrintJob &job);
    void drawText(const ReportControl &c, const QString &text, double top, PrintJob &job);
    QStringList wrap(const ReportControl &c, const QString &text);
    QString sum(const QString &column);

    ReportDesign m_design;
    std::unique_ptr<PreviewRows> m_rows;
    QHash<QString, QString> m_captions;   // by lower-case label name
    std::vector<int> m_fieldColumns;   // of the detail's controls
    std::vector<Page> m_pages;
    std::vector<float> m_heights;   // of the rows laid out
    Page m_open;   // the page being laid out
    double m_openY = -1;   // how far it is filled; -1: not begun
    bool m_complete = false;
    std::unique_ptr<Measure> m_measure;
};
