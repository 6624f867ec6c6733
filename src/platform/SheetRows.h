#pragma once

#include "platform/Workbook.h"
#include "platform/XmlScan.h"
#include "platform/ZipPackage.h"

#include <QByteArray>
#include <QVariantList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SharedStrings;

// Makes the rows to write in order, handing each to `take` (which may move from it).
using RowMaker = Workbook::RowMaker;
using RawRowMaker = Workbook::RawRowMaker;
// The same rows handed on as raw values.
RawRowMaker asRawRows(const RowMaker &make);

// One row of a sheet's XML, as its own copy.
struct SheetRow
{
    int number = 0;
    bool numbered = false;   // its number is written, not implied by its order
    int firstColumn = 0;   // of its leftmost and rightmost cell; 0 when it has none
    int lastColumn = 0;
    QByteArray text;   // the row element
};

struct SheetCell
{
    XmlScan::Tag tag;
    qsizetype end;   // after the cell element
    int column;
    bool numbered;   // its reference is written
};

// Every cell of a row in order, with a scanner over the row's text; false when a cell is damaged or
// `each` returns false.
bool eachCell(const SheetRow &row, const std::function<bool(const XmlScan::Scanner &, const SheetCell &)> &each);

// A worksheet's XML read once from start to end, a row at a time, with every tag and cell reference
// inside the sheet data checked: a sheet of any size is read in little memory.
class SheetStream
{
public:
    // Bytes read into `to`; 0 at the end; -1 on a failure.
    using Source = std::function<qsizetype(char *to, qsizetype room)>;
    explicit SheetStream(Source source);
    static Source fromBytes(const QByteArray &bytes);

    // Reads up to the sheet data.
    bool start(QString *error);
    // 1: *row is the next row; 0: the sheet data ended and `tail` holds the rest; -1: damaged.
    int next(SheetRow *row, QString *error);

    QByteArray head;   // the text before the sheetData tag
    QByteArray prefix;   // of the sheet's elements, such as "x:"
    qsizetype dimensionRef = -1;   // where the dimension's range stands in `head`
    qsizetype dimensionRefLength = 0;
    QByteArray tail;   // after the sheet data

private:
    enum class Scan { Row, End, Damaged, Truncated };
    bool more();
    Scan scanRow(SheetRow *row, qsizetype *end, QString *why);
    int finish(qsizetype from, QString *error);

    Source m_source;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    qsizetype m_piece = 64 << 10;
    int m_number = 0;
    bool m_ended = false;
    bool m_failed = false;
    bool m_dataClosed = false;
};

// A source read on a thread of its own, a few pieces ahead of its reader, so that unpacking a
// sheet and scanning it go side by side. The source is not used after this ends.
class ReadAhead
{
public:
    explicit ReadAhead(SheetStream::Source source);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;
    // As a source reads: bytes read into `to`; 0 at the end; -1 on a failure.
    qsizetype read(char *to, qsizetype room);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// A sheet written again: the rows from a source written into a band of columns from (top, left);
// in the rows written the band's cells are replaced, and every other row and cell is kept. Kept
// cells get the new numbers of their shared strings. Without a shared-string table new texts are
// written inline. Dates take the cell format `dateStyle`; with -1 they are written as text
// dd/mm/yyyy. The sheet is read on a thread of its own while the rows are made.
class SheetRewrite
{
public:
    SheetRewrite(SheetStream &sheet, SharedStrings *strings, int dateStyle = -1);
    // Without a maker the sheet is only renumbered.
    bool write(int top, int left, int width, const RawRowMaker *make, ZipPackage::Packed *packed, QString *error);
    bool write(int top, int left, int width, const RowMaker *make, ZipPackage::Packed *packed, QString *error);
    bool wroteDates() const { return m_wroteDates; }

    struct BandCell;   // a value of a row to write, as the rows are handed between threads

private:
    void prepare(int left, int width);
    void appendCells(QByteArray &out, int row, const BandCell *cells, const char *bytes);
    void copyRow(QByteArray &out, const SheetRow &row);
    void copyCell(QByteArray &out, const XmlScan::Scanner &scan, const SheetCell &cell, int row);
    QByteArray head(int top, int left, int width, int bottom) const;

    SheetStream &m_sheet;
    SharedStrings *m_strings;
    int m_dateStyle;
    bool m_wroteDates = false;
    bool m_damaged = false;
    std::string m_prefix;
    std::string m_numberMid, m_boolMid, m_textMid, m_inlineMid, m_inlineMidPreserve, m_dateMid, m_cellEnd, m_inlineEnd;
    std::vector<std::string> m_cellOpen;   // "<c r=\"AC" for each column of the band
    qsizetype m_cellRoom = 0;
    std::vector<std::string> m_lastText;
    std::vector<int> m_lastIndex;
};

// The values of a sheet's cells, as a workbook is read: texts, numbers and truth values, and dates
// for numbers whose cell format shows a date (dateFormats by the formats' numbers).
bool readSheetCells(SheetStream &sheet, const SharedStrings *strings, const std::vector<bool> &dateFormats,
                    const std::function<void(int row, int column, const QVariant &value)> &each, QString *error);
