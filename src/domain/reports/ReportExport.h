#pragma once

#include "domain/reports/ReportFilter.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QVariantList>

// What one report screen's spreadsheet export differs in: one line of the table of members.
struct ExportMember
{
    QString name;   // begins the name of the workbook file
    int columns = 29;   // the first so many slip columns, from A
    bool fieldCaptions = true;   // the user fields' captions in X1 to AC1
    bool tonnes = false;   // material net sums in tonnes; else kilograms (under "TONS" all the same)
    bool grandTotal = true;   // the net total of every slip below the materials
};

// The spreadsheet export of the reports: a copy of the template at.xls of the program's folder
// gets the selected slips from A2, the user fields' captions in row 1 and, below the slips, the
// material summary (and the grand total where the member has one). The copy is a new file in the
// `reports` folder, handed to the desktop's default application; the template is never changed.
class ReportExport
{
public:
    // The xlsx sheet's last row.
    static constexpr int maxRows = 1048576;

    // The cells the export writes but the slips': the captions from X1, and the summary that
    // follows the slips (from A2) from column A.
    struct Sheet
    {
        QVariantList captions;
        QList<QVariantList> summary;
        int slips = 0;
        int materials = 0;
    };
    // Reads what the selection adds up to. Fails when a statement fails or the selection needs more
    // rows than lastRow.
    static Result<Sheet> read(const ExportMember &member, const ReportFilter &filter, int lastRow = maxRows);
    // A new workbook in the reports folder; its path. The slips are read as they are written, so
    // that they are never all in memory. Nothing is left of a failed write.
    static Result<QString> write(const ExportMember &member, const ReportFilter &filter, const Sheet &sheet);

    // Read, write and open; a failure is told in a box. The path of the workbook, or empty.
    static QString run(const ExportMember &member, const ReportFilter &filter);

    static QString templateFile();   // at.xls in the program's folder
    static QString folder();   // reports in the program's folder
};
