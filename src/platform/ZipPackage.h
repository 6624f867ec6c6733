#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;
struct zip_stat;

// The zip package that holds a workbook, through libzip: entries unpacked on demand, within limits
// checked before anything is allocated; written again to a new file with some entries replaced and
// the others copied as they are stored.
class ZipPackage
{
public:
    // What a package may declare; anything beyond is refused as damaged.
    static constexpr qint64 maxEntrySize = qint64(512) << 20;
    static constexpr qint64 maxRatio = 200;   // unpacked size to packed size, beyond the first MiB
    static constexpr qint64 maxEntries = 10000;

    // Deflated content as a zip entry stores it.
    struct Packed
    {
        std::vector<QByteArray> pieces;   // one deflate stream, in pieces as they were packed
        quint64 size = 0;
        quint32 crc = 0;
        qsizetype packedSize() const;
        QByteArray joined() const;
    };
    // Where an entry's content goes while it is packed: the pieces of one raw deflate stream in
    // order, then the front, which is known last (a sheet's head, with the range the sheet covers)
    // but stands first.
    class EntryOut
    {
    public:
        virtual ~EntryOut() = default;
        // Before any piece: the front will take at most `room` bytes.
        virtual bool reserveFront(qsizetype room) = 0;
        virtual bool put(const QByteArray &piece) = 0;
        // The pieces put hold `size` bytes with the checksum `crc`.
        virtual bool finish(std::string_view front, quint32 crc, quint64 size) = 0;
    };
    // An entry packed into memory.
    class PackedOut : public EntryOut
    {
    public:
        bool reserveFront(qsizetype) override { return true; }
        bool put(const QByteArray &piece) override;
        bool finish(std::string_view front, quint32 crc, quint64 size) override;
        Packed packed;
    };
    // Content deflated while it is made: full chunks are packed side by side on other threads, and
    // handed on in order as they are done.
    class Packer
    {
    public:
        explicit Packer(EntryOut &out);
        ~Packer();
        Packer(const Packer &) = delete;
        Packer &operator=(const Packer &) = delete;
        // The content not packed yet: callers write to its end and then call step().
        QByteArray &text() { return m_chunk; }
        void step();
        void append(std::string_view text);
        void append(const QByteArray &text) { append(std::string_view(text.constData(), size_t(text.size()))); }
        // Ends the content; `front` goes before everything appended.
        bool finish(std::string_view front);

        // A chunk packed: raw deflate, ending on a byte boundary (the last one ends the stream).
        struct Piece
        {
            QByteArray packed;
            quint32 crc = 0;
            quint64 size = 0;
            bool ok = false;
            QByteArray spare;   // the chunk's buffer, to be used again
        };
        static Piece pack(QByteArray chunk, bool last);

    private:
        void collect();
        EntryOut *m_out;
        QByteArray m_chunk;
        std::deque<std::future<Piece>> m_running;
        std::vector<QByteArray> m_spare;
        quint32 m_crc = 0;
        quint64 m_size = 0;
        bool m_ok = true;
    };

    // The package written anew over a file, entry by entry: save() in steps, for an entry too large
    // to hold in memory. The entries keep their order in the package's directory.
    class Writer
    {
    public:
        Writer(ZipPackage &zip, const QString &path);
        ~Writer();   // nothing is left of a new file that was not committed
        Writer(const Writer &) = delete;
        Writer &operator=(const Writer &) = delete;
        // The entry `name`, packed into the new file as it is made; it stays valid until the next call.
        // The entries before it are copied first, except those named in `later`.
        EntryOut *stream(const QString &name, const QStringList &later = {});
        // The rest (the replaced entries, the others as they are stored), the directory, and the new
        // file put in place.
        bool commit();
        QString error() const { return m_error; }

    private:
        struct Entry;
        class Streamed;
        bool start();
        bool describe(qint64 index, Entry *entry, zip_stat *st);
        bool copy(qint64 index);
        bool writeAll(const char *data, qsizetype size);
        bool fail(const QString &why);
        ZipPackage &m_zip;
        QString m_path;
        QString m_temp;
        int m_fd = -1;
        quint64 m_at = 0;
        std::vector<Entry> m_entries;
        std::vector<bool> m_written;
        std::unique_ptr<Streamed> m_streamed;
        QString m_error;
    };

    ZipPackage();
    ~ZipPackage();
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;

    bool read(const QString &path);
    QString error() const { return m_error; }   // "Cannot read <file>: <reason>"
    QString reason() const { return m_reason; }

    // An entry unpacked a piece at a time: its declared sizes are checked when it is opened, its
    // length and checksum when its end is read.
    class Reader
    {
    public:
        ~Reader();
        // Bytes read into `to`; 0 at the end; -1 when the entry is damaged.
        qsizetype read(char *to, qsizetype room);
        quint64 size() const { return m_size; }

    private:
        friend class ZipPackage;
        zip_file_t *m_file = nullptr;
        quint64 m_size = 0;
        quint64 m_got = 0;
    };

    bool contains(const QString &name) const;
    std::unique_ptr<Reader> open(const QString &name);   // null, with error(), when it cannot be read
    bool extract(const QString &name, QByteArray *content);
    bool replace(const QString &name, const QByteArray &content);
    bool replace(const QString &name, Packed packed);
    // The package with its replacements written over `path` in one step: a new file beside it,
    // with the old file's permissions, synced, then renamed into place.
    bool save(const QString &path);

private:
    qint64 indexOf(const QString &name) const;
    bool failed(const QString &why);

    zip_t *m_zip = nullptr;
    QString m_shown;
    QHash<qint64, Packed> m_replaced;
    QString m_error;
    QString m_reason;
};

// Why the last system call failed, in the system's words (errno).
QString systemError();
// The same for an error number kept from earlier.
QString systemError(int number);

// `written` (a finished file beside `target`) put in target's place: given target's permissions
// (or the usual ones for a new file) unless `mode` names others, synced, renamed, and the folder
// synced. Removed on failure.
Result<void> replaceFileWith(const QString &written, const QString &target, std::optional<unsigned> mode = {});
