#pragma once

#include "platform/RawValue.h"

#include <QByteArray>

#include <string>
#include <vector>

class SharedStrings;

// A value of a row to write, as the rows are handed between threads.
struct BandCell
{
    RawValue::Kind kind = RawValue::Kind::Null;   // texts and blobs both as Text
    quint32 length = 0;   // of a text
    union {
        qint64 whole;
        double real;
        quint64 offset;   // of a text in its block's bytes
    };
};

// Rows to write, a block at a time: every value in one array, every text in one buffer, so that a
// row costs no allocation. Blocks go back to the maker to be filled again.
struct RowBlock
{
    std::vector<BandCell> cells;   // `width` a row
    std::string bytes;
    size_t rows = 0;

    void clear();
    // A row, `width` cells wide: texts that are not UTF-8 are mended as Qt reads them.
    void add(RawRow row, size_t width);
};

// The cells of new rows written into a band of columns from `left`, as a sheet's XML. Texts become
// shared strings, or inline texts without a table; dates take the cell format `dateStyle`, or with
// -1 are written as text dd/mm/yyyy.
class BandCells
{
public:
    BandCells(const std::string &prefix, int left, int width, SharedStrings *strings, int dateStyle);
    // The cells of row number `row` at the end of `out`; a text cell's bytes are in `bytes`.
    void append(QByteArray &out, int row, const BandCell *cells, const char *bytes);
    bool wroteDates() const { return m_wroteDates; }

private:
    SharedStrings *m_strings;
    int m_dateStyle;
    bool m_wroteDates = false;
    std::string m_numberMid, m_boolMid, m_textMid, m_inlineMid, m_inlineMidPreserve, m_dateMid, m_cellEnd, m_inlineEnd;
    std::vector<std::string> m_cellOpen;   // "<c r=\"AC" for each column of the band
    qsizetype m_cellRoom = 0;
    std::vector<std::string> m_lastText;
    std::vector<int> m_lastIndex;
};
