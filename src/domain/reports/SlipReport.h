#pragma once

#include "domain/reports/PreviewRows.h"
#include "domain/reports/ReportDesign.h"
#include "domain/reports/ReportExport.h"
#include "domain/reports/ReportFilter.h"
#include "domain/reports/ReportRows.h"

#include "db/Sql.h"

#include <QList>
#include <QString>

// One total below a report's grid: an aggregate over the report's selection, read under a name.
struct ReportTotal
{
    QString expression;   // "sum(charge)"
    QString name;   // "charge"
};

// What one slip report reads for its grid, its totals, its preview and its workbook; the screen
// gives the selection. Every statement is on table `weight`, ordered by slip number.
struct SlipReport
{
    QString gridColumns;
    QList<ReportTotal> totals;   // in the order the screen fills them; none: no totals
    QString previewColumns;
    const ReportDesign *design = nullptr;   // none: no preview
    ExportMember workbook;
    QStringList gridDates = ReportRows::standardDateColumns();   // the grid's columns, by title, that hold dates
    // Grid titles from the field captions: for each grid column the `fld` row (from 1) whose caption
    // titles it, or 0 where the column keeps its own name. Empty: the statement's names throughout.
    QList<int> captionedTitles = {};

    Result<ReportRows> grid(const ReportFilter &filter) const;
    // The rows of the preview in slip order and the totals of its design, read as PreviewRows reads.
    Result<std::unique_ptr<PreviewRows>> preview(const ReportFilter &filter) const;
    // One row: the totals in their order.
    SqlResult readTotals(const ReportFilter &filter) const;
};

namespace SlipReports {
const SlipReport &partywise();
const SlipReport &datewise();
const SlipReport &slipwise();
const SlipReport &vehicleSearch();
const SlipReport &supplier();
const SlipReport &royalty();
const SlipReport &royaltyPrinted();   // the royalty report with the grid of its Print button
const SlipReport &material();
const SlipReport &transporter();

// The fourteen grid columns that the supplier, royalty, material and transporter reports title with
// the field captions, and those titles.
QString captionedGridColumns();
QList<int> captionedGridTitles();
// A report of the slips of one supplier, material or transporter: the captioned grid, the five
// totals, the preview of its design and a workbook in kilograms with the net total.
SlipReport filteredReport(const ReportDesign &design, const QString &workbookName);
// The condition of the royalty report: `lno` holds something other than blanks (not Null, not empty).
QString carriesRoyaltyNumber();
// The totals of charge, gross, tare and net and the count of slips, in the order the screens fill them.
QList<ReportTotal> weightTotals();
}

// The page header's company and address for the previews, with their fallbacks for Null.
struct ReportHeading
{
    QString company;
    QString address;

    static Result<ReportHeading> read();
};
