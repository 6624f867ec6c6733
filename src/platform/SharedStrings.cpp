#include "platform/SharedStrings.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

using XmlScan::append;
using XmlScan::Tag;

// Texts to their numbers: an export looks up every text cell of every row, so the table is a flat
// array of small slots (a part of the hash and where the text is kept), and each text is kept with
// its number and length in blocks that never move, so that a look-up reads two places in memory.
class SharedStrings::TextNumbers
{
public:
    // The number stored for a text (UTF-8); a new text's number is -1 for the caller to fill in.
    int &find(std::string_view text)
    {
        if ((m_kept.size() + 1) * 2 > m_slots.size())
            rehash(std::max<size_t>(1024, m_slots.size() * 2));
        const quint64 hash = hashOf(text);
        const quint64 tag = hash >> (64 - tagBits);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const quint64 slot = m_slots[i];
            if (slot == 0) {
                const quint64 at = keep(text);
                m_kept.push_back(at);
                m_slots[i] = (tag << placeBits) | at;
                return record(at)->number;
            }
            if ((slot >> placeBits) == tag) {
                Record *known = record(slot & placeMask);
                if (known->length == text.size() && std::memcmp(known->bytes(), text.data(), text.size()) == 0)
                    return known->number;
            }
        }
    }

    // Room for about `count` texts without growing the table on the way.
    void reserve(size_t count)
    {
        size_t capacity = 1024;
        while (capacity < count * 2 + 2)
            capacity *= 2;
        if (capacity > m_slots.size())
            rehash(capacity);
    }

private:
    static constexpr size_t blockBits = 19;
    static constexpr size_t blockSize = size_t(1) << blockBits;
    static constexpr int tagBits = 22;
    static constexpr int placeBits = 64 - tagBits;   // a block's number, then the offset in it, plus 1
    static constexpr quint64 placeMask = (quint64(1) << placeBits) - 1;

    struct Record
    {
        int number;
        quint32 length;
        const char *bytes() const { return reinterpret_cast<const char *>(this + 1); }
    };

    // Eight bytes at a time, multiplied and mixed: short texts that differ in one digit spread well.
    static quint64 hashOf(std::string_view text)
    {
        constexpr quint64 k = 0x9E3779B97F4A7C15ULL;
        quint64 h = quint64(text.size()) * k;
        const char *p = text.data();
        size_t n = text.size();
        for (; n >= 8; p += 8, n -= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * k;
            h ^= h >> 29;
        }
        if (n > 0) {
            quint64 word = 0;
            std::memcpy(&word, p, n);
            h = (h ^ word) * k;
        }
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        return h;
    }

    Record *record(quint64 at) const
    {
        --at;
        return reinterpret_cast<Record *>(m_blocks[size_t(at >> blockBits)].get() + (at & (blockSize - 1)));
    }

    // Where the text is now kept, with the number -1.
    quint64 keep(std::string_view text)
    {
        // Records stand on a boundary that suits their numbers.
        const size_t size = (sizeof(Record) + text.size() + alignof(Record) - 1) & ~(alignof(Record) - 1);
        size_t block = 0;
        size_t offset = 0;
        if (size > blockSize / 4) {   // a long text gets a block of its own
            m_blocks.push_back(std::make_unique<char[]>(size));
            block = m_blocks.size() - 1;
        } else {
            if (m_free < size) {
                m_blocks.push_back(std::make_unique<char[]>(blockSize));
                m_current = m_blocks.size() - 1;
                m_free = blockSize;
            }
            block = m_current;
            offset = blockSize - m_free;
            m_free -= size;
        }
        char *at = m_blocks[block].get() + offset;
        new (at) Record{-1, quint32(text.size())};
        std::memcpy(at + sizeof(Record), text.data(), text.size());
        return (quint64(block) << blockBits | offset) + 1;
    }

    void rehash(size_t capacity)
    {
        m_slots.assign(capacity, 0);
        const size_t mask = capacity - 1;
        for (const quint64 at : m_kept) {
            const Record *known = record(at);
            const quint64 hash = hashOf({known->bytes(), known->length});
            size_t i = size_t(hash) & mask;
            while (m_slots[i] != 0)
                i = (i + 1) & mask;
            m_slots[i] = (hash >> (64 - tagBits) << placeBits) | at;
        }
    }

    std::vector<quint64> m_slots;   // 0: empty
    std::vector<quint64> m_kept;   // where each text is, in the order they came
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_current = 0;   // the block being filled with short texts
    size_t m_free = 0;   // in it
};

SharedStrings::SharedStrings() : m_new(std::make_unique<TextNumbers>()) {}
SharedStrings::~SharedStrings() = default;

bool SharedStrings::load(const QByteArray &xml)
{
    m_source = xml;
    const XmlScan::Scanner scan({m_source.constData(), size_t(m_source.size())});
    m_root = scan.next(0);
    while (m_root.valid() && m_root.closing)
        m_root = scan.next(m_root.end);
    if (!m_root.valid() || m_root.local() != "sst")
        return false;
    const QByteArray p(m_root.prefix().data(), qsizetype(m_root.prefix().size()));
    m_open = '<' + p + "si><" + p + 't';
    m_close = "</" + p + "t></" + p + "si>";
    if (m_root.selfClosing)
        return true;
    // Room for the entries the table declares, as far as its size allows (an entry takes 5 bytes).
    const int declared = XmlScan::parseWhole(scan.attribute(m_root, "uniqueCount"));
    if (declared > 0)
        m_old.reserve(std::min(size_t(declared), size_t(m_source.size()) / 5));
    for (Tag tag = scan.next(m_root.end); tag.valid(); tag = scan.next(tag.end)) {
        if (tag.closing && tag.local() == "sst")
            return true;
        if (tag.closing || tag.local() != "si")
            continue;
        const qsizetype end = scan.elementEnd(tag);
        if (end < 0)
            return false;
        m_old.push_back(scan.span(tag.start, end));
        tag.end = end;
    }
    return false;
}

bool SharedStrings::text(int index, QString *out) const
{
    out->clear();
    if (index < 0 || size_t(index) >= m_old.size())
        return false;
    const XmlScan::Scanner scan(m_old[size_t(index)]);
    bool phonetic = false;
    QString part;
    for (Tag tag = scan.next(0); tag.valid(); tag = scan.next(tag.end)) {
        if (tag.local() == "rPh" && !tag.selfClosing)
            phonetic = !tag.closing;
        else if (!phonetic && !tag.closing && !tag.selfClosing && tag.local() == "t") {
            if (!XmlScan::decode(scan.textAfter(tag), &part))
                return false;
            *out += part;
        }
    }
    return true;
}

// A rewrite writes about as many texts as the table read holds: room is made for them once.
void SharedStrings::startWriting()
{
    m_writing = true;
    m_new->reserve(std::min<size_t>(m_old.size(), size_t(1) << 22));
    m_entries.reserve(std::min<qsizetype>(m_source.size(), qsizetype(1) << 28));
}

int SharedStrings::keep(int oldIndex)
{
    if (!m_writing)
        startWriting();
    if (oldIndex < 0 || size_t(oldIndex) >= m_old.size())
        return -1;
    if (m_remap.empty())
        m_remap.assign(m_old.size(), -1);
    int &index = m_remap[size_t(oldIndex)];
    if (index < 0) {
        index = m_unique++;
        append(m_entries, m_old[size_t(oldIndex)]);
    }
    ++m_count;
    return index;
}

int SharedStrings::add(QStringView text) { return addUtf8(XmlScan::xmlChars(text).toUtf8().toStdString()); }

int SharedStrings::addUtf8(std::string_view text)
{
    if (!m_writing)
        startWriting();
    ++m_count;
    int &index = m_new->find(text);
    if (index >= 0)
        return index;
    m_entries += m_open;
    if (XmlScan::spaceAtEnds(text))
        m_entries += " xml:space=\"preserve\"";
    m_entries += '>';
    XmlScan::appendEscapedUtf8(m_entries, text);
    m_entries += m_close;
    index = m_unique;
    return m_unique++;
}

void SharedStrings::write(const std::function<void(std::string_view text)> &out) const
{
    const XmlScan::Scanner scan({m_source.constData(), size_t(m_source.size())});
    QByteArray start;
    start.append(m_source.constData(), m_root.start);
    start += '<';
    append(start, m_root.name);
    scan.attributes(m_root, [&](const XmlScan::Attribute &a) {
        if (a.name != "count" && a.name != "uniqueCount") {
            start += ' ';
            append(start, scan.span(a.start, a.end));
        }
        return true;
    });
    start += " count=\"" + QByteArray::number(m_count) + "\" uniqueCount=\"" + QByteArray::number(m_unique) + "\">";
    out({start.constData(), size_t(start.size())});
    out({m_entries.constData(), size_t(m_entries.size())});
    out("</");
    out(m_root.name);
    out(">");
}

QByteArray SharedStrings::written() const
{
    QByteArray out;
    out.reserve(m_entries.size() + m_root.start + 256);
    write([&out](std::string_view text) { append(out, text); });
    return out;
}
