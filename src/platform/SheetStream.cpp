/*
 * Reads a worksheet's XML as a stream. `start` pulls pieces from the source until the sheetData
 * tag, keeping the text before it and where the dimension's range lies. `next` then hands out one
 * row at a time through `scanRow`, which checks the row's tags and cell references and asks `more`
 * for bytes when the row runs past the buffer's end. When the sheet data closes, `finish` gathers
 * the rest into `tail`. `eachCell` walks the cells of one row already copied out; `start` must run
 * before `next`, and both share the buffer, the read position and the last row number.
 */
#include "platform/SheetStream.h"

#include "platform/ZipPackage.h"

#include <algorithm>
#include <cstring>

using XmlScan::Tag;

namespace {
// Caps the doubling read size: 64K, 128K, 256K, 512K, then 1M for every later piece.
constexpr qsizetype pieceSize = 1 << 20;

// The row scan below runs over every tag of a sheet, most of them a few bytes apart: these small
// steps are written out rather than handed to the library's calls, whose set-up costs more.
std::string_view localName(std::string_view name)
{
    // Drops any namespace prefix up to the first ':', so "x:row" gives "row".
    for (size_t i = 0; i < name.size(); ++i)
        if (name[i] == ':')
            return name.substr(i + 1);
    return name;
}

template <size_t N>
bool named(std::string_view name, const char (&wanted)[N])
{
    // N counts the literal's terminating null, so "row" has N = 4 and only a three-character name
    // can match.
    if (name.size() != N - 1)
        return false;
    for (size_t i = 0; i + 1 < N; ++i)
        if (name[i] != wanted[i])
            return false;
    return true;
}

// The next '<' from `from`, or npos.
size_t nextTag(std::string_view s, size_t from)
{
    // Tags are usually a few bytes apart, so the first 32 bytes are checked by hand before memchr
    // searches the rest.
    const size_t near = std::min(s.size(), from + 32);
    for (size_t i = from; i < near; ++i)
        if (s[i] == '<')
            return i;
    const void *lt = near < s.size() ? std::memchr(s.data() + near, '<', s.size() - near) : nullptr;
    return lt ? size_t(static_cast<const char *>(lt) - s.data()) : std::string_view::npos;
}

// The value of a cell's reference when it comes first, as spreadsheet programs write it: `at` is
// after the tag's name, `end` at its '>' (the quotes up to it checked).
bool leadingReference(std::string_view s, size_t at, size_t end, std::string_view *ref)
{
    // Matches only when ' r="' directly follows the name; any other layout makes the caller fall
    // back to a general attribute lookup.
    if (at + 4 > end || s[at] != ' ' || s[at + 1] != 'r' || s[at + 2] != '=' || s[at + 3] != '"')
        return false;
    for (size_t i = at + 4; i < end; ++i) {
        if (s[i] == '"') {
            *ref = s.substr(at + 4, i - at - 4);
            return true;
        }
    }
    return false;
}
}

const QString SheetStream::damaged = QStringLiteral("a sheet is damaged");

bool eachCell(const SheetRow &row, const std::function<bool(const XmlScan::Scanner &, const SheetCell &)> &each)
{
    // The scanner covers only this row's copied text, so tag positions are offsets into
    // `row.text`.
    const XmlScan::Scanner scan({row.text.constData(), size_t(row.text.size())});
    const Tag rowTag = scan.next(0);
    if (!rowTag.valid())
        return false;
    if (rowTag.selfClosing)
        return true;
    int column = 0;
    for (Tag tag = scan.next(rowTag.end); tag.valid();) {
        if (tag.closing && tag.local() == "row")
            return true;
        // Tags other than cells are skipped, but a row opening inside this row means the text is
        // damaged.
        if (tag.closing || tag.local() != "c") {
            if (!tag.closing && tag.local() == "row")
                return false;
            tag = scan.next(tag.end);
            continue;
        }
        bool found = false;
        const std::string_view ref = scan.attribute(tag, "r", &found);
        int rowOfCell = 0;
        if (found) {
            // A written reference resets the running column, so an unnumbered cell after "C5" is
            // taken as column 4.
            if (!XmlScan::parseReference(ref, &column, &rowOfCell))
                return false;
        } else if (++column > XmlScan::maxColumn) {
            return false;
        }
        qsizetype end = tag.end;
        if (!tag.selfClosing) {
            Tag inner = scan.next(tag.end);
            // Looks for the cell's closing tag; a cell or row opening first means nested elements,
            // and running out of tags means it never closes.
            for (; inner.valid() && !(inner.closing && inner.local() == "c"); inner = scan.next(inner.end)) {
                if (inner.local() == "c" || inner.local() == "row")
                    return false;
            }
            if (!inner.valid())
                return false;
            end = inner.end;
        }
        if (!each(scan, SheetCell{tag, end, column, found}))
            return false;
        tag = scan.next(end);
    }
    // The tags ran out before the row's closing tag.
    return false;
}

SheetStream::SheetStream(Source source) : m_source(std::move(source)) {}

SheetStream::Source SheetStream::fromBytes(const QByteArray &bytes)
{
    // The lambda owns its own copy of the bytes and a position, returning 0 once everything has
    // been handed out.
    return [bytes, at = qsizetype(0)](char *to, qsizetype room) mutable {
        const qsizetype n = qMin(room, bytes.size() - at);
        std::memcpy(to, bytes.constData() + at, size_t(n));
        at += n;
        return n;
    };
}

bool SheetStream::more()
{
    if (m_ended || m_failed)
        return false;
    // Drops the bytes already consumed, so every offset from an earlier scan becomes invalid after
    // this call.
    if (m_at > 0) {
        m_buffer.remove(0, m_at);
        m_at = 0;
    }
    // Small parts are read in one small piece, large ones in ever larger pieces.
    const qsizetype piece = m_piece;
    m_piece = qMin(m_piece * 2, pieceSize);
    const qsizetype old = m_buffer.size();
    // Grows by a full piece, then shrinks to what was actually read; a negative count keeps the
    // old size.
    m_buffer.resize(old + piece);
    const qsizetype n = m_source(m_buffer.data() + old, piece);
    m_buffer.resize(old + qMax<qsizetype>(0, n));
    if (n < 0)
        m_failed = true;
    if (n == 0)
        m_ended = true;
    return n > 0;
}

bool SheetStream::start(QString *error)
{
    // Each time more text arrives the whole buffer is scanned again from 0, because the sheetData
    // tag may lie beyond what was read so far.
    for (;;) {
        const XmlScan::Scanner scan({m_buffer.constData(), size_t(m_buffer.size())});
        Tag data = scan.next(0);
        Tag dimension;
        for (; data.valid(); data = scan.next(data.end)) {
            if (data.closing)
                continue;
            if (data.local() == "dimension")
                dimension = data;
            if (data.local() == "sheetData")
                break;
        }
        if (!data.valid()) {
            if (more())
                continue;
            *error = m_failed || data.broken ? damaged : QStringLiteral("a sheet has no data");
            return false;
        }
        head = m_buffer.left(data.start);
        prefix = QByteArray(data.prefix().data(), qsizetype(data.prefix().size()));
        bool hasRange = false;
        const std::string_view ref = dimension.valid() ? scan.attribute(dimension, "ref", &hasRange)
                                                       : std::string_view();
        if (hasRange) {
            // During `start` nothing has been removed from the buffer, and the dimension tag
            // precedes sheetData, so this offset is also valid inside `head`.
            dimensionRef = ref.data() - m_buffer.constData();
            dimensionRefLength = qsizetype(ref.size());
        }
        m_at = data.end;
        // A self-closing sheetData has no rows, so `next` goes straight to `finish`.
        m_dataClosed = data.selfClosing;
        return true;
    }
}

int SheetStream::finish(qsizetype from, QString *error)
{
    tail = m_buffer.mid(from);
    // The buffer is emptied so that each `more` fills it only with new bytes, which are then moved
    // into `tail`.
    m_buffer.clear();
    m_at = 0;
    // Read to the end, so that the part's length and checksum are checked.
    while (more()) {
        // Stopping here leaves the source unfinished, which is then reported as damage.
        if (tail.size() + m_buffer.size() > ZipPackage::maxEntrySize)
            break;
        tail += m_buffer;
        m_buffer.clear();
    }
    if (m_failed || !m_ended) {
        *error = damaged;
        return -1;
    }
    return 0;
}

int SheetStream::next(SheetRow *row, QString *error)
{
    // After the sheet data has closed, every later call only repeats `finish` from the current
    // position.
    if (m_dataClosed)
        return finish(m_at, error);
    for (;;) {
        qsizetype end = -1;
        QString why = damaged;
        switch (scanRow(row, &end, &why)) {
        case Scan::Row: m_at = end; return 1;
        case Scan::End: m_dataClosed = true; return finish(end, error);
        case Scan::Damaged: *error = why; return -1;
        // A row cut at the buffer's end is scanned again from `m_at` once more text is read; if
        // the source has nothing more, the row is damaged.
        case Scan::Truncated:
            if (!more()) {
                *error = damaged;
                return -1;
            }
        }
    }
}

// The next row from m_at: every tag in it is checked (a '<' inside a tag, an unclosed tag, a cell
// inside a cell), and every cell reference. Written out for speed: it runs over every byte of a sheet.
SheetStream::Scan SheetStream::scanRow(SheetRow *row, qsizetype *end, QString *why)
{
    // The view is rebuilt on each call because `more` may have moved or trimmed the buffer.
    const std::string_view s(m_buffer.constData(), size_t(m_buffer.size()));
    const XmlScan::Scanner scan(s);
    Tag tag = scan.next(m_at);
    while (tag.valid() && !(tag.closing && tag.local() == "sheetData") && (tag.closing || tag.local() != "row"))
        tag = scan.next(tag.end);
    if (!tag.valid())
        return Scan::Truncated;
    if (tag.closing) {
        *end = tag.end;
        return Scan::End;
    }
    bool found = false;
    const std::string_view given = scan.attribute(tag, "r", &found);
    // A row without a reference follows the previous one, so after row 7 it becomes row 8.
    const int number = found ? XmlScan::parseWhole(given) : m_number + 1;
    if (number < 1 || number > XmlScan::maxRow) {
        *why = QStringLiteral("a row of a sheet is out of range");
        return Scan::Damaged;
    }
    int firstColumn = 0, lastColumn = 0, column = 0;
    size_t i = size_t(tag.end);
    if (tag.selfClosing) {
        *end = tag.end;
    } else {
        bool inCell = false;
        for (;;) {
            i = nextTag(s, i);
            if (i == std::string_view::npos || i + 1 >= s.size())
                return Scan::Truncated;
            const char c = s[i + 1];
            // Comments, CDATA and processing instructions are skipped up to their own close, so a
            // '<' inside them is not taken as a tag.
            if (c == '!' || c == '?') {
                const std::string_view rest = s.substr(i);
                const std::string_view close = rest.starts_with("<!--") ? "-->"
                    : rest.starts_with("<![CDATA[")                     ? "]]>"
                    : c == '?'                                          ? "?>"
                                                                        : ">";
                // Fewer than the 9 bytes of "<![CDATA[" cannot show whether this is CDATA, so more
                // text is needed first.
                if (rest.size() < 9 && !rest.starts_with("<!--") && !rest.starts_with("<?"))
                    return Scan::Truncated;   // perhaps a CDATA opening cut short
                const size_t at = s.find(close, i + 2);
                if (at == std::string_view::npos)
                    return Scan::Truncated;
                i = at + close.size();
                continue;
            }
            const bool closing = c == '/';
            size_t j = i + 1 + (closing ? 1 : 0);
            const size_t nameStart = j;
            while (j < s.size() && !XmlScan::Scanner::isSpace(s[j]) && s[j] != '>' && s[j] != '/')
                ++j;
            const size_t nameEnd = j;
            const std::string_view local = localName(s.substr(nameStart, nameEnd - nameStart));
            bool bad = false;
            // A failure mark means a malformed tag; npos means the tag's end lies beyond the
            // buffer.
            j = XmlScan::tagClose(s, j, &bad);
            if (bad)
                return Scan::Damaged;
            if (j == std::string_view::npos)
                return Scan::Truncated;
            const size_t tagStart = i;
            i = j + 1;
            if (closing) {
                // A closing row tag ends the row only if no cell is still open; a closing cell tag
                // with no open cell is damage.
                if (named(local, "row")) {
                    if (inCell)
                        return Scan::Damaged;
                    *end = qsizetype(i);
                    break;
                }
                if (named(local, "c")) {
                    if (!inCell)
                        return Scan::Damaged;
                    inCell = false;
                }
                continue;
            }
            if (named(local, "row"))
                return Scan::Damaged;
            if (!named(local, "c"))
                continue;
            if (inCell)
                return Scan::Damaged;
            Tag cell;
            cell.start = qsizetype(tagStart);
            cell.end = qsizetype(i);
            cell.name = s.substr(nameStart, nameEnd - nameStart);
            std::string_view ref;
            // Tries the fast check for a leading reference first and uses the scanner's general
            // attribute lookup only when it fails.
            bool numbered = leadingReference(s, nameEnd, j, &ref);
            if (!numbered)
                ref = scan.attribute(cell, "r", &numbered);
            int rowOfCell = 0;
            if (numbered ? !XmlScan::parseReference(ref, &column, &rowOfCell) : ++column > XmlScan::maxColumn) {
                *why = QStringLiteral("a cell of a sheet is out of range");
                return Scan::Damaged;
            }
            // Zero means no cell yet; written references can be out of order, so cells at columns
            // 3, 1 and 5 give first 1 and last 5.
            firstColumn = firstColumn ? std::min(firstColumn, column) : column;
            lastColumn = std::max(lastColumn, column);
            // A cell tag ending in "/>" closes itself, so no closing tag is awaited.
            inCell = s[j - 1] != '/';
        }
    }
    // The row number is kept only on success, so a truncated scan that is retried numbers its row
    // from the same previous row.
    m_number = number;
    row->number = number;
    row->numbered = found;
    row->firstColumn = firstColumn;
    row->lastColumn = lastColumn;
    // The row is copied out so it stays valid after `more` trims the buffer.
    row->text = QByteArray(s.data() + tag.start, *end - tag.start);
    return Scan::Row;
}
