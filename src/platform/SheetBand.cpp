/*
 * Carries rows from readers to a sheet's XML in two steps. First, RowBlock::add copies each RawRow
 * into one flat array of BandCells and appends every text to a single byte buffer. Then
 * BandCells::append turns one row of those cells into c elements at the end of the output. The
 * constructor builds each fixed piece of markup once with the namespace prefix, and numbers and
 * string indexes are written straight into reserved room. Texts go to SharedStrings when there is
 * one, else inline; a per-column memory of the last text lets repeats skip the table's look-up.
 */
#include "platform/SheetBand.h"

#include "platform/SharedStrings.h"
#include "platform/XmlScan.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

void RowBlock::clear()
{
    cells.clear();
    bytes.clear();
    rows = 0;
}

// Every row gets exactly `width` cells, padded with Null when the row is shorter and cut when it
// is longer, so cell c of row r sits at r * width + c.
void RowBlock::add(RawRow row, size_t width)
{
    ++rows;
    for (size_t c = 0; c < width; ++c) {
        BandCell &cell = cells.emplace_back();
        cell.whole = 0;
        if (c >= row.size())
            continue;
        const RawValue &v = row[c];
        switch (v.kind) {
        case RawValue::Kind::Null: break;
        case RawValue::Kind::Real:
            cell.kind = v.kind;
            cell.real = v.real;
            break;
        case RawValue::Kind::Whole:
        case RawValue::Kind::Truth:
        case RawValue::Kind::Date:
            cell.kind = v.kind;
            cell.whole = v.whole;
            break;
        case RawValue::Kind::Text:
        case RawValue::Kind::Blob: {
            // An empty text or blob stays Null and writes no cell; a non-empty blob's bytes are
            // kept as a text.
            if (v.text.empty())
                break;
            cell.kind = RawValue::Kind::Text;
            cell.offset = bytes.size();
            // Example: the bytes a, 0xFF, b become a, U+FFFD, b, which is five bytes, since the
            // replacement character takes three in UTF-8.
            if (XmlScan::isUtf8(v.text)) {
                bytes.append(v.text);
            } else {   // as Qt reads it: each broken sequence a replacement character
                const QByteArray mended = QString::fromUtf8(v.text.data(), qsizetype(v.text.size())).toUtf8();
                bytes.append(mended.constData(), size_t(mended.size()));
            }
            // The length is measured after mending, so offset plus length always covers exactly
            // the bytes appended.
            cell.length = quint32(bytes.size() - cell.offset);
        }
        }
    }
}

BandCells::BandCells(const std::string &p, int left, int width, SharedStrings *strings, int dateStyle)
    : m_strings(strings), m_dateStyle(dateStyle)
{
    m_numberMid = "\"><" + p + "v>";
    m_boolMid = "\" t=\"b\"><" + p + "v>";
    m_textMid = "\" t=\"s\"><" + p + "v>";
    m_dateMid = "\" s=\"" + std::to_string(m_dateStyle) + "\"><" + p + "v>";
    m_cellEnd = "</" + p + "v></" + p + "c>";
    m_inlineMid = "\" t=\"inlineStr\"><" + p + "is><" + p + "t>";
    m_inlineMidPreserve = "\" t=\"inlineStr\"><" + p + "is><" + p + "t xml:space=\"preserve\">";
    m_inlineEnd = "</" + p + "t></" + p + "is></" + p + "c>";
    for (int c = 0; c < width; ++c)
        m_cellOpen.push_back('<' + p + "c r=\"" + XmlScan::columnName(left + c));
    // The most a cell but an inline text takes: its opening, a row number, the longest middle, a
    // number and the end.
    size_t mid = 0;
    for (const std::string *m : {&m_numberMid, &m_boolMid, &m_textMid, &m_dateMid, &m_inlineMid, &m_inlineMidPreserve})
        mid = std::max(mid, m->size());
    // The widest opening is the last column's, because column names never get shorter to the
    // right. Room is made for up to 16 row digits and 32 number characters.
    m_cellRoom = qsizetype(m_cellOpen.empty() ? 0 : m_cellOpen.back().size()) + 16 + qsizetype(mid) + 32
        + qsizetype(m_cellEnd.size());
    m_lastText.assign(size_t(width), std::string());
    m_lastIndex.assign(size_t(width), -1);
}

void BandCells::append(QByteArray &out, int row, const BandCell *cells, const char *bytes)
{
    char rowText[16];
    const size_t rowLength = size_t(std::to_chars(rowText, rowText + sizeof rowText, row).ptr - rowText);
    const qsizetype width = qsizetype(m_cellOpen.size());
    // Every cell but an inline text is written in place, in room made once for the row: an export
    // writes tens of millions of little pieces.
    const auto makeRoom = [&](qsizetype cells) {
        // Makes room for `cells` cells plus one byte and returns where writing starts. The array's
        // size is not moved until the row ends, so w runs ahead inside spare capacity.
        const qsizetype room = cells * m_cellRoom + 1;
        if (out.data_ptr().freeSpaceAtEnd() < room)
            out.reserve(std::max(out.size() + room, out.capacity() * 2));
        return out.data() + out.size();
    };
    char *w = makeRoom(width);
    const auto put = [&w](const std::string &piece) {
        // Bytes into the row, not a string: nothing to terminate.
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
        std::memcpy(w, piece.data(), piece.size());
        w += piece.size();
    };
    const auto open = [&](qsizetype c, const std::string &mid) {
        put(m_cellOpen[size_t(c)]);
        std::memcpy(w, rowText, rowLength);
        w += rowLength;
        put(mid);
    };
    const auto number = [&w](auto n) { w = std::to_chars(w, w + 32, n).ptr; };
    const auto real = [&](double d) {
        // Within ±1e15 a whole double converts to qint64 exactly and goes through the integer
        // routine.
        if (std::trunc(d) == d && std::fabs(d) < 1e15)
            number(qint64(d));   // most weights are whole, and the shortest double takes longer
        else
            number(d);
    };
    const auto writeText = [&](qsizetype c, std::string_view text) {
        if (!m_strings) {
            // An inline text's length is not known in advance. The size is committed first, the
            // escaped text is appended, then room is made again for the columns left, since
            // appending may move the buffer and leave w pointing at the old one.
            open(c, XmlScan::spaceAtEnds(text) ? m_inlineMidPreserve : m_inlineMid);
            out.resize(w - out.constData());
            XmlScan::appendEscapedUtf8(out, text);
            out.append(m_inlineEnd.data(), qsizetype(m_inlineEnd.size()));
            w = makeRoom(width - c);
            return;
        }
        // A column often holds the same text as in the row above: that saves a look-up.
        int index = m_lastIndex[size_t(c)];
        std::string &last = m_lastText[size_t(c)];
        // Example: a column holding the same text down many rows calls addUtf8 once. Later rows
        // only count a reuse and write the same index. The memory lasts across rows because it
        // belongs to this object.
        if (index >= 0 && text == last) {
            m_strings->reuse();
        } else {
            index = m_lastIndex[size_t(c)] = m_strings->addUtf8(text);
            last.assign(text);
        }
        open(c, m_textMid);
        number(index);
        put(m_cellEnd);
    };
    for (qsizetype c = 0; c < width; ++c) {
        const BandCell &v = cells[c];
        switch (v.kind) {
        case RawValue::Kind::Null:
        // These write no element, leaving the cell absent.
        case RawValue::Kind::Blob: continue;
        case RawValue::Kind::Whole:
            open(c, m_numberMid);
            // Beyond ±1e15 the whole goes through real as a double instead.
            if (v.whole > -qint64(1e15) && v.whole < qint64(1e15))
                number(v.whole);
            else
                real(double(v.whole));
            break;
        case RawValue::Kind::Real:
            // NaN and infinities are skipped, leaving the cell absent.
            if (!std::isfinite(v.real))
                continue;
            open(c, m_numberMid);
            real(v.real);
            break;
        case RawValue::Kind::Truth:
            open(c, m_boolMid);
            *w++ = v.whole ? '1' : '0';
            break;
        case RawValue::Kind::Date:
            // With a date format, the serial number goes out under that style, and wroteDates
            // tells the caller the style was used.
            if (m_dateStyle >= 0) {
                open(c, m_dateMid);
                number(v.whole);
                m_wroteDates = true;
                break;
            } else {   // without a date format: the date as text
                // The day-first text takes the usual text path, so it becomes a shared string or
                // inline text. An empty result writes no cell.
                const QByteArray shown = SheetDate::date(v.whole).toString(QStringLiteral("dd/MM/yyyy")).toUtf8();
                if (!shown.isEmpty())
                    writeText(c, {shown.constData(), size_t(shown.size())});
                continue;
            }
        case RawValue::Kind::Text: writeText(c, {bytes + v.offset, v.length}); continue;
        }
        // Every case that reaches here has opened a cell and its v element and written the value.
        put(m_cellEnd);
    }
    // Commits exactly the bytes written; whatever was reserved beyond them stays spare capacity.
    out.resize(w - out.constData());
}
