#pragma once

#include "platform/RawValue.h"
#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

// A spreadsheet workbook as the station uses it: open an existing file, work on its first sheet
// (rows and columns from 1), save. The content is .xlsx whatever the file is called; cell values
// are kept, formatting is not. A QDate value is a date cell shown dd/mm/yyyy, and a cell shown
// as a date is read back as a QDate. No file ends the station: whatever cannot be read is a
// failure with its message.
class Workbook
{
public:
    // Reads every sheet of an existing workbook.
    Result<void> open(const QString &path);
    QString path() const { return m_path; }

    QVariant cell(int row, int column) const;   // on the first sheet; null when empty
    void setCell(int row, int column, const QVariant &value);   // a null value empties the cell
    // Rows of values from a top-left cell, one list a row.
    void writeRows(int topRow, int leftColumn, const QList<QVariantList> &rows);
    int lastUsedRow() const;   // 0 for an empty sheet

    // Written to a new file beside the target first, so that a failed save leaves the old file whole.
    Result<void> save();
    Result<void> saveAs(const QString &path);

    static bool isNumber(const QVariant &value);   // written as a number, whatever its C++ type

    // Rows of values written into the first sheet of an existing file from a top-left cell, without
    // reading the whole workbook: in those rows the cells of the columns written are replaced (a
    // null value empties its cell); every other cell, row and sheet, and the rest of the file, stay as they were. For large
    // sheets, where open() and save() take seconds. The file is replaced atomically.
    static Result<void> replaceRows(const QString &path, int topRow, int leftColumn, const QList<QVariantList> &rows);
    // The same with rows that gather() makes while the file is read; nothing is written when it fails.
    using RowGatherer = std::function<Result<QList<QVariantList>>()>;
    static Result<void> replaceRows(const QString &path, int topRow, int leftColumn, const RowGatherer &gather);
    // The same with rows made one at a time, `columns` wide, so that they are never all in memory;
    // the sheet is packed into the new file as it is written.
    static Result<void> replaceRows(const QString &path, int topRow, int leftColumn, int columns, const RowMaker &make);
    // The same with rows of raw values, as a large read hands them on: the fast way for many rows.
    static Result<void> replaceRows(const QString &path, int topRow, int leftColumn, int columns,
                                    const RawRowMaker &make);

private:
    struct Sheet
    {
        QString name;
        QMap<QPair<int, int>, QVariant> cells;
    };
    QList<Sheet> m_sheets;
    QString m_path;
};
