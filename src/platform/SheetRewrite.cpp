/*
 * Rewrites one worksheet's XML as a stream: rows above `top` are copied through, rows from the
 * maker fill a band of columns starting at `left` while old cells outside the band are kept, and
 * the remaining old rows follow. A reader thread feeds SheetRow batches from the SheetStream into
 * a Handoff, the caller's thread fills RowBlocks from the maker, and a writer thread merges both
 * into the Packer's buffer. The head, whose dimension range must cover the band, is built last and
 * handed to finish, so room for it is reserved first. m_damaged, set by out-of-order rows or
 * unknown shared-string numbers, stops all further copying.
 */
#include "platform/SheetRewrite.h"

#include "platform/Handoff.h"
#include "platform/SharedStrings.h"

#include <algorithm>
#include <charconv>

using XmlScan::append;
using XmlScan::Tag;

namespace {
// Rows the reader collects before each push onto the feed, so the lock is taken once per batch
// rather than once per row.
constexpr size_t batchSize = 256;
// Rows a RowBlock gathers before the maker's thread sends it; one block holds blockRows * width
// BandCells.
constexpr size_t blockRows = 1024;

// Writes n in decimal with no terminator; 24 chars hold any long long, whose longest form,
// -9223372036854775808, takes 20.
void appendNumber(QByteArray &out, long long n)
{
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr - text);
}
}

SheetRewrite::SheetRewrite(SheetStream &sheet, SharedStrings *strings, int dateStyle)
    : m_sheet(sheet), m_strings(strings), m_dateStyle(dateStyle)
{
}

// A null maker is passed on through the cast to the RawRowMaker overload; a non-null one is
// wrapped by asRawRows, and `raw` lives on this frame because only its address is passed down.
bool SheetRewrite::write(int top, int left, int width, const RowMaker *make, ZipPackage::Packed *packed, QString *error)
{
    if (!make)
        return write(top, left, width, static_cast<const RawRowMaker *>(nullptr), packed, error);
    const RawRowMaker raw = asRawRows(*make);
    return write(top, left, width, &raw, packed, error);
}

bool SheetRewrite::write(int top, int left, int width, const RawRowMaker *make, ZipPackage::Packed *packed,
                         QString *error)
{
    // The result is moved into *packed only on success, so a failed write leaves *packed as it
    // was.
    ZipPackage::PackedOut out;
    if (!write(top, left, width, make, out, error))
        return false;
    *packed = std::move(out.packed);
    return true;
}

bool SheetRewrite::write(int top, int left, int width, const RawRowMaker *make, ZipPackage::EntryOut &packed,
                         QString *error)
{
    // Reset on each call, since every later step tests this flag and a SheetRewrite may write more
    // than once.
    m_damaged = false;
    // start reads up to the opening sheetData tag, filling head, prefix and the dimension range
    // offsets that head() uses later.
    if (!m_sheet.start(error))
        return false;
    // Keeps the band inside the sheet: with left at maxColumn - 2, a width of 10 becomes 3; a
    // negative width becomes 0.
    width = std::clamp(width, 0, XmlScan::maxColumn - left + 1);
    m_prefix = m_sheet.prefix.toStdString();
    m_band = std::make_unique<BandCells>(m_prefix, left, width, m_strings, m_dateStyle);
    // With width 0, right is left - 1, so no cell counts as inside the band and every old cell is
    // kept.
    const int right = left + width - 1;
    // The head is written last, with the range the sheet then covers: at most a range's length more.
    constexpr qsizetype longestRange = 21;   // XFD1048576:XFD1048576
    // The head is only known after the last row, so its room is reserved at the front now: the old
    // head, the longest range, the prefix and a margin for the rest of the sheetData opening.
    if (!packed.reserveFront(m_sheet.head.size() + longestRange + qsizetype(m_prefix.size()) + 16)) {
        *error = QStringLiteral("a sheet cannot be packed");
        return false;
    }

    // The sheet is read on one thread, the new rows are made on the caller's (the source may be
    // bound to it) and written on a third; the packer packs on others.
    Handoff<SheetRow> feed;
    // The reader runs until the stream ends or fails, or until push reports that the taker has
    // stopped; close records whether the end was clean and, if not, why.
    Worker<SheetRow> reader(feed, [&] {
        try {
            std::vector<SheetRow> batch;
            SheetRow row;
            QString why;
            int got = 0;
            while ((got = m_sheet.next(&row, &why)) == 1) {
                batch.push_back(std::move(row));
                if (batch.size() >= batchSize && !feed.push(std::exchange(batch, {})))
                    return;
            }
            if (!batch.empty() && !feed.push(std::move(batch)))
                return;
            // next returns 0 at a clean end and -1 on damage, so feed.ok() later tells the two
            // apart.
            feed.close(got == 0, why);
        } catch (const std::exception &) {   // above all bad_alloc
            feed.close(false, QStringLiteral("a sheet is too large"));
        }
    });

    ZipPackage::Packer out(packed);
    QByteArray &buffer = out.text();   // written in place, packed a chunk at a time
    const auto flush = [&] { out.step(); };
    // Rows stand in order of their numbers, as spreadsheet programs write them; rows above the
    // band are kept where they are.
    int last = 0;
    // Peeks the next old row and marks the sheet damaged when its number is below the last one;
    // e.g. rows 3, 5, 4 set m_damaged at 4, and from then on take returns null, ending every loop.
    const auto take = [&]() -> const SheetRow * {
        const SheetRow *row = feed.peek();
        if (row && row->number < last)
            m_damaged = true;
        if (row)
            last = row->number;
        return m_damaged ? nullptr : row;
    };
    for (const SheetRow *row = take(); row && row->number < top; row = take()) {
        copyRow(buffer, *row);
        feed.pop();
        flush();
    }

    // bottom is the last row number the band has used; starting at top - 1 makes the first made
    // row become top, and it stays top - 1 when no row is made, which tells head() to leave the
    // range alone.
    int bottom = top - 1;
    QString failure;
    // Runs on the writer thread: each made row takes the next number, absorbs any old row with
    // that number, and is written as old cells left of the band, the new cells, then old cells
    // right of it.
    const auto writeBand = [&](Handoff<RowBlock> &rows, Handoff<RowBlock> &spent) {
        const QByteArray rowOpen = QByteArray::fromStdString('<' + m_prefix + "row r=\"");
        const QByteArray rowClose = QByteArray::fromStdString("</" + m_prefix + "row>");
        QByteArray before, after;   // the kept cells left and right of the band
        for (RowBlock *block = rows.peek(); block && !m_damaged; rows.pop(), block = rows.peek()) {
            for (size_t r = 0; r < block->rows && !m_damaged; ++r) {
                const int number = ++bottom;
                if (number > XmlScan::maxRow) {
                    failure = QStringLiteral("a sheet has room for %1 rows").arg(XmlScan::maxRow);
                    return;
                }
                before.truncate(0);
                after.truncate(0);
                // An old row numbered higher than this one stays in the feed for a later band row
                // or the tail loop.
                for (const SheetRow *row = take(); row && row->number == number; row = take()) {
                    // Rows with no cells, or with every cell inside the band, are dropped
                    // unparsed, since the band replaces them.
                    if (row->lastColumn > 0 && (row->firstColumn < left || row->lastColumn > right)) {
                        // Some cells stay: they are looked at one by one.
                        eachCell(*row, [&](const XmlScan::Scanner &scan, const SheetCell &cell) {
                            if (cell.column < left)
                                copyCell(before, scan, cell, number);
                            else if (cell.column > right)
                                copyCell(after, scan, cell, number);
                            return true;
                        });
                    }
                    feed.pop();
                }
                const qsizetype rowStart = buffer.size();
                buffer += rowOpen;
                appendNumber(buffer, number);
                buffer += "\">";
                buffer += before;
                const qsizetype cellsStart = buffer.size();
                // A block stores width cells per row, so row r starts at r * width.
                m_band->append(buffer, number, block->cells.data() + r * size_t(width), block->bytes.data());
                // A row left with no cells at all is cut back out, so an empty made row writes no
                // row element.
                if (before.isEmpty() && after.isEmpty() && buffer.size() == cellsStart) {
                    buffer.truncate(rowStart);   // nothing in it
                    continue;
                }
                buffer += after;
                buffer += rowClose;
                flush();
            }
            // The written block goes back through `spent` so the maker can fill its already
            // allocated vectors again.
            std::vector<RowBlock> done;
            done.push_back(std::move(*block));
            spent.offer(std::move(done));
        }
    };
    if (make && !m_damaged) {
        Handoff<RowBlock> rows;
        Handoff<RowBlock> spent;   // blocks written, to be filled again
        {
            // failure and bottom are read only after this scope has ended, once the writer is done
            // with them.
            Worker<RowBlock> writer(rows, [&] {
                try {
                    writeBand(rows, spent);
                } catch (const std::exception &) {   // above all bad_alloc
                    failure = QStringLiteral("not enough memory");
                }
                // After this the maker's next push fails and sets `stopped`, so remaining rows are
                // ignored.
                rows.cancel();   // the rows still made are dropped
            });
            std::vector<RowBlock> batch(1);
            bool stopped = false;
            // Hands the full block over, then refills batch with a spent block if one is waiting,
            // or a fresh one, cleared either way.
            const auto send = [&] {
                stopped = !rows.push(std::exchange(batch, {}));
                batch = spent.takeOffered();
                if (batch.empty())
                    batch.resize(1);
                batch.front().clear();
            };
            const Result<void> made = (*make)([&](RawRow row) {
                if (stopped)
                    return;
                batch.front().add(row, size_t(width));
                if (batch.front().rows >= blockRows)
                    send();
            });
            // The last partial block is sent only when the maker succeeded and the writer is still
            // taking rows.
            if (made.ok() && !stopped && batch.front().rows > 0)
                rows.push(std::move(batch));
            // Closing even on failure lets the writer's peek return null and the writer finish.
            rows.close(made.ok());
            if (!made.ok()) {
                *error = made.error().isEmpty() ? QStringLiteral("the rows could not be made") : made.error();
                return false;
            }
        }
        if (!failure.isEmpty()) {
            *error = failure;
            return false;
        }
    }
    // The old rows below the band, copied in their order.
    for (const SheetRow *row = take(); row; row = take()) {
        copyRow(buffer, *row);
        feed.pop();
        flush();
    }
    QString why;
    if (m_damaged || !feed.ok(&why)) {
        *error = m_damaged || why.isEmpty() ? SheetStream::damaged : why;
        return false;
    }
    buffer += QByteArray::fromStdString("</" + m_prefix + "sheetData>");
    out.append(m_sheet.tail);
    // Built only now, because its range depends on bottom.
    const QByteArray front = head(top, left, width, bottom);
    if (!out.finish({front.constData(), size_t(front.size())})) {
        *error = QStringLiteral("a sheet cannot be packed");
        return false;
    }
    return true;
}

// Copies the head with its dimension ref widened to hold the band; e.g. ref B2:D9 with top 5, left
// 3, width 4 and bottom 20 gives B2:F20.
QByteArray SheetRewrite::head(int top, int left, int width, int bottom) const
{
    const QByteArray &text = m_sheet.head;
    QByteArray out;
    if (m_sheet.dimensionRef >= 0 && bottom >= top && width > 0) {
        const std::string_view ref(text.constData() + m_sheet.dimensionRef, size_t(m_sheet.dimensionRefLength));
        out += text.left(m_sheet.dimensionRef);
        const size_t colon = ref.find(':');
        int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
        const bool first = XmlScan::parseReference(ref.substr(0, colon), &firstColumn, &firstRow);
        // A one-cell ref such as A1 has no colon, so its last corner is its first.
        const bool last = colon == std::string_view::npos
            ? (lastColumn = firstColumn, lastRow = firstRow, first)
            : XmlScan::parseReference(ref.substr(colon + 1), &lastColumn, &lastRow);
        if (!first || !last) {   // no range given: the band's
            firstColumn = lastColumn = left;
            firstRow = lastRow = top;
        }
        out += QByteArray::fromStdString(XmlScan::columnName(std::min(firstColumn, left)));
        appendNumber(out, std::min(firstRow, top));
        out += ':';
        out += QByteArray::fromStdString(XmlScan::columnName(std::max(lastColumn, left + width - 1)));
        appendNumber(out, std::max(lastRow, bottom));
        out += text.mid(m_sheet.dimensionRef + m_sheet.dimensionRefLength);
    } else {
        out += text;
    }
    out += QByteArray::fromStdString('<' + m_prefix + "sheetData>");
    return out;
}

// A kept row: as it was, but with its position written out when its order implied it, and with
// the new numbers of the shared strings that its cells use.
void SheetRewrite::copyRow(QByteArray &out, const SheetRow &row)
{
    const QByteArray &text = row.text;
    // A plain text search decides whether parsing is needed: a row with its own r and no
    // shared-string cells is copied byte for byte.
    const bool usesStrings = m_strings && (text.contains("t=\"s\"") || text.contains("t='s'"));
    if (row.numbered && !usesStrings) {
        out += text;
        return;
    }
    const XmlScan::Scanner scan({text.constData(), size_t(text.size())});
    const Tag tag = scan.next(0);
    // Just past '<' and the tag name, where a missing r attribute is inserted.
    const qsizetype afterName = 1 + qsizetype(tag.name.size());
    if (row.numbered) {
        append(out, scan.span(0, tag.end));
    } else {
        append(out, scan.span(0, afterName));
        out += " r=\"";
        appendNumber(out, row.number);
        out += '"';
        append(out, scan.span(afterName, tag.end));
    }
    if (tag.selfClosing)
        return;
    qsizetype at = tag.end;
    // Cells that cannot be walked mark the sheet damaged, which stops the rewrite.
    if (!eachCell(row, [&](const XmlScan::Scanner &cells, const SheetCell &cell) {
            append(out, cells.span(at, cell.tag.start));   // whatever stands between the cells
            copyCell(out, cells, cell, row.number);
            at = cell.end;
            return true;
        }))
        m_damaged = true;
    append(out, scan.span(at, text.size()));
}

void SheetRewrite::copyCell(QByteArray &out, const XmlScan::Scanner &scan, const SheetCell &cell, int row)
{
    const qsizetype afterName = cell.tag.start + 1 + qsizetype(cell.tag.name.size());
    append(out, scan.span(cell.tag.start, afterName));
    if (!cell.numbered) {
        out += " r=\"" + QByteArray::fromStdString(XmlScan::columnName(cell.column));
        appendNumber(out, row);
        out += '"';
    }
    // Only a shared-string cell with content needs its value renumbered; any other cell is copied
    // from after its name.
    if (!m_strings || cell.tag.selfClosing || scan.attribute(cell.tag, "t") != "s") {
        append(out, scan.span(afterName, cell.end));
        return;
    }
    // The value of a shared-string cell is the entry's number.
    for (Tag tag = scan.next(cell.tag.end); tag.valid() && tag.start < cell.end; tag = scan.next(tag.end)) {
        if (tag.closing || tag.selfClosing || tag.local() != "v")
            continue;
        const std::string_view value = scan.textAfter(tag);
        // keep gives the index of the old entry in the new table, negative when the old number is
        // not there.
        const int index = m_strings->keep(XmlScan::parseWhole(value));
        if (index < 0) {
            m_damaged = true;   // a number the table does not have
            return;
        }
        // Copies up to the end of the v opening, writes the new index, then everything after the
        // old digits.
        append(out, scan.span(afterName, tag.end));
        appendNumber(out, index);
        append(out, scan.span(tag.end + qsizetype(value.size()), cell.end));
        return;
    }
    append(out, scan.span(afterName, cell.end));
}
