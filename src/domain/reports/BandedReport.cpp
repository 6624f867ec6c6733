/*
 * Lays a banded report out on pages and draws those pages onto a print job. Measure turns fonts
 * and texts into widths and line heights in twips and caches them per font. rowHeight and wrap use
 * it to size each detail row, and layOutPage adds rows to the open page until the next row would
 * cross the page footer, keeping each row's height in m_heights. layOutMore, hasPage and pageCount
 * push the layout only as far as asked, and wait on PreviewRows only when every row read so far is
 * placed. drawPage replays a laid-out page at those stored heights, so a page must be laid out
 * before it is drawn.
 */
#include "domain/reports/BandedReport.h"

#include "platform/Numbers.h"
#include "platform/PrinterPage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <map>

// Texts are measured in twips: on a device of 1440 dots an inch a dot is a twip, and the layout
// does not depend on the screen or printer it ends up on.
class BandedReport::Measure
{
public:
    // A 1×1 image serves only as the device that the font metrics measure against.
    Measure() : m_device(1, 1, QImage::Format_RGB32)
    {
        // 1440 / 0.0254 is about 56693 dots a metre, which is 1440 dots an inch.
        const int dotsPerMeter = qRound(1440 / 0.0254);
        m_device.setDotsPerMeterX(dotsPerMeter);
        m_device.setDotsPerMeterY(dotsPerMeter);
    }

    // metrics is a pointer because the map first makes the entry empty and of() fills it in
    // afterwards.
    struct Font
    {
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        QHash<QString, double> widths;   // reports repeat their texts: each is measured once
    };

    // The key joins family, size and a b or r for bold, for example "Arial/8.25b". Each font is
    // made once. std::map keeps its elements in place when others are inserted, so a returned
    // reference stays valid.
    Font &of(const ReportFont &f)
    {
        const QString key = f.family + QLatin1Char('/') + QString::number(f.size) + (f.bold ? u'b' : u'r');
        auto it = m_fonts.find(key);
        if (it == m_fonts.end()) {
            Font &made = m_fonts[key];
            made.font = QFont(f.family);
            made.font.setPointSizeF(f.size);
            made.font.setBold(f.bold);
            made.metrics = std::make_unique<QFontMetricsF>(made.font, &m_device);
            return made;
        }
        return it->second;
    }

    double width(const ReportFont &f, const QString &text)
    {
        Font &font = of(f);
        auto it = font.widths.constFind(text);
        if (it != font.widths.cend())
            return *it;
        const double w = font.metrics->horizontalAdvance(text);
        // The cache holds at most 200000 texts per font. Past that, texts are measured each time
        // and not stored.
        if (font.widths.size() < 200000)
            font.widths.insert(text, w);
        return w;
    }

    double lineHeight(const ReportFont &f) { return of(f).metrics->lineSpacing(); }

private:
    QImage m_device;
    std::map<QString, Font> m_fonts;
};

// Captions are keyed in lower case so that caption() finds them whatever the letter case.
BandedReport::BandedReport(const ReportDesign &design, std::unique_ptr<PreviewRows> rows,
                           const QHash<QString, QString> &captions)
    : m_design(design), m_rows(std::move(rows)), m_measure(std::make_unique<Measure>())
{
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        m_captions.insert(it.key().toLower(), it.value());
    // There is one entry per detail control, in the same order: the column index of a Field, or
    // -1. It is found by name once, so rowHeight and drawSection need no name lookup per row.
    for (const ReportControl &c : m_design.detail.controls)
        m_fieldColumns.push_back(c.kind == ReportControl::Kind::Field ? m_rows->rows().column(c.text) : -1);
}

BandedReport::~BandedReport() = default;

// The body of page 0 divided by the detail height, plus one row to show whether a second page
// follows. For example, a page header of 1725 gives 15120 − 240 − 720 − 0 − 1725 = 12435, which at
// 480 a row gives 25 + 1 = 26. The max with 1 keeps a zero detail height from dividing by zero.
int BandedReport::firstPageRows(const ReportDesign &design)
{
    const double body = bottomLimit - design.pageFooter.height - topMargin - design.reportHeader.height
        - design.pageHeader.height;
    return int(body / std::max(1.0, design.detail.height)) + 1;
}

// Sections are scanned from report header to report footer. A column repeated in another letter
// case is kept once, in its first spelling.
QStringList BandedReport::summed(const ReportDesign &design)
{
    QStringList columns;
    for (const ReportSection *section :
         {&design.reportHeader, &design.pageHeader, &design.detail, &design.pageFooter, &design.reportFooter})
        for (const ReportControl &c : section->controls)
            if (c.kind == ReportControl::Kind::Sum && !columns.contains(c.text, Qt::CaseInsensitive))
                columns << c.text;
    return columns;
}

// This blocks until the background read ends.
const ReportRows &BandedReport::rows()
{
    m_rows->waitForAll();
    return m_rows->rows();
}

// A run-time caption comes first. Otherwise the design text of the first page-header label with
// that name is used. When neither exists the result is empty.
QString BandedReport::caption(const QString &label) const
{
    const auto it = m_captions.constFind(label.toLower());
    if (it != m_captions.cend())
        return *it;
    for (const ReportControl &c : m_design.pageHeader.controls)
        if (c.kind == ReportControl::Kind::Label && c.name.compare(label, Qt::CaseInsensitive) == 0)
            return c.text;
    return {};
}

// Only page 0 leaves room for the report header.
double BandedReport::bodyTop(int page) const
{
    return topMargin + (page == 0 ? m_design.reportHeader.height : 0) + m_design.pageHeader.height;
}

double BandedReport::bodyBottom() const { return bottomLimit - m_design.pageFooter.height; }

// Empty text gives no lines, and text that fits gives itself as one line.
QStringList BandedReport::wrap(const ReportControl &c, const QString &text)
{
    if (text.isEmpty())
        return {};
    if (m_measure->width(c.font, text) <= c.width)
        return {text};
    // At blanks where it can, inside a word where the word alone is too wide.
    QStringList lines;
    QString line;
    const QStringList words = text.split(QLatin1Char(' '));
    for (int i = 0; i < words.size(); ++i) {
        const QString candidate = line.isEmpty() ? words.at(i) : line + QLatin1Char(' ') + words.at(i);
        if (m_measure->width(c.font, candidate) <= c.width) {
            line = candidate;
            continue;
        }
        // The word does not fit on the current line, so that line is closed and the word starts
        // the next one.
        if (!line.isEmpty())
            lines << line;
        line = words.at(i);
        // A word too wide on its own is cut into pieces. fit counts down until the piece fits, but
        // never below 1, so each cut takes at least one character and the loop always ends, even
        // when one character is too wide. The last piece stays open for the next words.
        while (line.size() > 1 && m_measure->width(c.font, line) > c.width) {
            int fit = int(line.size()) - 1;
            while (fit > 1 && m_measure->width(c.font, line.left(fit)) > c.width)
                --fit;
            lines << line.left(fit);
            line = line.mid(fit);
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Only growing fields that have a column can make a row taller, and only when their text needs
// more than one line. For example, 3 lines at 207 twips need 621, so a control at top 0 and 480
// high makes the row 621 tall.
double BandedReport::rowHeight(int row)
{
    double height = m_design.detail.height;
    const QList<ReportControl> &controls = m_design.detail.controls;
    for (int i = 0; i < controls.size(); ++i) {
        const ReportControl &c = controls.at(i);
        if (!c.grows || m_fieldColumns[size_t(i)] < 0)
            continue;
        const QString text = m_rows->rows().shown(row, m_fieldColumns[size_t(i)]);
        if (text.isEmpty() || m_measure->width(c.font, text) <= c.width)
            continue;
        const double needed = double(wrap(c, text).size()) * m_measure->lineHeight(c.font);
        height = std::max(height, c.top + std::max(c.height, needed));
    }
    return height;
}

// If no page is open, one opens at the first unplaced row. The page index is the count of closed
// pages, so page 0 gets the report header's room. The result is true while more layout can follow
// and false once the report is complete.
bool BandedReport::layOutPage(int rowBudget)
{
    if (m_complete)
        return false;
    const int page = int(m_pages.size());
    if (m_openY < 0) {
        m_open = Page{int(m_heights.size()), int(m_heights.size()), false};
        m_openY = bodyTop(page);
    }
    const double limit = bodyBottom();
    const bool all = allRead();
    const int rows = m_rows->rows().count();
    for (; m_open.endRow < rows && rowBudget > 0; --rowBudget) {
        const double h = rowHeight(m_open.endRow);
        // A row that would cross the limit closes the page. A page with no rows takes the row
        // anyway, so an over-tall row gets a page of its own and layout always moves on.
        if (m_openY + h > limit && m_open.endRow > m_open.firstRow) {
            m_pages.push_back(m_open);
            m_openY = -1;
            return true;
        }
        m_heights.push_back(float(h));
        m_openY += h;
        ++m_open.endRow;
    }
    // The page stays open with m_openY kept, and the next call goes on filling it.
    if (m_open.endRow < rows || !all)
        return true;   // the budget ran out, or the rows read so far
    // After the last row: the report footer, on this page if it fits, else on a page of its own.
    if (m_openY + m_design.reportFooter.height <= limit || m_open.endRow == m_open.firstRow) {
        m_open.footer = true;
        m_complete = true;
    }
    m_pages.push_back(m_open);
    m_openY = -1;
    return !m_complete;
}

// A failed read counts as not read, so no report footer is ever placed after a partial set of
// rows.
bool BandedReport::allRead() { return m_rows->isComplete() && m_rows->error().isEmpty(); }

bool BandedReport::waitingForRows()
{
    return !m_complete && int(m_heights.size()) == m_rows->rows().count() && !allRead();
}

// The target is capped at the rows read so far. For example, with 26 read, 10 placed and rows 50,
// the target is 26.
bool BandedReport::layOutMore(int rows)
{
    if (m_complete || waitingForRows())
        return false;
    const int read = m_rows->rows().count();
    const int target = std::min(read, int(m_heights.size()) + rows);
    // A call may close a page before it uses its budget, so the calls repeat until the target is
    // reached.
    while (!m_complete && int(m_heights.size()) < target)
        layOutPage(target - int(m_heights.size()));
    // With every row placed and read, a call with a zero budget only places the footer. If the
    // footer moves to a page of its own, a later call places it.
    if (!m_complete && int(m_heights.size()) == read && allRead())
        layOutPage(0);   // the footer's place
    return !m_complete;
}

// Layout runs with no budget limit until the page exists or the report is complete. It blocks on
// the rest of the rows only when every row read so far is placed.
bool BandedReport::hasPage(int index)
{
    while (int(m_pages.size()) <= index && !m_complete) {
        if (waitingForRows() && !m_rows->waitForAll())
            return false;   // the rest could not be read
        layOutPage(std::numeric_limits<int>::max());
    }
    return index >= 0 && index < int(m_pages.size());
}

// The index is one no report reaches, so layout runs to the end or stops when the rows fail.
int BandedReport::pageCount()
{
    hasPage(std::numeric_limits<int>::max() - 1);
    return int(m_pages.size());
}

// The call blocks until the totals arrive. A missing total converts to 0.0 before it is formatted.
QString BandedReport::sum(const QString &column)
{
    m_rows->waitForAll();
    return Numbers::format(m_rows->total(column).toDouble());
}

// Centre alignment shifts the text by half the spare width and right alignment by all of it. For
// example, a box 795 wide with text 300 wide starts a centred text at left + 247.5. The spare
// width is negative when the text is wider than its box. Only x gets the left margin, because
// callers pass y already measured from the page top.
void BandedReport::drawText(const ReportControl &c, const QString &text, double top, PrintJob &job)
{
    if (text.isEmpty())
        return;
    const double w = m_measure->width(c.font, text);
    double x = c.left;
    if (c.align == ReportAlign::Centre)
        x += (c.width - w) / 2;
    else if (c.align == ReportAlign::Right)
        x += c.width - w;
    job.setFontName(c.font.family);
    job.setFontSize(c.font.size);
    job.setFontBold(c.font.bold);
    job.setFontItalic(false);
    job.CurrentX = leftMargin + x;
    job.CurrentY = top;
    job.Print(text);
}

// Labels in the page header show run-time captions, while labels in other sections show their
// design text. Fields outside the detail look up their column by name. Sections drawn with row −1
// show their fields empty.
void BandedReport::drawSection(const ReportSection &section, double top, int row, int page, PrintJob &job)
{
    using Kind = ReportControl::Kind;
    const bool header = &section == &m_design.pageHeader;
    for (int i = 0; i < section.controls.size(); ++i) {
        const ReportControl &c = section.controls.at(i);
        switch (c.kind) {
        case Kind::Label: drawText(c, header ? caption(c.name) : c.text, top + c.top, job); break;
        case Kind::PageNumber: drawText(c, QString::number(page + 1), top + c.top, job); break;
        case Kind::Sum: drawText(c, sum(c.text), top + c.top, job); break;
        case Kind::Field: {
            const ReportRows &rows = m_rows->rows();
            const int column = &section == &m_design.detail ? m_fieldColumns[size_t(i)] : rows.column(c.text);
            const QString text = row >= 0 && column >= 0 ? rows.shown(row, column) : QString();
            if (c.grows) {
                const QStringList lines = wrap(c, text);
                const double step = m_measure->lineHeight(c.font);
                for (int l = 0; l < lines.size(); ++l)
                    drawText(c, lines.at(l), top + c.top + l * step, job);
            } else {
                QString shown = text;   // a box that does not grow shows what fits
                while (shown.size() > 1 && m_measure->width(c.font, shown) > c.width)
                    shown.chop(1);
                drawText(c, shown, top + c.top, job);
            }
            break;
        }
        }
    }
    for (const ReportRule &r : section.rules)
        job.Line(leftMargin + r.x1, top + r.y1, leftMargin + r.x2, top + r.y2);
}

// The page is laid out first if needed. Rows advance by the heights stored during layout, so the
// drawing matches the page breaks. The page footer sits at bottomLimit minus its height, the same
// line that bodyBottom gives.
void BandedReport::drawPage(int index, PrintJob &job)
{
    if (!hasPage(index))
        return;
    const Page page = m_pages[size_t(index)];
    double y = topMargin;
    if (index == 0) {
        drawSection(m_design.reportHeader, y, -1, index, job);
        y += m_design.reportHeader.height;
    }
    drawSection(m_design.pageHeader, y, -1, index, job);
    y += m_design.pageHeader.height;
    for (int r = page.firstRow; r < page.endRow; ++r) {
        drawSection(m_design.detail, y, r, index, job);
        y += double(m_heights[size_t(r)]);
    }
    if (page.footer)
        drawSection(m_design.reportFooter, y, -1, index, job);
    drawSection(m_design.pageFooter, bottomLimit - m_design.pageFooter.height, -1, index, job);
}

// Every page is laid out before printing. If the rest of the rows failed, nothing is drawn and the
// result is false.
bool BandedReport::print(PrintJob &job)
{
    const int pages = pageCount();
    if (!m_rows->waitForAll())
        return false;
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            job.NewPage();
        drawPage(i, job);
    }
    return job.EndDoc();
}
