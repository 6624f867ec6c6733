/*
 * Implements how a SlipReport reads its grid, totals and preview, and defines the partywise and
 * datewise reports, the shared captioned grid, the filtered-report template and the page heading.
 * Every read builds its statement from the screen's ReportFilter and binds that filter's values.
 * grid and the preview's full read are ordered by ID. readTotals reads one aggregate row. preview
 * assembles a PreviewRows::Reads from the design: a first page limited to the rows that fit it,
 * the full selection, and the sums of the design's summed columns.
 */
#include "domain/reports/SlipReport.h"

#include "db/Settings.h"
#include "domain/reports/BandedReport.h"

#include <QStringList>

namespace {
const QString byId = QStringLiteral("order by ID");

// The columns every preview design shows, found by name.
const QString previewColumns = QStringLiteral("ID, veh_no, cust_name, gwt, twt, nwt, lname, product, charge");

// The datewise report's totals: the charge sum and the slip count.
const QList<ReportTotal> chargeAndCount{{QStringLiteral("sum(charge)"), QStringLiteral("charge")},
                                        {QStringLiteral("count(*)"), QStringLiteral("ctnt")}};
}

Result<ReportRows> SlipReport::grid(const ReportFilter &filter) const
{
    // gridDates names, by title, the columns that ReportRows shows as short dates.
    return ReportRows::read(filter.select(gridColumns, byId), filter.values(), gridDates);
}

// Builds one select of aliased aggregates. With weightTotals it reads "sum(charge) as charge,
// sum(gwt) as gwt, sum(twt) as twt, sum(nwt) as nwt, count(*) as ctnt" as a single row with no
// order. An empty totals list leaves the select list empty.
SqlResult SlipReport::readTotals(const ReportFilter &filter) const
{
    QStringList columns;
    for (const ReportTotal &t : totals)
        columns << t.expression + QStringLiteral(" as ") + t.name;
    return Sql::run(filter.select(columns.join(QStringLiteral(", "))), filter.values());
}

// Requires design to be set; the reports whose design is null have no preview to call this for.
Result<std::unique_ptr<PreviewRows>> SlipReport::preview(const ReportFilter &filter) const
{
    PreviewRows::Reads reads;
    // The first page's query is limited to the rows the design fits on its first page and binds
    // its own values. The full query and its ID order come next.
    reads.firstCount = BandedReport::firstPageRows(*design);
    reads.first = filter.selectFirst(previewColumns, reads.firstCount);
    reads.firstValues = filter.firstValues();
    reads.all = filter.select(previewColumns);
    reads.order = QStringLiteral("ID");
    reads.values = filter.values();
    QStringList sums;
    // One aliased sum per summed column of the design; for example, nwt becomes "sum(nwt) as nwt".
    for (const QString &column : BandedReport::summed(*design))
        sums << QStringLiteral("sum(%1) as %1").arg(column);
    // A design with nothing summed leaves reads.totals unset, so no totals statement is run.
    if (!sums.isEmpty())
        reads.totals = filter.select(sums.join(QStringLiteral(", ")));
    return PreviewRows::read(reads);
}

namespace SlipReports {

const SlipReport &partywise()
{
    static const SlipReport report{
        QStringLiteral("ID as \"Slip\", veh_no, cust_name as \"Party\", gwt as \"Gross\", gwtdate, gwttime, "
                       "twt as \"Tare\", twtdate, twttime, nwt as \"Net\", product, charge"),
        weightTotals(), previewColumns, &ReportDesigns::partywise(),
        ExportMember{QStringLiteral("Partywise"), 29, true, true, false}};
    return report;
}

QList<ReportTotal> weightTotals()
{
    return {{QStringLiteral("sum(charge)"), QStringLiteral("charge")},
            {QStringLiteral("sum(gwt)"), QStringLiteral("gwt")},
            {QStringLiteral("sum(twt)"), QStringLiteral("twt")},
            {QStringLiteral("sum(nwt)"), QStringLiteral("nwt")},
            {QStringLiteral("count(*)"), QStringLiteral("ctnt")}};
}

QString captionedGridColumns()
{
    return QStringLiteral("ID, cust_name, lname, lno, veh_no, gwt, gwtdate, gwttime, twt, twtdate, twttime, nwt, "
                          "product, charge");
}

// Paired position by position with captionedGridColumns, 14 entries each. ID is titled by fld row
// 1, cust_name by row 2, lname by row 3 and lno by row 7. The dates and times (0) keep their own
// names, and charge is titled by row 11.
QList<int> captionedGridTitles() { return {1, 2, 3, 7, 5, 8, 0, 0, 9, 0, 0, 10, 4, 11}; }

// Used by the supplier, material and transporter reports. Only the design and the workbook name
// differ between them.
SlipReport filteredReport(const ReportDesign &design, const QString &workbookName)
{
    return SlipReport{captionedGridColumns(),
                      weightTotals(),
                      QStringLiteral("ID, lno, lname, veh_no, cust_name, gwt, twt, nwt, product, charge"),
                      &design,
                      ExportMember{workbookName, 29, true, false, true},
                      ReportRows::standardDateColumns(),
                      captionedGridTitles()};
}

const SlipReport &datewise()
{
    static const SlipReport report{
        QStringLiteral("ID as \"Slip No\", veh_no as \"Vehicle No\", cust_name as \"Party\", gwt as \"Gross wt\", "
                       "gwtdate, gwttime, twt as \"Tare wt\", twtdate, twttime, nwt as \"Net\", product, charge"),
        chargeAndCount, previewColumns, &ReportDesigns::datewise(),
        ExportMember{QStringLiteral("Datewise"), 29, true, false, true}};
    return report;
}
}

// Reads the first Other settings row. A failed read is returned as a failure, and a Null company
// or address falls back to the fixed texts below.
Result<ReportHeading> ReportHeading::read()
{
    const Settings::Values other = Settings::first<Settings::Other>();
    if (other.failed())
        return Failure{other.error()};
    return ReportHeading{other.text(Settings::Other::company, QStringLiteral("Weighbridge Demo")),
                         other.text(Settings::Other::addr, QStringLiteral("Address Not Available"))};
}
