#include "platform/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {
constexpr quint32 localHeaderSignature = 0x04034b50;
constexpr quint32 centralHeaderSignature = 0x02014b50;
constexpr quint32 endSignature = 0x06054b50;
constexpr quint16 deflated = 8;
constexpr quint16 encryptedFlag = 0x0001;
constexpr quint16 sizesAfterDataFlag = 0x0008;

quint16 u16(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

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

bool ZipPackage::read(const QString &path)
{
    m_entries.clear();
    m_error.clear();
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Cannot read %1").arg(shown);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const auto broken = [&] {
        m_entries.clear();
        m_error = QStringLiteral("Cannot read %1: not a workbook").arg(shown);
        return false;
    };

    // The end record lies in the last 64 KiB (it may carry a comment).
    qsizetype end = -1;
    for (qsizetype at = bytes.size() - 22; at >= 0 && at >= bytes.size() - 22 - 0xffff; --at) {
        if (u32(bytes, at) == endSignature) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return broken();
    const int count = u16(bytes, end + 10);
    qsizetype at = u32(bytes, end + 16);
    for (int i = 0; i < count; ++i) {
        if (at + 46 > bytes.size() || u32(bytes, at) != centralHeaderSignature)
            return broken();
        Entry entry;
        entry.versionMadeBy = u16(bytes, at + 4);
        entry.flags = u16(bytes, at + 8);
        entry.method = u16(bytes, at + 10);
        entry.time = u16(bytes, at + 12);
        entry.date = u16(bytes, at + 14);
        entry.crc = u32(bytes, at + 16);
        entry.packedSize = u32(bytes, at + 20);
        entry.size = u32(bytes, at + 24);
        const int nameLength = u16(bytes, at + 28);
        const int extraLength = u16(bytes, at + 30);
        const int commentLength = u16(bytes, at + 32);
        entry.externalAttributes = u32(bytes, at + 38);
        const qsizetype local = u32(bytes, at + 42);
        entry.name = bytes.mid(at + 46, nameLength);
        at += 46 + nameLength + extraLength + commentLength;

        if ((entry.flags & encryptedFlag) || (entry.method != 0 && entry.method != deflated)
            || entry.packedSize == 0xffffffff || entry.size == 0xffffffff)
            return broken();
        if (local + 30 > bytes.size() || u32(bytes, local) != localHeaderSignature)
            return broken();
        const qsizetype data = local + 30 + u16(bytes, local + 26) + u16(bytes, local + 28);
        if (data + entry.packedSize > bytes.size())
            return broken();
        entry.packed = bytes.mid(data, entry.packedSize);
        entry.flags &= ~sizesAfterDataFlag;   // written again with the sizes in front
        m_entries << entry;
    }
    return !m_entries.isEmpty() || broken();
}

int ZipPackage::find(const QString &name) const
{
    const QByteArray wanted = name.toUtf8();
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).name == wanted)
            return i;
    return -1;
}

bool ZipPackage::extract(const QString &name, QByteArray *content)
{
    const int i = find(name);
    if (i < 0) {
        m_error = QStringLiteral("The workbook has no %1").arg(name);
        return false;
    }
    const Entry &entry = m_entries.at(i);
    if (entry.method == 0) {
        *content = entry.packed;
        return true;
    }
    content->resize(entry.size);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        m_error = QStringLiteral("Cannot unpack %1").arg(name);
        return false;
    }
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(entry.packed.constData()));
    z.avail_in = uInt(entry.packed.size());
    z.next_out = reinterpret_cast<Bytef *>(content->data());
    z.avail_out = uInt(content->size());
    const int result = inflate(&z, Z_FINISH);
    const bool whole = result == Z_STREAM_END && z.total_out == entry.size;
    inflateEnd(&z);
    if (!whole || crc32_z(0, reinterpret_cast<const Bytef *>(content->constData()), size_t(content->size())) != entry.crc) {
        m_error = QStringLiteral("%1 in the workbook is damaged").arg(name);
        return false;
    }
    return true;
}

namespace {
// Raw deflate of one chunk; every chunk but the last ends on a byte boundary without closing the
// stream, so that the chunks joined are one deflate stream.
bool deflateChunk(const char *data, qsizetype size, bool last, QByteArray *packed)
{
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
    return last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
}
}

bool ZipPackage::replace(const QString &name, const QByteArray &content)
{
    const int i = find(name);
    if (i < 0) {
        m_error = QStringLiteral("The workbook has no %1").arg(name);
        return false;
    }
    if (quint64(content.size()) >= 0xffffffffULL) {
        m_error = QStringLiteral("%1 is too large").arg(name);
        return false;
    }
    // A large entry is packed in chunks side by side.
    constexpr qsizetype chunkSize = 4 << 20;
    const qsizetype count = qMax<qsizetype>(1, (content.size() + chunkSize - 1) / chunkSize);
    std::vector<QByteArray> chunks;
    chunks.resize(size_t(count));
    std::vector<char> ok(size_t(count), 0);
    const auto pack = [&](qsizetype first, qsizetype step) {
        for (qsizetype k = first; k < count; k += step) {
            const qsizetype from = k * chunkSize;
            ok[size_t(k)] = char(deflateChunk(content.constData() + from, qMin(chunkSize, content.size() - from),
                                              k == count - 1, &chunks[size_t(k)]));
        }
    };
    const qsizetype workers = qMin<qsizetype>(count, qMax(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (qsizetype w = 1; w < workers; ++w)
        threads.emplace_back(pack, w, workers);
    pack(0, workers);
    for (std::thread &t : threads)
        t.join();
    if (std::find(ok.begin(), ok.end(), 0) != ok.end()) {
        m_error = QStringLiteral("Cannot pack %1").arg(name);
        return false;
    }
    QByteArray packed;
    qsizetype total = 0;
    for (const QByteArray &chunk : chunks)
        total += chunk.size();
    packed.reserve(total);
    for (const QByteArray &chunk : chunks)
        packed += chunk;

    Entry &entry = m_entries[i];
    entry.method = deflated;
    entry.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef *>(content.constData()), size_t(content.size())));
    entry.size = quint32(content.size());
    entry.packedSize = quint32(packed.size());
    entry.packed = packed;
    return true;
}

bool ZipPackage::write(QIODevice &out)
{
    QByteArray directory;
    quint32 offset = 0;
    for (const Entry &entry : std::as_const(m_entries)) {
        QByteArray header;
        put32(header, localHeaderSignature);
        put16(header, 20);
        put16(header, entry.flags);
        put16(header, entry.method);
        put16(header, entry.time);
        put16(header, entry.date);
        put32(header, entry.crc);
        put32(header, entry.packedSize);
        put32(header, entry.size);
        put16(header, quint16(entry.name.size()));
        put16(header, 0);
        header += entry.name;

        put32(directory, centralHeaderSignature);
        put16(directory, entry.versionMadeBy);
        put16(directory, 20);
        put16(directory, entry.flags);
        put16(directory, entry.method);
        put16(directory, entry.time);
        put16(directory, entry.date);
        put32(directory, entry.crc);
        put32(directory, entry.packedSize);
        put32(directory, entry.size);
        put16(directory, quint16(entry.name.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, entry.externalAttributes);
        put32(directory, offset);
        directory += entry.name;

        if (out.write(header) != header.size() || out.write(entry.packed) != entry.packed.size()) {
            m_error = out.errorString();
            return false;
        }
        const quint64 next = quint64(offset) + quint64(header.size()) + quint64(entry.packed.size());
        if (next >= 0xffffffffULL) {
            m_error = QStringLiteral("The workbook is too large");
            return false;
        }
        offset = quint32(next);
    }
    QByteArray end;
    put32(end, endSignature);
    put16(end, 0);
    put16(end, 0);
    put16(end, quint16(m_entries.size()));
    put16(end, quint16(m_entries.size()));
    put32(end, quint32(directory.size()));
    put32(end, offset);
    put16(end, 0);
    if (out.write(directory) != directory.size() || out.write(end) != end.size()) {
        m_error = out.errorString();
        return false;
    }
    return true;
}
