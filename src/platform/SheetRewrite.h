#pragma once

#include "platform/RawValue.h"
#include "platform/SheetBand.h"
#include "platform/SheetStream.h"
#include "platform/ZipPackage.h"

#include <QByteArray>

#include <memory>
#include <string>

class SharedStrings;

// A sheet written again: the rows from a source written into a band of columns from (top, left);
// in the rows written the band's cells are replaced, and every other row and cell is kept. Kept
// cells get the new numbers of their shared strings. Without a shared-string table new texts are
// written inline. Dates take the cell format `dateStyle`; with -1 they are written as text
// dd/mm/yyyy. The sheet is read on a thread of its own while the rows are made.
class SheetRewrite
{
public:
    SheetRewrite(SheetStream &sheet, SharedStrings *strings, int dateStyle = -1);
    // Without a maker the sheet is only renumbered. The sheet is packed into `out` as it is written.
    bool write(int top, int left, int width, const RawRowMaker *make, ZipPackage::EntryOut &out, QString *error);
    // The same packed into memory.
    bool write(int top, int left, int width, const RawRowMaker *make, ZipPackage::Packed *packed, QString *error);
    bool write(int top, int left, int width, const RowMaker *make, ZipPackage::Packed *packed, QString *error);
    bool wroteDates() const { return m_band && m_band->wroteDates(); }

private:
    void copyRow(QByteArray &out, const SheetRow &row);
    void copyCell(QByteArray &out, const XmlScan::Scanner &scan, const SheetCell &cell, int row);
    QByteArray head(int top, int left, int width, int bottom) const;

    SheetStream &m_sheet;
    SharedStrings *m_strings;
    int m_dateStyle;
    bool m_damaged = false;
    std::string m_prefix;
    std::unique_ptr<BandCells> m_band;
};
