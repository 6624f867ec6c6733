#pragma once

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
    QString name;         // "charge"
};

// What one slip report reads for its grid, its totals, its preview and its workbook; the screen
// gives the selection. Every statement is on table `weight`, ordered by slip number.
struct SlipReport
{
    QString gridColumns;
    QList<ReportTotal> totals;   // in the order the screen fills them
    QString previewColumns;
    const ReportDesign *design = nullptr;
    ExportMember workbook;
    QStringList gridDates = ReportRows::standardDateColumns();   // the grid's columns, by title, that hold dates

    // Nothing, with error, when the statement fails.
    std::optional<ReportRows> grid(const ReportFilter &filter, QString *error) const;
    std::optional<ReportRows> previewRows(const ReportFilter &filter, QString *error) const;
    // One row: the totals in their order.
    SqlResult readTotals(const ReportFilter &filter) const;
};

namespace SlipReports {
const SlipReport &partywise();
const SlipReport &datewise();
}

// The page header's company and address for the previews, with their fallbacks for Null.
struct ReportHeading
{
    bool ok = false;
    QString error;
    QString company;
    QString address;

    static ReportHeading read();
};
