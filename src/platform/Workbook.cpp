/*
 * Holds a workbook's sheets as maps from (row, column) to values. open() streams each sheet part
 * of the zip package through readSheetCells, after reading the shared strings and the date styles.
 * saveAs() writes every sheet with libxlsxwriter into a temporary file beside the target, which
 * then replaces the target. Reads and writes by cell address touch only the first sheet, and rows
 * and columns count from 1.
 */
#include "platform/Workbook.h"

#include "platform/SharedStrings.h"
#include "platform/SheetCells.h"
#include "platform/TemporaryFiles.h"
#include "platform/WorkbookParts.h"
#include "platform/WorkbookStyles.h"
#include "platform/XmlScan.h"
#include "platform/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>
#include <new>

Result<void> Workbook::open(const QString &path)
{
    // Cleared first so a failed read never keeps sheets of an earlier file; fail() clears again
    // for sheets added before the failure.
    m_sheets.clear();
    m_path = path;
    const QString shown = QDir::toNativeSeparators(path);
    const auto fail = [&](const QString &why) -> Result<void> {
        m_sheets.clear();
        return Failure{QStringLiteral("Cannot read %1: %2").arg(shown, why)};
    };
    try {
        ZipPackage zip;
        // The zip's own error is returned as it stands, without the path prefix that fail() adds.
        if (!zip.read(path))
            return Failure{zip.error()};
        const Result<WorkbookParts> found = WorkbookParts::find(zip);
        if (!found.ok())
            return fail(found.error());
        const WorkbookParts &parts = *found;
        QString why;
        // Every cell read stands in memory: a file may not ask for more than a large station's sheet.
        constexpr qsizetype maxCells = 5'000'000;
        qsizetype cells = 0;
        SharedStrings strings;
        // A workbook that lists no shared strings, or whose shared strings part is absent, gives
        // readSheetCells a null table.
        const bool hasStrings = !parts.sharedStrings.isEmpty() && zip.contains(parts.sharedStrings);
        if (hasStrings) {
            QByteArray xml;
            if (!zip.extract(parts.sharedStrings, &xml))
                return fail(zip.reason());
            if (!strings.load(xml))
                return fail(QStringLiteral("its shared strings are damaged"));
        }
        // Without a readable style sheet no cell shows a date.
        std::vector<bool> dateFormats;
        if (!parts.styles.isEmpty() && zip.contains(parts.styles)) {
            QByteArray xml;
            if (!zip.extract(parts.styles, &xml))
                return fail(zip.reason());
            dateFormats = WorkbookStyles::dateFormats(xml);
        }
        for (int i = 0; i < parts.sheets.size(); ++i) {
            const std::unique_ptr<ZipPackage::Reader> part = zip.open(parts.sheets.at(i));
            if (!part)
                return fail(zip.reason());
            SheetStream stream([&part](char *to, qsizetype room) { return part->read(to, room); });
            Sheet sheet;
            sheet.name = parts.sheetNames.at(i);
            // Each cell is counted even past the limit, so the overflow is caught after the sheet;
            // the count runs across all sheets, and only the first maxCells cells are stored.
            const auto keep = [&](int row, int column, const QVariant &value) {
                if (++cells <= maxCells)
                    sheet.cells.insert({row, column}, value);
            };
            if (!readSheetCells(stream, hasStrings ? &strings : nullptr, dateFormats, keep, &why))
                return fail(why);
            if (cells > maxCells)
                return fail(QStringLiteral("it is too large"));
            m_sheets << sheet;
        }
    } catch (const std::bad_alloc &) {
        return fail(QStringLiteral("it is too large"));
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    // A file with no sheets opens as one empty Sheet1, the same sheet saveAs writes for an empty
    // workbook.
    if (m_sheets.isEmpty())
        m_sheets << Sheet{QStringLiteral("Sheet1"), {}};
    return {};
}

QVariant Workbook::cell(int row, int column) const
{
    return m_sheets.isEmpty() ? QVariant() : m_sheets.first().cells.value({row, column});
}

void Workbook::setCell(int row, int column, const QVariant &value)
{
    if (m_sheets.isEmpty())
        m_sheets << Sheet{QStringLiteral("Sheet1"), {}};
    // Null values and empty strings erase the cell, so the map holds only cells with content.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        m_sheets.first().cells.remove({row, column});
    else
        m_sheets.first().cells.insert({row, column}, value);
}

void Workbook::writeRows(int topRow, int leftColumn, const QList<QVariantList> &rows)
{
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            setCell(topRow + r, leftColumn + c, rows.at(r).at(c));
}

int Workbook::lastUsedRow() const
{
    if (m_sheets.isEmpty() || m_sheets.first().cells.isEmpty())
        return 0;
    int last = 0;
    // Scans every key for the largest row; 0 when the first sheet has no cells.
    for (auto it = m_sheets.first().cells.keyBegin(); it != m_sheets.first().cells.keyEnd(); ++it)
        last = qMax(last, it->first);
    return last;
}

Result<void> Workbook::save() { return saveAs(m_path); }

Result<void> Workbook::saveAs(const QString &path)
{
    const QFileInfo target(path);
    // A target that exists but cannot be written is refused before any temporary file is made.
    if (target.exists() && !target.isWritable())
        return Failure{QStringLiteral("%1 is read-only").arg(QDir::toNativeSeparators(path))};
    QTemporaryFile temp(TemporaryFiles::besideTemplate(path));
    if (!temp.open())
        return Failure{QStringLiteral("Cannot write in %1").arg(QDir::toNativeSeparators(target.absolutePath()))};
    // Closed at once: only its unique name is wanted, and libxlsxwriter writes the file at that
    // name itself.
    temp.close();
    const QByteArray tempName = QFile::encodeName(temp.fileName());
    lxw_workbook *book = workbook_new(tempName.constData());
    if (!book)
        return Failure{QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path))};
    lxw_format *dateFormat = workbook_add_format(book);
    // Dates are written as serial numbers under this day/month/year format, so that spreadsheet
    // programs show them as dates.
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    const QList<Sheet> sheets = m_sheets.isEmpty() ? QList<Sheet>{Sheet{QStringLiteral("Sheet1"), {}}} : m_sheets;
    for (const Sheet &sheet : sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
        // A name the library refuses falls back to its default sheet name.
        if (!ws)
            ws = workbook_add_worksheet(book, nullptr);
        for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
            // Keys count from 1 and the library from 0: cell (1, 1) goes to row 0, column 0.
            const lxw_row_t r = lxw_row_t(it.key().first - 1);
            const lxw_col_t c = lxw_col_t(it.key().second - 1);
            const QVariant &v = it.value();
            // Numbers, booleans and valid dates keep their types; anything else, an invalid date
            // included, is written as text passed through xmlChars.
            if (isNumber(v))
                worksheet_write_number(ws, r, c, v.toDouble(), nullptr);
            else if (v.typeId() == QMetaType::Bool)
                worksheet_write_boolean(ws, r, c, v.toBool(), nullptr);
            else if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
                worksheet_write_number(ws, r, c, double(SheetDate::serial(v.toDate())), dateFormat);
            else
                worksheet_write_string(ws, r, c, XmlScan::xmlChars(v.toString()).toUtf8().constData(), nullptr);
        }
    }
    // The library writes the whole file at close, so write errors show up here.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        return Failure{QStringLiteral("Cannot write %1: %2")
                           .arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(result)))};
    }
    // The new file takes the old one's place in one step: there is no moment without it.
    temp.setAutoRemove(false);
    if (const Result<void> replaced = replaceFileWith(temp.fileName(), path); !replaced.ok())
        return Failure{QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), replaced.error())};
    // The path is remembered only after the replace succeeds, so after a failure save() still
    // writes to the earlier path.
    m_path = path;
    return {};
}

// Only the integer and floating types count, so a string of digits stays text.
bool Workbook::isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}
