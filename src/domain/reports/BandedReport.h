#pragma once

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
// the first page of a long report is ready at once. Everything is in twips.
class BandedReport
{
public:
    // captions: label name (any letter case) -> the text it shows instead of its design caption.
    BandedReport(const ReportDesign &design, ReportRows rows, const QHash<QString, QString> &captions);
    ~BandedReport();

    // The page: A4 or Letter; the report keeps to the part that both have.
    static constexpr double pageWidth = 11906;
    static constexpr double pageHeight = 16838;
    static constexpr double leftMargin = 680;
    static constexpr double topMargin = 720;
    static constexpr double bottomLimit = 15120;

    const ReportDesign &design() const { return m_design; }
    const ReportRows &rows() const { return m_rows; }
    // What a label of the page header shows.
    QString caption(const QString &label) const;

    int pageCount();   // lays out every page
    int pagesLaidOut() const { return int(m_pages.size()); }
    bool isComplete() const { return m_complete; }
    // Lays out at most `rows` more rows; false once every page is laid out.
    bool layOutMore(int rows);
    bool hasPage(int index);   // lays out pages up to it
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
    double rowHeight(int row);
    double bodyTop(int page) const;
    double bodyBottom() const;
    void drawSection(const ReportSection &section, double top, int row, int page, PrintJob &job);
    void drawText(const ReportControl &c, const QString &text, double top, PrintJob &job);
    QStringList wrap(const ReportControl &c, const QString &text);
    QString sum(const QString &column);

    ReportDesign m_design;
    ReportRows m_rows;
    QHash<QString, QString> m_captions;   // by lower-case label name
    std::vector<int> m_fieldColumns;   // of the detail's controls
    std::vector<Page> m_pages;
    std::vector<float> m_heights;   // of the rows laid out
    Page m_open;   // the page being laid out
    double m_openY = -1;   // how far it is filled; -1: not begun
    bool m_complete = false;
    QHash<QString, QString> m_sums;
    std::unique_ptr<Measure> m_measure;
};
