/*
 * Reads a worksheet's XML as a stream of rows and writes sheets back with a band of new cells.
 * SheetStream pulls bytes from a Source into a buffer: start finds sheetData, next returns one
 * checked row at a time, and finish keeps the tail after sheetData; ReadAhead serves a Source from
 * a background thread. SheetRewrite copies old rows, fills RowBlocks from a maker on the caller's
 * thread and writes them on a worker through Handoff queues, with appendCells formatting new cells
 * into reserved room. readSheetCells walks the same rows to report each cell's value.
 */
#include "platform/SheetRows.h"

#include "platform/SharedStrings.h"
#include "platform/Workbook.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

using XmlScan::append;
using XmlScan::Tag;

namespace {
const QString damagedSheet = QStringLiteral("a sheet is damaged");
// The largest piece read from a source, 1 MiB: SheetStream grows its pieces up to it and ReadAhead
// reads whole pieces of it.
constexpr qsizetype pieceSize = 1 << 20;

// Decimal digits with no terminator; 24 bytes fit any long long.
void appendNumber(QByteArray &out, long long n)
{
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr - text);
}

// Drops a namespace prefix: "x:row" gives "row", and "row" stays as it is.
std::string_view localName(std::string_view name)
{
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}
}

// Walks the c elements of one row's text, tracking the column: a cell with r takes its column from
// it, one without takes the previous plus one, so in <c r="C1"/><c/> the second is column 4. True
// only on reaching the row's close or a self-closing row; a nested row or cell, a bad reference,
// running out of text or the callback returning false give false.
bool eachCell(const SheetRow &row, const std::function<bool(const XmlScan::Scanner &, const SheetCell &)> &each)
{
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
        if (tag.closing || tag.local() != "c") {
            // A row opening inside the row means the text is broken.
            if (!tag.closing && tag.local() == "row")
                return false;
            tag = scan.next(tag.end);
            continue;
        }
        bool found = false;
        const std::string_view ref = scan.attribute(tag, "r", &found);
        int rowOfCell = 0;
        if (found) {
            if (!XmlScan::parseReference(ref, &column, &rowOfCell))
                return false;
        } else if (++column > XmlScan::maxColumn) {
            return false;
        }
        qsizetype end = tag.end;
        // A cell that is not self-closing ends at its closing tag; any c or row opening before
        // that is nesting, and fails.
        if (!tag.selfClosing) {
            Tag inner = scan.next(tag.end);
            for (; inner.valid() && !(inner.closing && inner.local() == "c"); inner = scan.next(inner.end)) {
                if (inner.local() == "c" || inner.local() == "row")
                    return false;
            }
            if (!inner.valid())
                return false;
            end = inner.end;
        }
        // The SheetCell carries the opening tag, the offset after the whole cell, its column and
        // whether r was given.
        if (!each(scan, SheetCell{tag, end, column, found}))
            return false;
        tag = scan.next(end);
    }
    return false;
}

SheetStream::SheetStream(Source source) : m_source(std::move(source)) {}

// A Source over a copy of the bytes: each call copies up to room bytes and advances, and once all
// are given it returns 0.
SheetStream::Source SheetStream::fromBytes(const QByteArray &bytes)
{
    return [bytes, at = qsizetype(0)](char *to, qsizetype room) mutable {
        const qsizetype n = qMin(room, bytes.size() - at);
        std::memcpy(to, bytes.constData() + at, size_t(n));
        at += n;
        return n;
    };
}

// Appends the next piece to m_buffer, first dropping the bytes before m_at, so offsets such as
// m_at stay relative to the buffer's new start.
bool SheetStream::more()
{
    if (m_ended || m_failed)
        return false;
    if (m_at > 0) {
        m_buffer.remove(0, m_at);
        m_at = 0;
    }
    // Small parts are read in one small piece, large ones in ever larger pieces.
    const qsizetype piece = m_piece;
    // Each call reads twice as much as the last, up to pieceSize.
    m_piece = qMin(m_piece * 2, pieceSize);
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + piece);
    const qsizetype n = m_source(m_buffer.data() + old, piece);
    // The buffer shrinks back to what was read; a negative count marks failure and zero the end,
    // and neither adds bytes.
    m_buffer.resize(old + qMax<qsizetype>(0, n));
    if (n < 0)
        m_failed = true;
    if (n == 0)
        m_ended = true;
    return n > 0;
}

// Scans the buffer from its start for the first sheetData opening, keeping the last dimension tag
// before it; when none is found it reads more and scans again from the beginning.
bool SheetStream::start(QString *error)
{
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
            *error = m_failed || data.broken ? damagedSheet : QStringLiteral("a sheet has no data");
            return false;
        }
        // head is everything before sheetData; dimensionRef is an offset into the buffer and so
        // also into head, as both start at the same byte.
        head = m_buffer.left(data.start);
        // The prefix of sheetData, used for every element written later.
        prefix = QByteArray(data.prefix().data(), qsizetype(data.prefix().size()));
        bool hasRange = false;
        const std::string_view ref = dimension.valid() ? scan.attribute(dimension, "ref", &hasRange)
                                                       : std::string_view();
        if (hasRange) {
            dimensionRef = ref.data() - m_buffer.constData();
            dimensionRefLength = qsizetype(ref.size());
        }
        // Rows are scanned from after the sheetData tag; a self-closing sheetData has none.
        m_at = data.end;
        m_dataClosed = data.selfClosing;
        return true;
    }
}

// Keeps the bytes after the end of sheetData as the tail and reads the source to its end; a tail
// beyond maxEntrySize stops reading, and since the source has not ended that counts as damage.
int SheetStream::finish(qsizetype from, QString *error)
{
    tail = m_buffer.mid(from);
    m_buffer.clear();
    m_at = 0;
    // Read to the end, so that the part's length and checksum are checked.
    while (more()) {
        if (tail.size() + m_buffer.size() > ZipPackage::maxEntrySize)
            break;
        tail += m_buffer;
        m_buffer.clear();
    }
    if (m_failed || !m_ended) {
        *error = damagedSheet;
        return -1;
    }
    return 0;
}

// Returns 1 with a row, 0 at the end of sheetData after a good finish, and -1 on damage; a row cut
// off at the buffer's end reads more and scans again from m_at.
int SheetStream::next(SheetRow *row, QString *error)
{
    if (m_dataClosed)
        return finish(m_at, error);
    for (;;) {
        qsizetype end = -1;
        QString why = damagedSheet;
        switch (scanRow(row, &end, &why)) {
        case Scan::Row: m_at = end; return 1;
        case Scan::End: m_dataClosed = true; return finish(end, error);
        case Scan::Damaged: *error = why; return -1;
        case Scan::Truncated:
            if (!more()) {
                *error = damagedSheet;
                return -1;
            }
        }
    }
}

// The next row from m_at: every tag in it is checked (a '<' inside a tag, an unclosed tag, a cell
// inside a cell), and every cell reference. Written out for speed: it runs over every byte of a sheet.
SheetStream::Scan SheetStream::scanRow(SheetRow *row, qsizetype *end, QString *why)
{
    const std::string_view s(m_buffer.constData(), size_t(m_buffer.size()));
    const XmlScan::Scanner scan(s);
    Tag tag = scan.next(m_at);
    // Skips everything up to the next row opening or the end of sheetData.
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
    // Without r the number follows the previous row's: after row 7, an unnumbered row is 8.
    const int number = found ? XmlScan::parseWhole(given) : m_number + 1;
    if (number < 1 || number > XmlScan::maxRow) {
        *why = QStringLiteral("a row of a sheet is out of range");
        return Scan::Damaged;
    }
    int firstColumn = 0, lastColumn = 0, column = 0;
    // From here the row's bytes are scanned directly, finding each '<' with memchr and checking
    // names and cell nesting.
    size_t i = size_t(tag.end);
    if (tag.selfClosing) {
        *end = tag.end;
    } else {
        bool inCell = false;
        for (;;) {
            const void *lt = std::memchr(s.data() + i, '<', s.size() - i);
            if (!lt)
                return Scan::Truncated;
            i = size_t(static_cast<const char *>(lt) - s.data());
            if (i + 1 >= s.size())
                return Scan::Truncated;
            const char c = s[i + 1];
            // Comments, CDATA, processing instructions and declarations are skipped to their
            // closing mark, so a '<' inside them is not taken for a tag.
            if (c == '!' || c == '?') {
                const std::string_view rest = s.substr(i);
                const std::string_view close = rest.starts_with("<!--") ? "-->"
                    : rest.starts_with("<![CDATA[")                     ? "]]>"
                    : c == '?'                                          ? "?>"
                                                                        : ">";
                // Fewer than 9 bytes could be a cut-off "<![CDATA[", whose closing mark would not
                // be '>', so more is read first.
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
            // tagClose finds the tag's '>' and flags bad syntax; npos means the tag runs past the
            // buffer.
            j = XmlScan::tagClose(s, j, &bad);
            if (bad)
                return Scan::Damaged;
            if (j == std::string_view::npos)
                return Scan::Truncated;
            const size_t tagStart = i;
            i = j + 1;
            if (closing) {
                if (local == "row") {
                    if (inCell)
                        return Scan::Damaged;
                    *end = qsizetype(i);
                    break;
                }
                if (local == "c") {
                    if (!inCell)
                        return Scan::Damaged;
                    inCell = false;
                }
                continue;
            }
            // A row opening inside a row is damage.
            if (local == "row")
                return Scan::Damaged;
            if (local != "c")
                continue;
            if (inCell)
                return Scan::Damaged;
            // A Tag is built only so that attribute can read the cell's r.
            Tag cell;
            cell.start = qsizetype(tagStart);
            cell.end = qsizetype(i);
            cell.name = s.substr(nameStart, nameEnd - nameStart);
            bool numbered = false;
            const std::string_view ref = scan.attribute(cell, "r", &numbered);
            int rowOfCell = 0;
            // Columns as in eachCell: given by r, or the previous one plus one.
            if (numbered ? !XmlScan::parseReference(ref, &column, &rowOfCell) : ++column > XmlScan::maxColumn) {
                *why = QStringLiteral("a cell of a sheet is out of range");
                return Scan::Damaged;
            }
            // firstColumn 0 means no cell yet; e.g. cells at C, A and E give firstColumn 1 and
            // lastColumn 5.
            firstColumn = firstColumn ? std::min(firstColumn, column) : column;
            lastColumn = std::max(lastColumn, column);
            // j is the tag's '>', so a '/' before it marks a self-closing cell, which leaves no
            // cell open.
            inCell = s[j - 1] != '/';
        }
    }
    // Stream state changes only on success, so a Truncated scan can be run again after more().
    m_number = number;
    row->number = number;
    row->numbered = found;
    row->firstColumn = firstColumn;
    row->lastColumn = lastColumn;
    // A copy, since the buffer moves on the next more().
    row->text = QByteArray(s.data() + tag.start, *end - tag.start);
    return Scan::Row;
}

// Shared between the reading thread and read(): pieces and last are guarded by the mutex, while
// current and at are used only by the caller of read().
struct ReadAhead::State
{
    SheetStream::Source source;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QByteArray> pieces;
    QByteArray current;
    qsizetype at = 0;
    qsizetype last = 1;   // what the source gave last: 0 at its end, -1 on a failure
    bool stopped = false;
    std::thread thread;
};

ReadAhead::ReadAhead(SheetStream::Source source) : m_state(std::make_unique<State>())
{
    State &s = *m_state;
    s.source = std::move(source);
    // The thread reads a full piece outside the lock, then waits while four pieces are queued, so
    // about five pieces at most are read ahead.
    s.thread = std::thread([&s] {
        for (;;) {
            qsizetype n = -1;
            QByteArray piece;
            try {
                piece.resize(pieceSize);
                n = s.source(piece.data(), piece.size());
                piece.resize(qMax<qsizetype>(0, n));
            } catch (const std::exception &) {   // above all bad_alloc
                n = -1;
            }
            std::unique_lock lock(s.mutex);
            s.changed.wait(lock, [&] { return s.pieces.size() < 4 || s.stopped; });
            // stopped, set by the destructor, ends the thread without queueing its piece.
            if (s.stopped)
                return;
            if (n > 0)
                s.pieces.push_back(std::move(piece));
            else
                s.last = n;
            s.changed.notify_all();
            // An end or failure is recorded once and the thread exits.
            if (n <= 0)
                return;
        }
    });
}

// Sets stopped and wakes a thread waiting for room; the join still waits for a source call in
// progress.
ReadAhead::~ReadAhead()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopped = true;
        m_state->changed.notify_all();
    }
    m_state->thread.join();
}

// Serves bytes from the current piece and takes the next under the lock only when it is used up;
// with nothing queued and the source done it returns last, 0 or -1.
qsizetype ReadAhead::read(char *to, qsizetype room)
{
    State &s = *m_state;
    if (s.at == s.current.size()) {
        std::unique_lock lock(s.mutex);
        s.changed.wait(lock, [&] { return !s.pieces.empty() || s.last <= 0; });
        if (s.pieces.empty())
            return s.last;
        s.current = std::move(s.pieces.front());
        s.pieces.pop_front();
        s.at = 0;
        // Wakes the reading thread, which may be waiting for room in the queue.
        s.changed.notify_all();
    }
    const qsizetype n = qMin(room, s.current.size() - s.at);
    std::memcpy(to, s.current.constData() + s.at, size_t(n));
    s.at += n;
    return n;
}

SheetRewrite::SheetRewrite(SheetStream &sheet, SharedStrings *strings, int dateStyle)
    : m_sheet(sheet), m_strings(strings), m_dateStyle(dateStyle)
{
}

// Builds the fixed pieces of every new cell's XML once per write, with the sheet's prefix; e.g. a
// number cell is m_cellOpen[c] + row + m_numberMid + digits + m_cellEnd, giving <c
// r="B5"><v>3</v></c>.
void SheetRewrite::prepare(int left, int width)
{
    m_prefix = m_sheet.prefix.toStdString();
    const std::string &p = m_prefix;
    m_numberMid = "\"><" + p + "v>";
    m_boolMid = "\" t=\"b\"><" + p + "v>";
    m_textMid = "\" t=\"s\"><" + p + "v>";
    m_dateMid = "\" s=\"" + std::to_string(m_dateStyle) + "\"><" + p + "v>";
    m_cellEnd = "</" + p + "v></" + p + "c>";
    m_inlineMid = "\" t=\"inlineStr\"><" + p + "is><" + p + "t>";
    m_inlineMidPreserve = "\" t=\"inlineStr\"><" + p + "is><" + p + "t xml:space=\"preserve\">";
    m_inlineEnd = "</" + p + "t></" + p + "is></" + p + "c>";
    m_cellOpen.clear();
    // One opening per band column, ending after the column letters so the row number follows.
    for (int c = 0; c < width; ++c)
        m_cellOpen.push_back('<' + p + "c r=\"" + Workbook::columnName(left + c).toStdString());
    // The most a cell but an inline text takes: its opening, a row number, the longest middle, a
    // number and the end.
    size_t mid = 0;
    for (const std::string *m : {&m_numberMid, &m_boolMid, &m_textMid, &m_dateMid, &m_inlineMid, &m_inlineMidPreserve})
        mid = std::max(mid, m->size());
    // Room per cell: the last column's opening (column names never get shorter), 16 for the row
    // number, the longest middle, 32 for a number, and the end.
    m_cellRoom = qsizetype(m_cellOpen.empty() ? 0 : m_cellOpen.back().size()) + 16 + qsizetype(mid) + 32
        + qsizetype(m_cellEnd.size());
    // Per-column cache of the last shared text and its index, reset each write.
    m_lastText.assign(size_t(width), std::string());
    m_lastIndex.assign(size_t(width), -1);
}

namespace {
// Items handed from one thread to another a batch at a time; the giver waits while the taker is
// far behind, so that only a few batches stand in memory.
template <typename T>
class Handoff
{
public:
    using Batch = std::vector<T>;

    // False when the taker has stopped.
    bool push(Batch batch)
    {
        std::unique_lock lock(m_mutex);
        // At most eight batches wait, bounding memory; a cancelled push returns false at once.
        m_changed.wait(lock, [&] { return m_batches.size() < 8 || m_cancelled; });
        if (m_cancelled)
            return false;
        m_batches.push_back(std::move(batch));
        m_changed.notify_all();
        return true;
    }
    void close(bool ok, const QString &error = {})
    {
        std::lock_guard lock(m_mutex);
        // Marks the end for peek; ok and error are what ok() reports afterwards.
        m_closed = true;
        m_ok = ok;
        m_error = error;
        m_changed.notify_all();
    }
    void cancel()
    {
        std::lock_guard lock(m_mutex);
        // Wakes a waiting push, which then returns false.
        m_cancelled = true;
        m_changed.notify_all();
    }
    // The next item, or null when there is none; then ok() tells whether all came.
    T *peek()
    {
        // Items of the current batch are served without the lock; only the taker touches m_current
        // and m_at.
        if (m_at < m_current.size())
            return &m_current[m_at];
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_batches.empty() || m_closed; });
        if (m_batches.empty())
            return nullptr;
        m_current = std::move(m_batches.front());
        m_batches.pop_front();
        m_at = 0;
        m_changed.notify_all();
        return m_current.empty() ? nullptr : &m_current[0];
    }
    void pop() { ++m_at; }
    // Items handed back without waiting, for the giver to use again; at most a few are kept.
    void offer(Batch batch)
    {
        // Shares m_batches with push and peek, so a Handoff used for offers is not also used as a
        // queue; when twelve already wait, the batch is dropped.
        std::lock_guard lock(m_mutex);
        if (m_batches.size() < 12)
            m_batches.push_back(std::move(batch));
    }
    Batch takeOffered()
    {
        // Never waits: an empty result tells the giver to start a new batch.
        std::lock_guard lock(m_mutex);
        if (m_batches.empty())
            return {};
        Batch batch = std::move(m_batches.front());
        m_batches.pop_front();
        return batch;
    }
    bool ok(QString *error)
    {
        // Meant after peek has returned null; m_ok starts false, so a Handoff never closed reads
        // as failed.
        std::lock_guard lock(m_mutex);
        *error = m_error;
        return m_ok;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    Batch m_current;
    size_t m_at = 0;
    bool m_closed = false;
    bool m_ok = false;
    bool m_cancelled = false;
    QString m_error;
};

// Runs `work` on a thread that is told to stop and joined when this ends.
template <typename T>
class Worker
{
public:
    // The thread starts here, running `work` at once.
    Worker(Handoff<T> &handoff, std::function<void()> work) : m_handoff(handoff), m_thread(std::move(work)) {}
    ~Worker()
    {
        // Cancelling first releases work blocked in push, so the join does not wait on a full
        // queue.
        m_handoff.cancel();
        m_thread.join();
    }

private:
    Handoff<T> &m_handoff;
    std::thread m_thread;
};

constexpr size_t batchSize = 256;
constexpr size_t blockRows = 1024;
}

// One new value in a RowBlock: kind picks the union member, and a text keeps only its offset and
// length in the block's bytes, so no cell allocates.
struct SheetRewrite::BandCell
{
    RawValue::Kind kind = RawValue::Kind::Null;   // texts and blobs both as Text
    quint32 length = 0;   // of a text
    union {
        qint64 whole;
        double real;
        quint64 offset;   // of a text in its block's bytes
    };
};

namespace {
// Rows to write, a block at a time: every value in one array, every text in one buffer, so that a
// row costs no allocation. Blocks go back to the maker to be filled again.
struct RowBlock
{
    std::vector<SheetRewrite::BandCell> cells;   // `width` a row
    std::string bytes;
    size_t rows = 0;

    void clear()
    {
        cells.clear();
        bytes.clear();
        rows = 0;
    }
    // Appends exactly width cells for a row: values past row.size() stay Null, and an empty text
    // stays Null so no cell is written for it.
    void add(RawRow row, size_t width)
    {
        ++rows;
        for (size_t c = 0; c < width; ++c) {
            SheetRewrite::BandCell &cell = cells.emplace_back();
            // The union has no initializer, so it is zeroed here.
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
                if (v.text.empty())
                    break;
                cell.kind = RawValue::Kind::Text;
                cell.offset = bytes.size();
                // Invalid UTF-8 is mended through QString so the text written is UTF-8.
                if (XmlScan::isUtf8(v.text)) {
                    bytes.append(v.text);
                } else {   // as Qt reads it: each broken sequence a replacement character
                    const QByteArray mended = QString::fromUtf8(v.text.data(), qsizetype(v.text.size())).toUtf8();
                    bytes.append(mended.constData(), size_t(mended.size()));
                }
                cell.length = quint32(bytes.size() - cell.offset);
            }
            }
        }
    }
};
}

RawRowMaker asRawRows(const RowMaker &make)
{
    // Each row the QVariant maker gives is converted by one RawRowOf, used for every row of the
    // call, and passed to take.
    return [make](const Workbook::RawTake &take) {
        RawRowOf raw;
        return make([&](QVariantList &row) { take(raw(row)); });
    };
}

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
    m_damaged = false;
    if (!m_sheet.start(error))
        return false;
    width = std::clamp(width, 0, XmlScan::maxColumn - left + 1);
    // prepare builds the cell pieces and caches for this band before any row is written.
    prepare(left, width);
    const int right = left + width - 1;

    // The sheet is read on one thread, the new rows are made on the caller's (the source may be
    // bound to it) and written on a third; the packer packs on others.
    Handoff<SheetRow> feed;
    // The reader thread stops at the stream's end or failure, or when push reports the writer side
    // has stopped.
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
            // got is 0 at a clean end and -1 on damage, with why giving the reason.
            feed.close(got == 0, why);
        } catch (const std::exception &) {   // above all bad_alloc
            feed.close(false, QStringLiteral("a sheet is too large"));
        }
    });

    // The Packer keeps the packed data until finish moves it into `packed`.
    ZipPackage::Packer out;
    QByteArray &buffer = out.text();   // written in place, packed a chunk at a time
    const auto flush = [&] { out.step(); };
    // Rows stand in order of their numbers, as spreadsheet programs write them; rows above the
    // band are kept where they are.
    int last = 0;
    // Marks damage when an old row's number is below the previous one; once marked, take returns
    // null and every loop ends.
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

    // Stays top - 1 when no row is made, which tells head() to keep the old range.
    int bottom = top - 1;
    QString failure;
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
                // Old rows with this number are merged; a higher-numbered row waits in the feed.
                for (const SheetRow *row = take(); row && row->number == number; row = take()) {
                    // Rows with no cells, or all cells inside the band, are dropped unparsed.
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
                appendCells(buffer, number, block->cells.data() + r * size_t(width), block->bytes.data());
                // A row with no cells at all is cut back out.
                if (before.isEmpty() && after.isEmpty() && buffer.size() == cellsStart) {
                    buffer.truncate(rowStart);   // nothing in it
                    continue;
                }
                buffer += after;
                buffer += rowClose;
                flush();
            }
            std::vector<RowBlock> done;
            done.push_back(std::move(*block));
            // The block goes back so the maker can reuse its allocations.
            spent.offer(std::move(done));
        }
    };
    if (make && !m_damaged) {
        Handoff<RowBlock> rows;
        Handoff<RowBlock> spent;   // blocks written, to be filled again
        // Set only when writeBand returned without an exception.
        bool written = false;
        {
            Worker<RowBlock> writer(rows, [&] {
                try {
                    writeBand(rows, spent);
                    written = true;
                } catch (const std::exception &) {   // above all bad_alloc
                    failure = QStringLiteral("not enough memory");
                }
                rows.cancel();   // the rows still made are dropped
            });
            std::vector<RowBlock> batch(1);
            bool stopped = false;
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
            // The last partial block is sent only on success while the writer still takes rows.
            if (made.ok() && !stopped && batch.front().rows > 0)
                rows.push(std::move(batch));
            // The maker's result and message go to close, read back below through rows.ok.
            rows.close(made.ok(), made.error());
            if (!made.ok()) {
                *error = made.error().isEmpty() ? QStringLiteral("the rows could not be made") : made.error();
                return false;
            }
        }
        // Without `written` the writer threw; failure also covers a band past the last row.
        if (!written || !failure.isEmpty()) {
            *error = failure.isEmpty() ? damagedSheet : failure;
            return false;
        }
        QString why;
        if (!rows.ok(&why)) {
            *error = why;
            return false;
        }
    }
    // The old rows below the band, in their order.
    for (const SheetRow *row = take(); row; row = take()) {
        copyRow(buffer, *row);
        feed.pop();
        flush();
    }
    QString why;
    if (m_damaged || !feed.ok(&why)) {
        *error = m_damaged || why.isEmpty() ? damagedSheet : why;
        return false;
    }
    buffer += QByteArray::fromStdString("</" + m_prefix + "sheetData>");
    out.append(m_sheet.tail);
    const QByteArray front = head(top, left, width, bottom);
    if (!out.finish({front.constData(), size_t(front.size())}, packed)) {
        *error = QStringLiteral("a sheet cannot be packed");
        return false;
    }
    return true;
}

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
        const bool last = colon == std::string_view::npos
            ? (lastColumn = firstColumn, lastRow = firstRow, first)
            : XmlScan::parseReference(ref.substr(colon + 1), &lastColumn, &lastRow);
        if (!first || !last) {   // no range given: the band's
            firstColumn = lastColumn = left;
            firstRow = lastRow = top;
        }
        out += Workbook::columnName(std::min(firstColumn, left)).toLatin1();
        appendNumber(out, std::min(firstRow, top));
        out += ':';
        out += Workbook::columnName(std::max(lastColumn, left + width - 1)).toLatin1();
        appendNumber(out, std::max(lastRow, bottom));
        out += text.mid(m_sheet.dimensionRef + m_sheet.dimensionRefLength);
    } else {
        out += text;
    }
    out += QByteArray::fromStdString('<' + m_prefix + "sheetData>");
    return out;
}

// Writes one row's band cells through w, a pointer into room reserved past out's size, and sets
// out's size once at the end; only inline texts append through QByteArray, after which room is
// made again for the remaining cells.
void SheetRewrite::appendCells(QByteArray &out, int row, const BandCell *cells, const char *bytes)
{
    char rowText[16];
    const size_t rowLength = size_t(std::to_chars(rowText, rowText + sizeof rowText, row).ptr - rowText);
    const qsizetype width = qsizetype(m_cellOpen.size());
    // Every cell but an inline text is written in place, in room made once for the row: an export
    // writes tens of millions of little pieces.
    const auto makeRoom = [&](qsizetype cells) {
        // Room for `cells` cells at the widest size, plus one; reserve at least doubles capacity
        // so growth stays amortised.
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
    // to_chars is given 32 bytes, the room counted for a number.
    const auto number = [&w](auto n) { w = std::to_chars(w, w + 32, n).ptr; };
    const auto real = [&](double d) {
        // Whole doubles under 1e15 go through the integer form: 3.0 writes 3, while 2.5 uses the
        // double form.
        if (std::trunc(d) == d && std::fabs(d) < 1e15)
            number(qint64(d));   // most weights are whole, and the shortest double takes longer
        else
            number(d);
    };
    const auto writeText = [&](qsizetype c, std::string_view text) {
        if (!m_strings) {
            // Inline text: the preserving middle is chosen when spaceAtEnds says so; the bytes
            // written through w are committed before the escaped text is appended.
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
        // Same text as this column's last one: its index is used again and the table is told
        // through reuse().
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
        // add stores Blob values as Text, so none arrive here.
        case RawValue::Kind::Blob: continue;
        case RawValue::Kind::Whole:
            open(c, m_numberMid);
            // Integers at or beyond 1e15 in size are written through real, in double form.
            if (v.whole > -qint64(1e15) && v.whole < qint64(1e15))
                number(v.whole);
            else
                real(double(v.whole));
            break;
        case RawValue::Kind::Real:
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
            // With a style the serial is written as a number in that style; m_wroteDates records
            // that the style was used.
            if (m_dateStyle >= 0) {
                open(c, m_dateMid);
                number(v.whole);
                m_wroteDates = true;
                break;
            } else {   // without a date format: the date as text
                // Without a style the serial counts days from 30/12/1899, so 2 gives 01/01/1900;
                // an invalid date's empty text writes no cell.
                const QByteArray shown =
                    QDate(1899, 12, 30).addDays(v.whole).toString(QStringLiteral("dd/MM/yyyy")).toUtf8();
                if (!shown.isEmpty())
                    writeText(c, {shown.constData(), size_t(shown.size())});
                continue;
            }
        case RawValue::Kind::Text: writeText(c, {bytes + v.offset, v.length}); continue;
        }
        // Only number, truth and styled date cells reach this point; the others ended their cells
        // themselves or wrote nothing.
        put(m_cellEnd);
    }
    // Commits the bytes written through w.
    out.resize(w - out.constData());
}

// A kept row: as it was, but with its position written out when its order implied it, and with
// the new numbers of the shared strings that its cells use.
void SheetRewrite::copyRow(QByteArray &out, const SheetRow &row)
{
    const QByteArray &text = row.text;
    // A plain text search decides whether to parse: a numbered row with no shared-string cells is
    // copied byte for byte.
    const bool usesStrings = m_strings && (text.contains("t=\"s\"") || text.contains("t='s'"));
    if (row.numbered && !usesStrings) {
        out += text;
        return;
    }
    const XmlScan::Scanner scan({text.constData(), size_t(text.size())});
    const Tag tag = scan.next(0);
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
    // Cells that cannot be walked mark the sheet damaged.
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
        out += " r=\"" + Workbook::columnName(cell.column).toLatin1();
        appendNumber(out, row);
        out += '"';
    }
    // Only a shared-string cell with content is renumbered; others are copied from after the name.
    if (!m_strings || cell.tag.selfClosing || scan.attribute(cell.tag, "t") != "s") {
        append(out, scan.span(afterName, cell.end));
        return;
    }
    // The value of a shared-string cell is the entry's number.
    for (Tag tag = scan.next(cell.tag.end); tag.valid() && tag.start < cell.end; tag = scan.next(tag.end)) {
        if (tag.closing || tag.selfClosing || tag.local() != "v")
            continue;
        const std::string_view value = scan.textAfter(tag);
        // The old entry's index in the new table, negative when the old number is unknown.
        const int index = m_strings->keep(XmlScan::parseWhole(value));
        if (index < 0) {
            m_damaged = true;   // a number the table does not have
            return;
        }
        append(out, scan.span(afterName, tag.end));
        appendNumber(out, index);
        append(out, scan.span(tag.end + qsizetype(value.size()), cell.end));
        return;
    }
    append(out, scan.span(afterName, cell.end));
}

// Reports each cell with a value through `each` as row, column and a QVariant holding text, bool,
// number or date; empty texts and error cells are skipped, and any cell that cannot be read fails
// the whole call.
bool readSheetCells(SheetStream &sheet, const SharedStrings *strings, const std::vector<bool> &dateFormats,
                    const std::function<void(int row, int column, const QVariant &value)> &each, QString *error)
{
    if (!sheet.start(error))
        return false;
    QString text, part;
    SheetRow row;
    int got = 0;
    while ((got = sheet.next(&row, error)) == 1) {
        const bool whole = eachCell(row, [&](const XmlScan::Scanner &scan, const SheetCell &cell) {
            if (cell.tag.selfClosing)
                return true;
            const std::string_view type = scan.attribute(cell.tag, "t");
            std::string_view value;
            bool hasValue = false;
            bool phonetic = false;
            text.clear();
            for (Tag tag = scan.next(cell.tag.end); tag.valid() && tag.start < cell.end; tag = scan.next(tag.end)) {
                // Text inside phonetic runs is left out of the cell's text.
                if (tag.local() == "rPh" && !tag.selfClosing) {
                    phonetic = !tag.closing;
                } else if (!tag.closing && !tag.selfClosing && tag.local() == "v" && !hasValue) {
                    value = scan.textAfter(tag);
                    hasValue = true;
                } else if (!tag.closing && !tag.selfClosing && tag.local() == "t" && !phonetic) {
                    if (!XmlScan::decode(scan.textAfter(tag), &part))
                        return false;
                    text += part;
                }
            }
            if (type == "inlineStr") {
                if (!text.isEmpty())
                    each(row.number, cell.column, text);
                return true;
            }
            if (!hasValue)
                return true;
            if (type == "s") {
                // The shared string must exist: no table or an unknown number fails.
                if (!strings || !strings->text(XmlScan::parseWhole(value), &text))
                    return false;
                if (!text.isEmpty())
                    each(row.number, cell.column, text);
            } else if (type == "str" || type == "d") {
                if (!XmlScan::decode(value, &text))
                    return false;
                if (!text.isEmpty())
                    each(row.number, cell.column, text);
            } else if (type == "b") {
                // "1" or "true" is true, anything else false.
                each(row.number, cell.column, value == "1" || value == "true");
            } else if (type.empty() || type == "n") {
                while (!value.empty() && XmlScan::Scanner::isSpace(value.front()))
                    value.remove_prefix(1);
                while (!value.empty() && XmlScan::Scanner::isSpace(value.back()))
                    value.remove_suffix(1);
                double d = 0;
                // The whole trimmed value must parse as a number.
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), d);
                if (ec != std::errc() || end != value.data() + value.size())
                    return false;
                // The style index picks a date flag: e.g. s="3" with dateFormats[3] set makes the
                // serial a date, if fromSerial gives a valid one.
                const int style = XmlScan::parseWhole(scan.attribute(cell.tag, "s"));
                const QDate date = style >= 0 && size_t(style) < dateFormats.size() && dateFormats[size_t(style)]
                    ? Workbook::fromSerial(d)
                    : QDate();
                if (date.isValid())
                    each(row.number, cell.column, date);
                else
                    each(row.number, cell.column, d);
            }
            return true;   // errors ("e") carry no value
        });
        if (!whole) {
            *error = QStringLiteral("a cell of a sheet is damaged");
            return false;
        }
    }
    // 0 only at a clean end; -1 has already left its reason in error.
    return got == 0;
}
