// ZipPackage::Writer: a package written anew by the station's own code rather than through libzip,
// so that a large entry goes to the file as it is packed. Entries are written without data
// descriptors: a streamed entry's local header is written last, over room kept for it.
#include "platform/TemporaryFiles.h"
#include "platform/XmlScan.h"
#include "platform/ZipPackage.h"

#include <QDir>
#include <QFile>

#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace {
// Without the 64-bit extensions no size or position may pass this; 0xFFFFFFFF itself tells a reader that the true size is in a 64-bit field, which is not written.
constexpr quint64 zipLimit = 0xFFFFFFFEULL;
// Written both as the version needed to extract and as the low byte of the version made by; 20 is
// format version 2.0, which covers deflate.
constexpr quint16 zipVersion = 20;
// General-purpose flag bit 11 marks a UTF-8 name. Only nonAsciiUtf8 sets it, so pure ASCII names,
// and names that are not valid UTF-8, go without it.
constexpr quint16 utf8Names = 1 << 11;
// An extra field of the station's own that fills the room a streamed entry's header was given.
constexpr quint16 paddingField = 0x7770;
// The fixed part of a local header: a 4-byte signature, 24 bytes from putCommonFields and 2 bytes
// of extra-field length, so 4 + 24 + 2 = 30 bytes before the name.
constexpr qsizetype localHeaderSize = 30;
// A stored deflate block keeps its length in 16 bits, so longer text is split into blocks of at
// most 65535 bytes.
constexpr qsizetype storedBlockMax = 0xFFFF;

void put16(QByteArray &out, quint32 v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// Keeps only the low 32 bits of v, little-endian. That is why each entry is checked with fits()
// before its header is made.
void put32(QByteArray &out, quint64 v)
{
    put16(out, quint32(v & 0xFFFF));
    put16(out, quint32((v >> 16) & 0xFFFF));
}

// Text as stored deflate blocks that do not end the stream: their size is known before they are made.
qsizetype storedSize(qsizetype text) { return text + 5 * ((text + storedBlockMax - 1) / storedBlockMax); }

// Each block is a 5-byte head and the text. The head is a zero byte (a stored block that is not
// final), then LEN and its one's complement NLEN. 70000 bytes become blocks of 65535 and 4465
// bytes, 70010 in all, as storedSize(70000) says. A stored block ends on a byte boundary, so
// packed data written after these blocks continues the same deflate stream. Empty text gives an
// empty array.
QByteArray storedBlocks(std::string_view text)
{
    QByteArray out;
    out.reserve(storedSize(qsizetype(text.size())));
    while (!text.empty()) {
        const size_t n = std::min(text.size(), size_t(storedBlockMax));
        out += '\0';   // not the last block, stored
        put16(out, quint32(n));
        put16(out, quint32(~n & 0xFFFF));
        out.append(text.data(), qsizetype(n));
        text.remove_prefix(n);
    }
    return out;
}

// True only when the name has some byte of 0x80 or more and XmlScan::isUtf8 accepts it.
bool nonAsciiUtf8(const QByteArray &name)
{
    const bool ascii = std::all_of(name.cbegin(), name.cend(), [](char c) { return uchar(c) < 0x80; });
    return !ascii && XmlScan::isUtf8({name.constData(), size_t(name.size())});
}
}

// One entry as the new file holds it. The same fields feed both its local header and its directory
// record, so they must be complete before either is made.
struct ZipPackage::Writer::Entry
{
    // The entry's position in the package read. It picks the entry's m_written slot and its place
    // in the directory.
    qint64 index = -1;
    QByteArray name;
    quint16 flags = 0;
    quint16 method = ZIP_CM_DEFLATE;
    quint16 time = 0;
    quint16 date = 0;
    // The low byte is the version and the high byte the host system. describe fills the high byte
    // when libzip gives the entry's attributes.
    quint16 madeBy = zipVersion;
    quint32 externalAttributes = 0;
    quint32 crc = 0;
    quint64 packedSize = 0;
    quint64 size = 0;
    quint64 offset = 0;

    // What the local header and the directory record both say, in the same order.
    void putCommonFields(QByteArray &out) const
    {
        put16(out, zipVersion);
        put16(out, flags);
        put16(out, method);
        put16(out, time);
        put16(out, date);
        put32(out, crc);
        put32(out, packedSize);
        put32(out, size);
        put16(out, quint32(name.size()));
    }

    // padding is the whole length of the extra field. When it is above zero, the field is one
    // paddingField record whose 4-byte head is followed by padding - 4 zero bytes, so padding must
    // be 0 or from 4 to 0xFFFF. The header is 30 + name + padding bytes long.
    QByteArray localHeader(qsizetype padding) const
    {
        QByteArray out;
        out.reserve(localHeaderSize + name.size() + padding);
        put32(out, 0x04034b50);
        putCommonFields(out);
        put16(out, quint32(padding));
        out += name;
        if (padding > 0) {
            put16(out, paddingField);
            put16(out, quint32(padding - 4));
            out += QByteArray(padding - 4, '\0');
        }
        return out;
    }

    // 46 fixed bytes (4 + 2 + 24 + 16) and then the name. A streamed entry's padding is not
    // repeated here, so the directory's extra-field length is 0 even where the local header's is
    // not.
    QByteArray directoryRecord() const
    {
        QByteArray out;
        put32(out, 0x02014b50);
        put16(out, madeBy);
        putCommonFields(out);
        put16(out, 0);   // no extra field
        put16(out, 0);   // no comment
        put16(out, 0);   // disk
        put16(out, 0);   // internal attributes
        put32(out, externalAttributes);
        put32(out, offset);
        out += name;
        return out;
    }

    bool fits() const { return packedSize <= zipLimit && size <= zipLimit && offset <= zipLimit; }
};

// An entry packed into the file as it comes; its header and front are written over the room kept
// for them once the front is known.
class ZipPackage::Writer::Streamed : public ZipPackage::EntryOut
{
public:
    Streamed(Writer &writer, Entry entry) : m_writer(writer), m_entry(std::move(entry)) {}

    // Writes zeros over room for the largest start the entry can have: the header, a 4-byte
    // padding head, and room bytes of front as stored blocks. For a 24-byte name and a room of
    // 1000 that is 30 + 24 + 4 + 1005 = 1063 bytes. The offset is taken here, where these zeros
    // begin.
    bool reserveFront(qsizetype room) override
    {
        m_entry.offset = m_writer.m_at;
        m_frontRoom = room;
        m_reserved = localHeaderSize + m_entry.name.size() + 4 + storedSize(room);
        return m_writer.writeAll(QByteArray(m_reserved, '\0').constData(), m_reserved);
    }

    // Pieces are refused until reserveFront has run, because their place in the file follows the
    // kept room.
    bool put(const QByteArray &piece) override
    {
        m_packed += quint64(piece.size());
        return m_reserved > 0 && m_writer.writeAll(piece.constData(), piece.size());
    }

    // front is the start of the content as text; crc and size belong to the rest, which went
    // through put. A shorter front leaves more padding. With the 1063 bytes above and a 400-byte
    // front, the blocks take 405 bytes and padding is 1063 - 30 - 24 - 405 = 604.
    bool finish(std::string_view front, quint32 crc, quint64 size) override
    {
        if (m_reserved == 0 || qsizetype(front.size()) > m_frontRoom)
            return m_writer.fail(QStringLiteral("%1 has no room for its start").arg(QString::fromUtf8(m_entry.name)));
        const QByteArray blocks = storedBlocks(front);
        const qsizetype padding = m_reserved - localHeaderSize - m_entry.name.size() - blocks.size();
        // crc32_combine joins the front's CRC with the rest's, given the rest's length, into the
        // CRC of the whole content without reading it again.
        m_entry.crc = quint32(
            crc32_combine(crc32_z(0, reinterpret_cast<const Bytef *>(front.data()), front.size()), crc, z_off_t(size)));
        m_entry.size = quint64(front.size()) + size;
        m_entry.packedSize = quint64(blocks.size()) + m_packed;
        // Padding is 4 + storedSize(room) - storedSize(front). Since the front fits the room, it
        // is never below 4; it passes 0xFFFF when the front falls far enough short of a large
        // room.
        if (padding < 4 || padding > 0xFFFF)
            return m_writer.fail(QStringLiteral("%1 has no room for its start").arg(QString::fromUtf8(m_entry.name)));
        if (!m_entry.fits())
            return m_writer.fail(QStringLiteral("the workbook would be too large"));
        const QByteArray start = m_entry.localHeader(padding) + blocks;
        Q_ASSERT(start.size() == m_reserved);
        // pwrite writes at the kept offset without moving the file position, so m_at and the
        // packed data already written stay valid.
        if (::pwrite(m_writer.m_fd, start.constData(), size_t(start.size()), off_t(m_entry.offset)) != start.size())
            return m_writer.fail(systemError());
        // The entry is marked only once its header is in place, so commit does not copy it again.
        m_writer.m_written[size_t(m_entry.index)] = true;
        m_writer.m_entries.push_back(m_entry);
        m_done = true;
        return true;
    }

    bool done() const { return m_done; }

private:
    Writer &m_writer;
    Entry m_entry;
    qsizetype m_frontRoom = 0;
    qsizetype m_reserved = 0;
    quint64 m_packed = 0;
    bool m_done = false;
};

ZipPackage::Writer::Writer(ZipPackage &zip, const QString &path) : m_zip(zip), m_path(path) {}

// The streamed entry is destroyed first because it refers to this writer. Unless commit got that
// far, the descriptor is closed and the temporary file removed, so the file at m_path is left as
// it was.
ZipPackage::Writer::~Writer()
{
    m_streamed.reset();
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temp.isEmpty())
        QFile::remove(m_temp);
}

// Only the first reason is kept. Returning false lets callers write return fail(...).
bool ZipPackage::Writer::fail(const QString &why)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(m_path), why);
    return false;
}

// Opens the output only once. Later calls return true while the file is open, and false for good
// once an error has been set.
bool ZipPackage::Writer::start()
{
    if (m_fd >= 0)
        return true;
    if (!m_error.isEmpty())
        return false;
    if (!m_zip.m_zip)
        return fail(QStringLiteral("nothing was read"));
    QByteArray temp = QFile::encodeName(TemporaryFiles::besideTemplate(m_path));
    // mkostemp fills in the template in place, so the name is decoded from the buffer after the
    // call.
    m_fd = mkostemp(temp.data(), O_CLOEXEC);
    if (m_fd < 0)
        return fail(systemError());
    m_temp = QFile::decodeName(temp);
    // One flag for each entry read; a negative count from libzip gives no entries.
    m_written.assign(size_t(std::max<zip_int64_t>(0, zip_get_num_entries(m_zip.m_zip, 0))), false);
    return true;
}

// Loops over short writes and retries on EINTR. A return of 0 counts as a failure, so the loop
// cannot spin. m_at counts every byte appended and so is the offset of the next header.
bool ZipPackage::Writer::writeAll(const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(systemError());
        data += n;
        size -= n;
        m_at += quint64(n);
    }
    return true;
}

// What the package read says of an entry, as its new header repeats it: all but the content's.
bool ZipPackage::Writer::describe(qint64 index, Entry *entry, zip_stat_t *st)
{
    const char *name = zip_get_name(m_zip.m_zip, zip_uint64_t(index), ZIP_FL_ENC_RAW);
    if (!name || zip_stat_index(m_zip.m_zip, zip_uint64_t(index), 0, st) != 0)
        return fail(QStringLiteral("the workbook read is damaged"));
    entry->index = index;
    entry->name = QByteArray(name);
    // The current position, so an entry must be described just before its header is written.
    entry->offset = m_at;
    entry->flags = nonAsciiUtf8(entry->name) ? utf8Names : 0;
    // Time is packed as hour << 11 | minute << 5 | seconds / 2, so 14:30:59 gives 28672 + 960 + 29
    // = 29661. Date is packed as (year - 1980) << 9 | month << 5 | day. tm_year counts from 1900,
    // so dates before 1980 stay 0.
    if (st->valid & ZIP_STAT_MTIME) {
        tm local{};
        if (localtime_r(&st->mtime, &local) && local.tm_year >= 80) {
            entry->time = quint16((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
            entry->date = quint16(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
        }
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(m_zip.m_zip, zip_uint64_t(index), 0, &system, &attributes) == 0) {
        entry->madeBy = quint16((system << 8) | zipVersion);
        entry->externalAttributes = attributes;
    }
    return true;
}

// A replaced entry is written from the deflated pieces held in m_replaced, with their CRC and
// sizes. Any other entry's packed bytes are read with ZIP_FL_COMPRESSED, so nothing is unpacked or
// packed again and its method, CRC and sizes carry over.
bool ZipPackage::Writer::copy(qint64 index)
{
    Entry entry;
    zip_stat_t st;
    if (!describe(index, &entry, &st))
        return false;
    const auto replaced = m_zip.m_replaced.constFind(index);
    if (replaced != m_zip.m_replaced.cend()) {
        entry.method = ZIP_CM_DEFLATE;
        entry.crc = replaced->crc;
        entry.size = replaced->size;
        entry.packedSize = quint64(replaced->packedSize());
        if (!entry.fits())
            return fail(QStringLiteral("the workbook would be too large"));
        const QByteArray header = entry.localHeader(0);
        if (!writeAll(header.constData(), header.size()))
            return false;
        for (const QByteArray &piece : replaced->pieces)
            if (!writeAll(piece.constData(), piece.size()))
                return false;
    } else {   // as it is stored
        entry.method = st.comp_method;
        entry.crc = st.crc;
        entry.size = st.size;
        entry.packedSize = st.comp_size;
        if (!entry.fits())
            return fail(QStringLiteral("the workbook would be too large"));
        const QByteArray header = entry.localHeader(0);
        if (!writeAll(header.constData(), header.size()))
            return false;
        zip_file_t *file = zip_fopen_index(m_zip.m_zip, zip_uint64_t(index), ZIP_FL_COMPRESSED);
        if (!file)
            return fail(QStringLiteral("the workbook read is damaged"));
        // Copied in 256 KiB pieces. A read of 0 or less before comp_size bytes have arrived counts
        // as damage.
        QByteArray buffer(256 << 10, Qt::Uninitialized);
        quint64 left = st.comp_size;
        bool ok = true;
        while (ok && left > 0) {
            const zip_int64_t n = zip_fread(file, buffer.data(),
                                            std::min<zip_uint64_t>(left, zip_uint64_t(buffer.size())));
            ok = n > 0 ? writeAll(buffer.constData(), qsizetype(n))
                       : fail(QStringLiteral("the workbook read is damaged"));
            left -= n > 0 ? quint64(n) : 0;
        }
        zip_fclose(file);
        if (!ok)
            return false;
    }
    m_written[size_t(index)] = true;
    m_entries.push_back(entry);
    return true;
}

// Copies every earlier entry not yet written, except those named in later, which commit copies
// afterwards. A name in later that the package lacks gives -1 and holds nothing back. The returned
// entry belongs to this writer and is replaced by the next call. Its caller must run reserveFront,
// put and finish, in that order, before the next stream or commit.
ZipPackage::EntryOut *ZipPackage::Writer::stream(const QString &name, const QStringList &later)
{
    if (!start())
        return nullptr;
    const qint64 index = m_zip.indexOf(name);
    if (index < 0) {
        fail(QStringLiteral("the workbook has no %1").arg(name));
        return nullptr;
    }
    if (m_streamed && !m_streamed->done()) {
        fail(QStringLiteral("%1 was not finished").arg(name));
        return nullptr;
    }
    std::vector<qint64> held;
    for (const QString &other : later)
        held.push_back(m_zip.indexOf(other));
    for (qint64 i = 0; i < index; ++i)
        if (!m_written[size_t(i)] && std::find(held.cbegin(), held.cend(), i) == held.cend() && !copy(i))
            return nullptr;
    Entry entry;
    zip_stat_t st;
    if (!describe(index, &entry, &st))
        return nullptr;
    m_streamed = std::make_unique<Streamed>(*this, entry);
    return m_streamed.get();
}

bool ZipPackage::Writer::commit()
{
    if (!start())
        return false;
    if (m_streamed && !m_streamed->done())
        return fail(QStringLiteral("an entry was not finished"));
    for (qint64 i = 0; i < qint64(m_written.size()); ++i)
        if (!m_written[size_t(i)] && !copy(i))
            return false;
    // Held-back entries lie later in the file than their index suggests; the directory still lists
    // entries by their index in the package read.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) { return a.index < b.index; });
    const quint64 directoryStart = m_at;
    for (const Entry &entry : m_entries) {
        const QByteArray record = entry.directoryRecord();
        if (!writeAll(record.constData(), record.size()))
            return false;
    }
    // Checked after the directory, so that both its offset and its size fit the end record's
    // 32-bit fields.
    if (m_at > zipLimit)
        return fail(QStringLiteral("the workbook would be too large"));
    // End record: signature, this disk and the directory's disk (both 0), the entry count on this
    // disk and in all, the directory's size and offset, and a comment length of 0.
    QByteArray end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    put16(end, quint32(m_entries.size()));
    put16(end, quint32(m_entries.size()));
    put32(end, m_at - directoryStart);
    put32(end, directoryStart);
    put16(end, 0);
    if (!writeAll(end.constData(), end.size()))
        return false;
    // close is checked because a write error may only show there. std::exchange sets m_fd to -1 so
    // the destructor does not close it again.
    if (::close(std::exchange(m_fd, -1)) != 0)
        return fail(systemError());
    // m_temp is emptied before the file is handed over, so the destructor no longer removes it.
    const QString written = std::exchange(m_temp, QString());
    if (const Result<void> replaced = replaceFileWith(written, m_path); !replaced.ok())
        return fail(replaced.error());
    return true;
}

// A save with nothing streamed: commit copies every entry, the replaced ones from memory. The
// writer's message is kept in m_error on either outcome.
bool ZipPackage::save(const QString &path)
{
    Writer writer(*this, path);
    const bool saved = writer.commit();
    m_error = writer.error();
    return saved;
}
