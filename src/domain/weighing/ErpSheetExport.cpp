/*
 * Fills the ERP workbook with slips after a save. `run` first checks its gate. It then builds a
 * row maker that streams a SELECT of the 29 slip columns, reformats each row's date cells and
 * hands the row to `Workbook::replaceRows`, starting at row 2, column 1. A failure comes back
 * prefixed with the workbook's name, and a message box shows it only when the options ask for one.
 */
#include "domain/weighing/ErpSheetExport.h"

#include "domain/weighing/SlipDateCells.h"

#include "db/Settings.h"
#include "db/Sql.h"
#include "db/StationFiles.h"
#include "platform/Dialogs.h"
#include "platform/Workbook.h"

namespace {
// Built once; the column order is the sheet's order and must stay in line with dateColumns.
const QString slipColumnList = ErpSheetExport::slipColumns().join(QStringLiteral(", "));

AfterSaveResult failed(const QString &why, bool show)
{
    const QString text = QStringLiteral("sap.xls was not updated: %1").arg(why);
    if (show)
        boxes().message(text, Dialogs::Icon::Critical);
    return AfterSaveResult::failure(text);
}
}

const QStringList &ErpSheetExport::slipColumns()
{
    // clang-format off
    static const QStringList columns{
        QStringLiteral("ID"),         QStringLiteral("slpdt"),       QStringLiteral("veh_no"),
        QStringLiteral("gwt AS \"Gross wt\""), QStringLiteral("gwtdate"), QStringLiteral("gwttime"),
        QStringLiteral("twt AS \"Tare wt\""),  QStringLiteral("twtdate"), QStringLiteral("twttime"),
        QStringLiteral("nwt AS \"Net wt\""),   QStringLiteral("product"), QStringLiteral("cust_name"),
        QStringLiteral("lname"),      QStringLiteral("lno"),         QStringLiteral("charge"),
        QStringLiteral("inout"),      QStringLiteral("challan"),     QStringLiteral("transporter"),
        QStringLiteral("source"),     QStringLiteral("desti"),       QStringLiteral("bags"),
        QStringLiteral("ratept"),     QStringLiteral("totamt"),      QStringLiteral("adfield1"),
        QStringLiteral("adfield2"),   QStringLiteral("adfield3"),    QStringLiteral("adfield4"),
        QStringLiteral("adfield5"),   QStringLiteral("adfield6")};
    // clang-format on
    return columns;
}

QString ErpSheetExport::workbookFile() { return StationFiles::erpWorkbook(); }

AfterSaveResult ErpSheetExport::run(const QString &weighbridge, bool modeWasSet, const Options &options,
                                    const Settings::Values &other)
{
    // With no new or edited slip on screen, nothing is written; with followSwitch off, the
    // `usesap` setting is ignored.
    if (!modeWasSet || (options.followSwitch && !other.on(Settings::Other::usesap)))
        return AfterSaveResult::skipped();

    // The slips are read as the rows are written, while the old sheet is read on another thread; a
    // failing read leaves the workbook as it was.
    const RawRowMaker slips = [&](const RawTake &take) -> Result<void> {
        // The ERP gets the dates as the station shows them.
        SlipDateCells shown(SlipDateCells::As::Shown);
        // Columns 1, 4 and 7 of each row are turned into the shown date format before the row is
        // taken.
        const std::function<void(RawRow)> eachRow = [&](RawRow values) { take(shown(values, dateColumns)); };
        // Across all weighbridges rows go by ID and then weighbridge; for one weighbridge the
        // trimmed name filters them, in ID order.
        const SqlResult r = options.allWeighbridges
            ? Sql::run(QStringLiteral("SELECT %1 FROM weight ORDER BY ID, wb").arg(slipColumnList), {}, eachRow)
            : Sql::run(QStringLiteral("SELECT %1 FROM weight WHERE wb = ? ORDER BY ID").arg(slipColumnList),
                       {weighbridge.trimmed()}, eachRow);
        if (!r.ok)
            return Failure{r.error};
        return {};
    };
    // Rows start at 2 so row 1 is kept, and the column count comes from the same list the SELECT
    // uses.
    const Result<void> written = Workbook::replaceRows(workbookFile(), 2, 1, int(slipColumns().size()), slips);
    return written.ok() ? AfterSaveResult::done() : failed(written.error(), options.showFailure);
}
