/*
 * Reads a whole zip package into memory and parses its central directory by hand, keeping each
 * entry's header fields and packed bytes; single parts can then be unpacked or replaced with
 * freshly deflated content, and all parts written out again as a new package. read() fills the
 * parts that find(), extract(), replace() and write() work on; find() matches names exactly as
 * UTF-8. write() emits each local header and its data, then the directory and end record, counting
 * offsets as it goes. Only 32-bit records are handled: encrypted entries, methods other than store
 * and deflate, and 0xffffffff sizes are refused.
 */
#include "platform/ZipParts.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {
// Zip signatures and flag bits; flag 0x0008 marks sizes written after the data in a data
// descriptor.
constexpr quint32 localHeaderSignature = 0x04034b50;
constexpr quint32 centralHeaderSignature = 0x02014b50;
constexpr quint32 endSignature = 0x06054b50;
constexpr quint16 deflated = 8;
constexpr quint16 encryptedFlag = 0x0001;
constexpr quint16 sizesAfterDataFlag = 0x0008;

// Little-endian reads at a byte offset; the bytes read must lie inside the buffer.
quint16 u16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// Appended little-endian, as every zip field is stored.
void put16(QByteArray &b, quint16 v)
{
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
}

bool ZipParts::read(const QString &path)
{
    m_parts.clear();
    m_error.clear();
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Cannot read %1").arg(shown);
        return false;
    }
    // The whole file is held in memory while it is parsed; each part keeps its own copy of its
    // packed bytes.
    m_file = file.readAll();
    const auto broken = [&] {
        m_parts.clear();
        m_error = QStringLiteral("Cannot read %1: not a workbook").arg(shown);
        return false;
    };

    // The end record lies in the last 64 KiB (it may carry a comment).
    qsizetype end = -1;
    // Searched backwards from the last offset where a 22-byte end record fits, over at most 65535
    // bytes of comment: a 100-byte file is scanned from offset 78 down to 0, and a file under 22
    // bytes not at all.
    for (qsizetype at = m_file.size() - 22; at >= 0 && at >= m_file.size() - 22 - 0xffff; --at) {
        if (u32(m_file, at) == endSignature) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return broken();
    // Offsets 10 and 16 of the end record hold the total entry count and the directory's start.
    const int count = u16(m_file, end + 10);
    qsizetype at = u32(m_file, end + 16);
    for (int i = 0; i < count; ++i) {
        if (at + 46 > m_file.size() || u32(m_file, at) != centralHeaderSignature)
            return broken();
        Part part;
        part.versionMadeBy = u16(m_file, at + 4);
        part.flags = u16(m_file, at + 8);
        part.method = u16(m_file, at + 10);
        part.time = u16(m_file, at + 12);
        part.date = u16(m_file, at + 14);
        part.crc = u32(m_file, at + 16);
        part.packedSize = u32(m_file, at + 20);
        part.size = u32(m_file, at + 24);
        const int nameLength = u16(m_file, at + 28);
        const int extraLength = u16(m_file, at + 30);
        const int commentLength = u16(m_file, at + 32);
        part.externalAttributes = u32(m_file, at + 38);
        const qsizetype local = u32(m_file, at + 42);
        part.name = m_file.mid(at + 46, nameLength);
        // The next header follows this one's 46 fixed bytes, name, extra field and comment.
        at += 46 + nameLength + extraLength + commentLength;

        // The 0xffffffff sizes mean the real sizes lie in a ZIP64 extra field, which is not read.
        if ((part.flags & encryptedFlag) || (part.method != 0 && part.method != deflated)
            || part.packedSize == 0xffffffff || part.size == 0xffffffff)
            return broken();
        if (local + 30 > m_file.size() || u32(m_file, local) != localHeaderSignature)
            return broken();
        // The data starts after the local header's own name and extra lengths (offsets 26 and 28),
        // which may differ from the directory's.
        const qsizetype data = local + 30 + u16(m_file, local + 26) + u16(m_file, local + 28);
        if (data + part.packedSize > m_file.size())
            return broken();
        part.packed = m_file.mid(data, part.packedSize);
        // write() puts the sizes in the local header and copies only the packed data, without any
        // data descriptor, so the flag is cleared.
        part.flags &= ~sizesAfterDataFlag;   // written again with the sizes in front
        m_parts << part;
    }
    m_file.clear();
    // The file buffer is freed; a package with no parts fails.
    return !m_parts.isEmpty() || broken();
}

int ZipParts::find(const QString &name) const
{
    // Names compare as raw bytes with the name's UTF-8; the first match wins.
    const QByteArray wanted = name.toUtf8();
    for (int i = 0; i < m_parts.size(); ++i)
        if (m_parts.at(i).name == wanted)
            return i;
    return -1;
}

bool ZipParts::extract(const QString &name, QByteArray *content)
{
    const int i = find(name);
    if (i < 0) {
        m_error = QStringLiteral("The workbook has no part %1").arg(name);
        return false;
    }
    const Part &part = m_parts.at(i);
    // Stored parts come back as they are, with no checksum check.
    if (part.method == 0) {
        *content = part.packed;
        return true;
    }
    // Sized to the declared size and inflated in one Z_FINISH call: a stream that needs more room
    // does not reach Z_STREAM_END and fails.
    content->resize(part.size);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        m_error = QStringLiteral("Cannot unpack %1").arg(name);
        return false;
    }
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(part.packed.constData()));
    z.avail_in = uInt(part.packed.size());
    z.next_out = reinterpret_cast<Bytef *>(content->data());
    z.avail_out = uInt(content->size());
    const int result = inflate(&z, Z_FINISH);
    // Whole only when the stream ends having produced exactly the declared size; the output's CRC
    // must then match as well.
    const bool whole = result == Z_STREAM_END && z.total_out == part.size;
    inflateEnd(&z);
    if (!whole || crc32_z(0, reinterpret_cast<const Bytef *>(content->constData()), size_t(content->size())) != part.crc) {
        m_error = QStringLiteral("The part %1 of the workbook is damaged").arg(name);
        return false;
    }
    return true;
}

namespace {
// Raw deflate of one piece; every piece but the last ends on a byte boundary without closing the
// stream, so that the pieces joined are one deflate stream.
bool deflatePiece(const char *data, qsizetype size, bool last, QByteArray *packed)
{
    // compressBound plus 16 bytes gives one deflate call room for the whole piece and its flush
    // marker.
    packed->resize(qsizetype(compressBound(uLong(size))) + 16);
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef *>(packed->data());
    z.avail_out = uInt(packed->size());
    const int result = deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
    packed->resize(qsizetype(z.total_out));
    deflateEnd(&z);
    // A middle piece must have taken all its input and be flushed without ending the stream.
    return last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
}
}

bool ZipParts::replace(const QString &name, const QByteArray &content)
{
    const int i = find(name);
    if (i < 0) {
        m_error = QStringLiteral("The workbook has no part %1").arg(name);
        return false;
    }
    // Sizes at or above 0xffffffff would need ZIP64 records, which write() does not produce.
    if (quint64(content.size()) >= 0xffffffffULL) {
        m_error = QStringLiteral("The part %1 is too large").arg(name);
        return false;
    }
    // A large part is packed in pieces side by side.
    constexpr qsizetype pieceSize = 4 << 20;
    // For example, 10 MiB makes three pieces (4, 4 and 2 MiB); empty content still makes one
    // piece, packed as the last, so the stream is closed.
    const qsizetype count = qMax<qsizetype>(1, (content.size() + pieceSize - 1) / pieceSize);
    std::vector<QByteArray> pieces;
    pieces.resize(size_t(count));
    std::vector<char> ok(size_t(count), 0);
    // Worker w packs pieces w, w + workers, and so on, writing only its own slots of pieces and
    // ok.
    const auto pack = [&](qsizetype first, qsizetype step) {
        for (qsizetype k = first; k < count; k += step) {
            const qsizetype from = k * pieceSize;
            ok[size_t(k)] = deflatePiece(content.constData() + from, qMin(pieceSize, content.size() - from),
                                         k == count - 1, &pieces[size_t(k)]);
        }
    };
    // No more workers than pieces; a hardware_concurrency() of 0 counts as 1.
    const qsizetype workers = qMin<qsizetype>(count, qMax(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (qsizetype w = 1; w < workers; ++w)
        threads.emplace_back(pack, w, workers);
    // This thread takes share 0 itself, then joins the others before any result is read.
    pack(0, workers);
    for (std::thread &t : threads)
        t.join();
    if (std::find(ok.begin(), ok.end(), 0) != ok.end()) {
        m_error = QStringLiteral("Cannot pack %1").arg(name);
        return false;
    }
    QByteArray packed;
    qsizetype total = 0;
    for (const QByteArray &piece : pieces)
        total += piece.size();
    packed.reserve(total);
    for (const QByteArray &piece : pieces)
        packed += piece;

    Part &part = m_parts[i];
    part.method = deflated;
    // Checksum and size are those of the unpacked content; flags, time, date and name stay as
    // read.
    part.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef *>(content.constData()), size_t(content.size())));
    part.size = quint32(content.size());
    part.packedSize = quint32(packed.size());
    part.packed = packed;
    return true;
}

bool ZipParts::write(QIODevice &out)
{
    QByteArray directory;
    quint32 offset = 0;
    // offset is where each local header starts, which its directory entry records.
    for (const Part &part : std::as_const(m_parts)) {
        QByteArray header;
        put32(header, localHeaderSignature);
        // Version needed 2.0, enough for deflate; the local header carries no extra field.
        put16(header, 20);
        put16(header, part.flags);
        put16(header, part.method);
        put16(header, part.time);
        put16(header, part.date);
        put32(header, part.crc);
        put32(header, part.packedSize);
        put32(header, part.size);
        put16(header, quint16(part.name.size()));
        put16(header, 0);
        header += part.name;

        put32(directory, centralHeaderSignature);
        put16(directory, part.versionMadeBy);
        put16(directory, 20);
        put16(directory, part.flags);
        put16(directory, part.method);
        put16(directory, part.time);
        put16(directory, part.date);
        put32(directory, part.crc);
        put32(directory, part.packedSize);
        put32(directory, part.size);
        put16(directory, quint16(part.name.size()));
        // Extra and comment lengths, disk number and internal attributes are all written as zero.
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, part.externalAttributes);
        put32(directory, offset);
        directory += part.name;

        if (out.write(header) != header.size() || out.write(part.packed) != part.packed.size()) {
            m_error = out.errorString();
            return false;
        }
        const quint64 next = quint64(offset) + quint64(header.size()) + quint64(part.packed.size());
        // Offsets must fit 32 bits, so a package reaching 0xffffffff bytes is refused.
        if (next >= 0xffffffffULL) {
            m_error = QStringLiteral("The workbook is too large");
            return false;
        }
        offset = quint32(next);
    }
    QByteArray end;
    put32(end, endSignature);
    // Disk numbers zero, then the entry counts on this disk and in all, the directory's size and
    // start, and no comment.
    put16(end, 0);
    put16(end, 0);
    put16(end, quint16(m_parts.size()));
    put16(end, quint16(m_parts.size()));
    put32(end, quint32(directory.size()));
    put32(end, offset);
    put16(end, 0);
    if (out.write(directory) != directory.size() || out.write(end) != end.size()) {
        m_error = out.errorString();
        return false;
    }
    return true;
}
