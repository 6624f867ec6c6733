#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// A spreadsheet workbook as the station uses it: open an existing file, work on its first sheet
// (rows and columns from 1), save. The content is .xlsx whatever the file is called; cell values
// are kept, formatting is not.
class Workbook
{
public:
    // Reads every sheet of an existing workbook. False, with error(), when it cannot be read.
    bool open(const QString &path);
    QString error() const { return m_error; }
    QString path() const { return m_path; }

    QVariant cell(int row, int column) const;   // on the first sheet; null when empty
    void setCell(int row, int column, const QVariant &value);   // a null value empties the cell
    // Rows of values from a top-left cell, one list a row.
    void writeRows(int topRow, int leftColumn, const QList<QVariantList> &rows);
    int lastUsedRow() const;   // 0 for an empty sheet

    // Written to a new file beside the target first, so that a failed save leaves the old file whole.
    bool save();
    bool saveAs(const QString &path);

    static QString columnName(int column);   // 1 -> "A", 29 -> "AC"

private:
    struct Sheet
    {
        QString name;
        QMap<QPair<int, int>, QVariant> cells;
    };
    QList<Sheet> m_sheets;
    QString m_path;
    QString m_error;
};
