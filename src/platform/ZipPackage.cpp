/*
 * Reads a workbook's zip package through libzip and packs new entry content with zlib. read()
 * opens the archive and checks each entry's stored stat before any entry is opened; open() and
 * extract() then check one entry's declared size and method and stream it through a Reader, which
 * finds extra bytes or a bad checksum at its end. New content goes through a Packer, which cuts it
 * into 1 MiB chunks deflated on worker threads into one raw deflate stream and hands the pieces,
 * in order, to an EntryOut such as PackedOut. replace() keeps the result keyed by entry index, and
 * replaceFileWith() puts a written file in a target's place with permissions, syncs and a rename.
 */
#include "platform/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace {
// Content is packed once 1 MiB (1 << 20 bytes) has gathered; each such chunk becomes one task.
constexpr qsizetype chunkSize = 1 << 20;

// Between two and six pack tasks run at once: hardware_concurrency() may return 0, which clamps to
// 2, and 16 cores give 6.
size_t workers() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 6); }
}

QString systemError() { return systemError(errno); }

QString systemError(int number) { return QString::fromLocal8Bit(std::strerror(number)); }

ZipPackage::Packer::Packer(EntryOut &out) : m_out(&out) {}

ZipPackage::Packer::~Packer()
{
    // Waits for every chunk still being packed before the queue and its futures are destroyed.
    for (auto &running : m_running)
        running.wait();
}

ZipPackage::Packer::Piece ZipPackage::Packer::pack(QByteArray chunk, bool last)
{
    // Raw deflate; every chunk but the last ends on a byte boundary without closing the stream, so
    // that the chunks joined are one deflate stream.
    Piece piece;
    piece.size = quint64(chunk.size());
    piece.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef *>(chunk.constData()), size_t(chunk.size())));
    // For example, a 1 MiB chunk starts with 266240 bytes of room (a quarter plus 4096); the loop
    // below doubles it whenever deflate fills it.
    piece.packed.resize(chunk.size() / 4 + 4096);   // sheets pack to far less; grown when not
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return piece;
    z.next_in = reinterpret_cast<Bytef *>(chunk.data());
    z.avail_in = uInt(chunk.size());
    // Z_FULL_FLUSH ends the output on a byte boundary and resets the dictionary, so a chunk packed
    // by a fresh stream can follow it; Z_FINISH writes the final block.
    const int mode = last ? Z_FINISH : Z_FULL_FLUSH;
    for (;;) {
        // The output window is worked out from total_out on every round, since resizing may move
        // the buffer.
        z.next_out = reinterpret_cast<Bytef *>(piece.packed.data()) + z.total_out;
        z.avail_out = uInt(piece.packed.size() - qsizetype(z.total_out));
        const int result = deflate(&z, mode);
        if (result == Z_STREAM_ERROR)
            break;
        // A middle chunk is done when all its input is taken and room is still left, which shows
        // the flush was fully written; the last one is done when deflate reports the stream's end.
        if (last ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0) {
            piece.ok = true;
            break;
        }
        piece.packed.resize(piece.packed.size() * 2);
    }
    // On failure ok stays false and the partial output is trimmed anyway; collect() and
    // PackedOut::finish check ok.
    piece.packed.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    // The emptied chunk keeps its capacity and goes back as a spare, so the next chunk needs no
    // new 1 MiB allocation.
    chunk.resize(0);
    piece.spare = std::move(chunk);
    return piece;
}

void ZipPackage::Packer::collect()
{
    // Pieces are collected oldest first, so they reach the output in the order the chunks were
    // appended, whatever order the threads finish in.
    Piece piece = m_running.front().get();
    m_running.pop_front();
    m_spare.push_back(std::move(piece.spare));
    // Once m_ok is false, put() is no longer called (short-circuit), so later pieces are dropped.
    m_ok = m_ok && piece.ok && m_out->put(piece.packed);
    // crc32_combine joins the running checksum with this chunk's, given the chunk's length, so the
    // whole content's checksum never needs its bytes again.
    m_crc = quint32(crc32_combine(m_crc, piece.crc, z_off_t(piece.size)));
    m_size += piece.size;
}

void ZipPackage::Packer::step()
{
    // Only full chunks are packed here; a remainder waits for more text or for finish().
    if (m_chunk.size() < chunkSize)
        return;
    // With the most tasks already running, the oldest is waited on first, which bounds memory to
    // about that many chunks in flight.
    if (m_running.size() >= workers())
        collect();
    // The chunk is moved into the task, leaving m_chunk empty; it is refilled below from a spare
    // buffer when one exists.
    m_running.push_back(std::async(std::launch::async, &Packer::pack, std::move(m_chunk), false));
    if (m_spare.empty()) {
        m_chunk = QByteArray();
        // A fresh buffer reserves a sixteenth extra (1 MiB + 64 KiB), room for callers that write
        // past chunkSize through text() before calling step().
        m_chunk.reserve(chunkSize + (chunkSize >> 4));
    } else {
        m_chunk = std::move(m_spare.back());
        m_spare.pop_back();
    }
}

void ZipPackage::Packer::append(std::string_view text)
{
    while (!text.empty()) {
        // Takes only what fits in the current chunk: with 1048000 bytes held and 10000 to add, 576
        // go in, step() packs the chunk, and the rest loops into the next one.
        const size_t n = std::min(size_t(chunkSize - m_chunk.size()), text.size());
        m_chunk.append(text.data(), qsizetype(n));
        text.remove_prefix(n);
        step();
    }
}

bool ZipPackage::Packer::finish(std::string_view front)
{
    // The final chunk, possibly empty, is packed deferred on this thread when collect() reaches
    // it, after every earlier piece, and closes the stream with Z_FINISH.
    m_running.push_back(std::async(std::launch::deferred, &Packer::pack, std::move(m_chunk), true));
    m_chunk = QByteArray();
    while (!m_running.empty())
        collect();
    m_spare.clear();
    // The front is handed over last, with totals that count only the appended content; the
    // EntryOut puts it first.
    return m_ok && m_out->finish(front, m_crc, m_size);
}

bool ZipPackage::PackedOut::put(const QByteArray &piece)
{
    packed.pieces.push_back(piece);
    return true;
}

bool ZipPackage::PackedOut::finish(std::string_view front, quint32 crc, quint64 size)
{
    // The front packed on its own, ending on a byte boundary so that the rest follows it.
    const Packer::Piece first = Packer::pack(QByteArray(front.data(), qsizetype(front.size())), false);
    if (!first.ok)
        return false;
    // Inserted before every piece put so far, since the entry's data must start with the front.
    packed.pieces.insert(packed.pieces.begin(), first.packed);
    // The front's checksum goes first in crc32_combine and the length passed is that of the bytes
    // after it, matching the order of the bytes.
    packed.crc = quint32(crc32_combine(first.crc, crc, z_off_t(size)));
    packed.size = quint64(front.size()) + size;
    return true;
}

qsizetype ZipPackage::Packed::packedSize() const
{
    qsizetype total = 0;
    for (const QByteArray &piece : pieces)
        total += piece.size();
    return total;
}

QByteArray ZipPackage::Packed::joined() const
{
    QByteArray all;
    all.reserve(packedSize());
    for (const QByteArray &piece : pieces)
        all += piece;
    return all;
}

ZipPackage::ZipPackage() = default;

ZipPackage::~ZipPackage()
{
    // zip_discard closes the archive without writing anything to it.
    if (m_zip)
        zip_discard(m_zip);
}

bool ZipPackage::failed(const QString &why)
{
    m_reason = why;
    m_error = QStringLiteral("Cannot read %1: %2").arg(m_shown, why);
    return false;
}

bool ZipPackage::read(const QString &path)
{
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    // Replacements are keyed by entry index in the old archive, so they are dropped with it.
    m_replaced.clear();
    m_error.clear();
    m_shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    // This failure sets its own message with no reason appended, unlike failed().
    if (!info.isFile() || !info.isReadable()) {
        m_reason = QStringLiteral("no such file");
        m_error = QStringLiteral("Cannot read %1").arg(m_shown);
        return false;
    }
    int code = 0;
    // ZIP_CHECKCONS has libzip check the archive's consistency as it opens it.
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip)
        return failed(QStringLiteral("not a workbook"));
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    // An empty archive, or one with more than maxEntries (10000) entries, is refused before any
    // entry is examined.
    if (count <= 0 || count > maxEntries)
        return failed(QStringLiteral("not a workbook"));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        // ZIP_FL_UNCHANGED reads each entry's stat as stored in the file.
        if (zip_stat_index(m_zip, zip_uint64_t(i), ZIP_FL_UNCHANGED, &st) != 0
            || (st.valid & (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_NAME)) == 0)
            return failed(QStringLiteral("not a workbook"));
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return failed(QStringLiteral("the workbook is encrypted"));
        // A packed size larger than the whole file cannot be real, for example 5 MB claimed inside
        // a 1 MB file.
        if (st.comp_size > zip_uint64_t(info.size()))
            return failed(QStringLiteral("the workbook is damaged"));
    }
    return true;
}

qint64 ZipPackage::indexOf(const QString &name) const
{
    // ZIP_FL_ENC_RAW compares names as stored, against the UTF-8 of the name asked for; -1 when
    // nothing is open or no entry matches.
    return m_zip ? zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_RAW) : -1;
}

bool ZipPackage::contains(const QString &name) const { return indexOf(name) >= 0; }

ZipPackage::Reader::~Reader()
{
    if (m_file)
        zip_fclose(m_file);
}

qsizetype ZipPackage::Reader::read(char *to, qsizetype room)
{
    if (!m_file)
        return -1;
    if (m_got == m_size) {
        // More than declared, or a wrong checksum (found at the end): damaged.
        char spare = 0;
        const zip_int64_t n = zip_fread(m_file, &spare, 1);
        zip_fclose(m_file);
        m_file = nullptr;
        // Once the file is closed, later calls return -1, so reading on past the end reports
        // damage rather than another 0.
        return n == 0 ? 0 : -1;
    }
    // Reads never ask beyond the declared size, so m_got cannot pass m_size.
    const zip_int64_t n = zip_fread(m_file, to, zip_uint64_t(qMin<quint64>(quint64(room), m_size - m_got)));
    // A stream that stops before the declared size also counts as damage.
    if (n <= 0) {
        zip_fclose(m_file);
        m_file = nullptr;
        return -1;
    }
    m_got += quint64(n);
    return qsizetype(n);
}

std::unique_ptr<ZipPackage::Reader> ZipPackage::open(const QString &name)
{
    const qint64 index = indexOf(name);
    if (index < 0) {
        failed(QStringLiteral("the workbook has no %1").arg(name));
        return nullptr;
    }
    zip_stat_t st;
    if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0) {
        failed(QStringLiteral("%1 in the workbook is damaged").arg(name));
        return nullptr;
    }
    // The declared sizes are checked before anything is allocated: against the limit and against
    // what deflate can reach from the packed size.
    if (st.size > zip_uint64_t(maxEntrySize) || (st.size > (1u << 20) && st.size / maxRatio > st.comp_size)) {
        // For example, 300 MiB declared over 1 MiB packed fails, since 300 MiB / 200 is 1.5 MiB,
        // more than the packed size; entries up to 1 MiB skip the ratio test.
        failed(QStringLiteral("%1 in the workbook is too large").arg(name));
        return nullptr;
    }
    // Only stored and deflated entries are read.
    if (st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE) {
        failed(QStringLiteral("%1 in the workbook is packed in a way the station cannot read").arg(name));
        return nullptr;
    }
    auto reader = std::unique_ptr<Reader>(new Reader);
    reader->m_file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    reader->m_size = st.size;
    if (!reader->m_file) {
        failed(QStringLiteral("%1 in the workbook is damaged").arg(name));
        return nullptr;
    }
    return reader;
}

bool ZipPackage::extract(const QString &name, QByteArray *content)
{
    content->clear();
    const std::unique_ptr<Reader> reader = open(name);
    if (!reader)
        return false;
    // Sized to the declared size, already capped by open(); the final read of the loop confirms
    // the entry ends there.
    content->resize(qsizetype(reader->size()));
    qsizetype got = 0;
    for (;;) {
        const qsizetype n = reader->read(content->data() + got, content->size() - got);
        if (n < 0) {
            content->clear();
            return failed(QStringLiteral("%1 in the workbook is damaged").arg(name));
        }
        // 0 comes only after the declared bytes and a clean end, so content then holds exactly
        // size() bytes.
        if (n == 0)
            return true;
        got += n;
    }
}

bool ZipPackage::replace(const QString &name, const QByteArray &content)
{
    PackedOut out;
    Packer packer(out);
    packer.append(content);
    // No front: the entry is the appended content alone.
    if (!packer.finish({})) {
        m_error = QStringLiteral("Cannot pack %1").arg(name);
        return false;
    }
    return replace(name, std::move(out.packed));
}

bool ZipPackage::replace(const QString &name, Packed packed)
{
    const qint64 index = indexOf(name);
    if (index < 0) {
        m_error = QStringLiteral("The workbook has no %1").arg(name);
        return false;
    }
    // Replacing the same entry again overwrites the earlier replacement.
    m_replaced[index] = std::move(packed);
    return true;
}

namespace {
// The process's umask, read without setting it: umask() would set it for every thread at once.
mode_t currentUmask()
{
    // The umask is read in octal from the Umask: line; when the file cannot be opened or has no
    // such line, 022 is assumed.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("Umask:"))
                return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
    return 022;
}
}

Result<void> replaceFileWith(const QString &written, const QString &target, std::optional<unsigned> chosenMode)
{
    const QByteArray from = QFile::encodeName(written);
    const QByteArray to = QFile::encodeName(target);
    // Every failure removes the written file, with errno captured before unlink can change it.
    const auto fail = [&]() -> Result<void> {
        const QString why = systemError();
        ::unlink(from.constData());
        return Failure{why};
    };
    mode_t mode = 0;
    struct stat old;
    // The mode is the one asked for, else the target's current permission bits, else 0666 masked
    // by the umask (umask 022 gives 0644).
    if (chosenMode) {
        mode = mode_t(*chosenMode);
    } else if (::stat(to.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode = 0666 & ~currentUmask();
    }
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail();
    // Permissions and data reach the disk before the rename, so the target name never shows the
    // file without its content.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        // close() may overwrite errno, so it is kept for fail().
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail();
    }
    ::close(fd);
    // On one file system rename replaces the target in a single step.
    if (::rename(from.constData(), to.constData()) != 0)
        return fail();
    // The rename itself is made durable with the folder.
    const int folder = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is not an error; the rename has already taken place.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}
