#pragma once

#include "platform/XmlScan.h"
#include "platform/ZipPackage.h"

#include <QByteArray>
#include <QVariantList>

#include <functional>
#include <string>
#include <vector>

class SharedStrings;

// The next row to write in *row; false at the end, or on a failure with *error set.
using RowSource = std::function<bool(QVariantList *row, QString *error)>;

// Where the rows of a worksheet's XML stand, found in one pass that checks every tag and cell
// reference inside the sheet data.
class SheetIndex
{
public:
    struct Row
    {
        int number;
        XmlScan::Tag tag;
        qsizetype end;
        bool numbered;     // its number is written, not implied by its order
        int firstColumn;   // of its leftmost and rightmost cell; 0 when it has none
        int lastColumn;
    };
    struct Cell
    {
        XmlScan::Tag tag;
        qsizetype end;
        int column;
        bool numbered;
    };

    explicit SheetIndex(const QByteArray &xml);
    bool build(QString *error);

    const QByteArray &xml() const { return m_bytes; }
    const XmlScan::Scanner &scan() const { return m_scan; }
    // Every cell of a row in order; false when `each` returns false.
    bool eachCell(const Row &row, const std::function<bool(const Cell &)> &each) const;

    XmlScan::Tag dimension;
    XmlScan::Tag data;   // the sheetData tag
    QByteArray prefix;   // of the sheet's elements, such as "x:"
    qsizetype tail = 0;  // after the sheet data
    std::vector<Row> rows;

private:
    bool walkRow(Row &row, const std::function<bool(const Cell &)> &each) const;

    QByteArray m_bytes;
    XmlScan::Scanner m_scan;
};

// A sheet written again: the rows from a source written into a band of columns from (top, left);
// in the rows written the band's cells are replaced, and every other row and cell is kept. Kept
// cells get the new numbers of their shared strings. Without a shared-string table new texts are
// written inline.
class SheetRewrite
{
public:
    SheetRewrite(const SheetIndex &sheet, SharedStrings *strings);
    // Without a source the sheet is only renumbered.
    bool write(int top, int left, int width, const RowSource *next, ZipPackage::Packed *packed, QString *error);

private:
    void prepare(int left, int width);
    void appendCells(QByteArray &out, int row, const QVariantList &values);
    void copyRow(QByteArray &out, const SheetIndex::Row &row);
    void copyCell(QByteArray &out, const SheetIndex::Cell &cell, int row);
    QByteArray head(int top, int left, int width, int bottom) const;

    const SheetIndex &m_sheet;
    const XmlScan::Scanner &m_scan;
    SharedStrings *m_strings;
    bool m_damaged = false;
    std::string m_prefix;
    std::string m_numberMid, m_boolMid, m_textMid, m_inlineMid, m_inlineMidPreserve, m_cellEnd, m_inlineEnd;
    std::vector<std::string> m_cellOpen;   // "<c r=\"AC" for each column of the band
    std::vector<QString> m_lastText;
    std::vector<int> m_lastIndex;
};

// The values of a sheet's cells, as a workbook is read: texts, numbers and truth values.
bool readSheetCells(const SheetIndex &sheet, const SharedStrings *strings,
                    const std::function<void(int row, int column, const QVariant &value)> &each, QString *error);
