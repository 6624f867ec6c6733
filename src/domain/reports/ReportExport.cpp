/*
 * Exports a report selection to a spreadsheet in two steps. First, read counts the selection
 * through a per-product summary and refuses it if it would overflow the sheet; it also gathers the
 * field captions and the summary rows. Then write copies the template's bytes into a temporary
 * file in the reports folder, puts the captions in row 1 from column X, streams the slips from row
 * 2 with the summary straight after them, and renames the file to a timestamped name. run chains
 * the two and opens the result, reporting any failure in a box.
 */
#include "domain/reports/ReportExport.h"

#include "db/Settings.h"
#include "db/Sql.h"
#include "db/StationFiles.h"
#include "domain/weighing/ErpSheetExport.h"
#include "domain/weighing/SlipDateCells.h"
#include "platform/Clock.h"
#include "platform/DesktopFiles.h"
#include "platform/Dialogs.h"
#include "platform/TemporaryFiles.h"
#include "platform/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {
// Columns count from 1, so 24 is X, where the six field captions start (X to AC).
constexpr int captionColumn = 24;   // X
constexpr int summaryColumn = 8;   // H: material, count, net

// Puts summaryColumn - 1 empty cells before the values so they start in H: {"MATERIAL", "TOTAL",
// "TONS"} becomes seven empty cells then three, ten in all, filling H to J.
QVariantList summaryCells(const QVariantList &values)
{
    QVariantList row;
    row.reserve(summaryColumn - 1 + values.size());
    for (int c = 1; c < summaryColumn; ++c)
        row << QVariant();
    return row + values;
}

// The name is the member's name, a dash and the time to the second, in the folder. While that file
// exists, -2, -3 and so on are added to the stem, so two exports in the same second get distinct
// files.
QString newFileName(const QString &folder, const QString &name)
{
    const QString stem = name + QLatin1Char('-')
        + Clock::instance().now().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString file = QDir(folder).filePath(stem + QStringLiteral(".xlsx"));
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = QDir(folder).filePath(stem + QStringLiteral("-%1.xlsx").arg(n));
    return file;
}
}

QString ReportExport::templateFile() { return StationFiles::reportTemplate(); }

QString ReportExport::folder() { return StationFiles::reportsFolder(); }

Result<ReportExport::Sheet> ReportExport::read(const ExportMember &member, const ReportFilter &filter, int lastRow)
{
    Sheet sheet;
    // The summary first: it counts the slips, so a selection too large is refused before it is read.
    const QString net = member.tonnes ? QStringLiteral("sum(nwt)/1000.0") : QStringLiteral("sum(nwt)");
    // Gives one row per product, in product order: product, slip count, net sum. The net is
    // divided by 1000 when the member reports tonnes.
    SqlResult summary = Sql::run(filter.select(QStringLiteral("product, count(*) as wt, ") + net,
                                               QStringLiteral("group by product order by product")),
                                 filter.values());
    if (!summary.ok)
        return Failure{summary.error};
    for (const QVariantList &row : summary.rows)
        sheet.slips += row.at(1).toInt();
    sheet.materials = summary.count();
    // Counts the rows the sheet needs: the caption row, one per slip, the label row, one per
    // material, and the grand total. For 100 slips of 3 materials with a grand total that is 1 +
    // 100 + 1 + 3 + 1 = 106. The sum is done in 64 bits and compared with lastRow.
    const qint64 rows = 1 + qint64(sheet.slips) + 1 + sheet.materials + (member.grandTotal ? 1 : 0);
    if (rows > lastRow)
        return Failure{QStringLiteral("The %1 slips selected need %2 rows, and a sheet holds %3. Choose fewer slips.")
                           .arg(sheet.slips)
                           .arg(rows)
                           .arg(lastRow)};

    // Makes six caption cells, one per field id 12 to 17, each starting as 1. A setting row whose
    // id is in that range and whose fieldname is set replaces the cell at id - 12. Other rows are
    // ignored.
    if (member.fieldCaptions) {
        const Settings::AllValues fld = Settings::every<Settings::Field>();
        if (!fld.ok())
            return Failure{fld.error};
        for (int id = 12; id <= 17; ++id)
            sheet.captions << QVariant(1);
        for (const Settings::Values &row : fld.rows) {
            const int id = row.id().toInt();
            if (id >= 12 && id <= 17 && !row.isNull(Settings::Field::fieldname))
                sheet.captions[id - 12] = row.value(Settings::Field::fieldname);
        }
    }

    // The blocks stand by the counts of rows written: the labels right below the slips.
    sheet.summary << summaryCells({QStringLiteral("MATERIAL"), QStringLiteral("TOTAL"), QStringLiteral("TONS")});
    for (const QVariantList &row : summary.rows)
        sheet.summary << summaryCells(row);
    if (member.grandTotal) {
        const SqlResult total = Sql::run(filter.select(QStringLiteral("sum(nwt) as nwt")), filter.values());
        if (!total.ok)
            return Failure{total.error};
        sheet.summary << summaryCells({QVariant(), QVariant(), total.scalar()});
    }
    return sheet;
}

Result<QString> ReportExport::write(const ExportMember &member, const ReportFilter &filter, const Sheet &sheet)
{
    QFile source(templateFile());
    if (!source.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("The template %1 cannot be read: %2")
                           .arg(QDir::toNativeSeparators(templateFile()), source.errorString())};
    // The template is read whole and its bytes are written to a new temporary file, so the
    // template itself is only ever opened for reading.
    const QByteArray content = source.readAll();
    source.close();
    if (!QDir().mkpath(folder()))
        return Failure{QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder()))};
    // Filled under a name of its own and given its real name only when whole.
    QTemporaryFile copy(TemporaryFiles::besideTemplate(QDir(folder()).filePath(QStringLiteral("report"))));
    if (!copy.open() || copy.write(content) != content.size() || !copy.flush())
        return Failure{QStringLiteral("The workbook cannot be written in %1: %2")
                           .arg(QDir::toNativeSeparators(folder()), copy.errorString())};
    // Closed before the Workbook calls, which work on the file by its name.
    copy.close();
    if (!sheet.captions.isEmpty()) {
        // Writes one row of captions: row 1, from column X. Skipped when the member has no field
        // captions.
        const Result<void> captioned = Workbook::replaceRows(copy.fileName(), 1, captionColumn, {sheet.captions});
        if (!captioned.ok())
            return captioned.failure();
    }
    // The slips straight from the database, their dates as dates; then the summary below them.
    const RawRowMaker rows = [&](const RawTake &take) -> Result<void> {
        SlipDateCells dates(SlipDateCells::As::Date);
        // Takes the first member.columns of the ERP slip columns, in their order, as the select
        // list.
        const QString columns = ErpSheetExport::slipColumns().mid(0, member.columns).join(QStringLiteral(", "));
        // Each slip row is passed on as it is read, with its date columns turned into date cells,
        // so the slips are never all held at once.
        const SqlResult detail = Sql::run(filter.select(columns, QStringLiteral("order by ID")), filter.values(),
                                          [&](RawRow row) { take(dates(row, ErpSheetExport::dateColumns)); });
        if (!detail.ok)
            return Failure{detail.error};
        RawRowOf raw;
        // The summary rows follow the last slip with no gap.
        for (const QVariantList &row : sheet.summary)
            take(raw(row));
        return {};
    };
    // The width written is the widest summary row, or member.columns when there are slips and that
    // is wider. With 29 columns and ten-cell summary rows it is 29; with no slips it is 10.
    int width = 0;
    for (const QVariantList &row : sheet.summary)
        width = qMax(width, int(row.size()));
    if (sheet.slips > 0)
        width = qMax(width, member.columns);
    if (const Result<void> filled = Workbook::replaceRows(copy.fileName(), 2, 1, width, rows); !filled.ok())
        return filled.failure();
    QString target = newFileName(folder(), member.name);
    // Up to here, every return leaves the copy to QTemporaryFile, which removes it when destroyed.
    // From here the copy is kept: a successful rename gives it its final name, and after a failed
    // rename it is removed by hand.
    copy.setAutoRemove(false);
    if (!QFile::rename(copy.fileName(), target)) {
        QFile::remove(copy.fileName());
        return Failure{QStringLiteral("The workbook cannot be named %1.").arg(QDir::toNativeSeparators(target))};
    }
    return target;
}

QString ReportExport::run(const ExportMember &member, const ReportFilter &filter)
{
    // read uses the default lastRow, maxRows. A failure of read becomes the failure of written, so
    // one box reports either step.
    const Result<Sheet> sheet = read(member, filter);
    const Result<QString> written = sheet.ok() ? write(member, filter, sheet.value())
                                               : Result<QString>(sheet.failure());
    if (!written.ok()) {
        boxes().message(QStringLiteral("The report workbook was not made. %1").arg(written.error()),
                        Dialogs::Icon::Critical);
        return {};
    }
    const QString &file = written.value();
    // The workbook stays made even when no program opens it; its path is returned after a warning.
    if (!DesktopFiles::instance().open(file))
        boxes().message(QStringLiteral("The report workbook %1 was made, but no program opened it.")
                            .arg(QDir::toNativeSeparators(file)),
                        Dialogs::Icon::Exclamation);
    return file;
}
