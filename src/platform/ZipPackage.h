#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <deque>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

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
    // Content deflated while it is made: full chunks are packed side by side on other threads.
    class Packer
    {
    public:
        Packer();
        ~Packer();
        // The content not packed yet: callers write to its end and then call step().
        QByteArray &text() { return m_chunk; }
        void step();
        void append(std::string_view text);
        void append(const QByteArray &text) { append(std::string_view(text.constData(), size_t(text.size()))); }
        // Ends the content; `front` goes before everything appended.
        bool finish(std::string_view front, Packed *packed);

    private:
        struct Piece
        {
            QByteArray packed;
            quint32 crc = 0;
            quint64 size = 0;
            bool ok = false;
            QByteArray spare;   // the chunk's buffer, to be used again
        };
        static Piece pack(QByteArray chunk, bool last);
        void collect();
        QByteArray m_chunk;
        std::deque<std::future<Piece>> m_running;
        std::deque<Piece> m_done;
        std::vector<QByteArray> m_spare;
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

// `written` (a finished file beside `target`) put in target's place: given target's permissions
// (or the usual ones for a new file), synced, renamed, and the folder synced. Removed on failure.
Result<void> replaceFileWith(const QString &written, const QString &target);
