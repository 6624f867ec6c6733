#include "platform/SharedStrings.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

using XmlScan::append;
using XmlScan::Tag;

// Texts to their numbers: an export looks up every text cell of every row, so the table is a flat
// array of small slots (a part of the hash and an ordinal), and the texts are kept in blocks that
// never move.
class SharedStrings::TextNumbers
{
public:
    // The number stored for a text (UTF-8); a new text's number is -1 for the caller to fill in.
    int &find(std::string_view text)
    {
        if ((m_texts.size() + 1) * 2 > m_slots.size())
            rehash(std::max<size_t>(1024, m_slots.size() * 2));
        const quint64 hash = hashOf(text);
        const quint32 tag = quint32(hash >> 32);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
            const quint64 slot = m_slots[i];
            if (slot == 0) {
                m_texts.push_back({keep(text), -1});
                m_slots[i] = (quint64(tag) << 32) | quint64(m_texts.size());
                return m_texts.back().number;
            }
            if (quint32(slot >> 32) == tag) {
                Text &known = m_texts[size_t(quint32(slot)) - 1];
                if (known.text == text)
                    return known.number;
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
    static constexpr size_t blockSize = 1 << 19;
    struct Text
    {
        std::string_view text;
        int number;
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

    std::string_view keep(std::string_view text)
    {
        if (text.size() > blockSize / 4) {
            m_large.emplace_back(text);
            return m_large.back();
        }
        if (m_blocks.empty() || m_free < text.size()) {
            m_blocks.push_back(std::make_unique<char[]>(blockSize));
            m_free = blockSize;
        }
        char *at = m_blocks.back().get() + (blockSize - m_free);
        std::memcpy(at, text.data(), text.size());
        m_free -= text.size();
        return {at, text.size()};
    }

    void rehash(size_t capacity)
    {
        m_slots.assign(capacity, 0);
        const size_t mask = capacity - 1;
        for (size_t ordinal = 0; ordinal < m_texts.size(); ++ordinal) {
            const quint64 hash = hashOf(m_texts[ordinal].text);
            size_t i = size_t(hash) & mask;
            while (m_slots[i] != 0)
                i = (i + 1) & mask;
            m_slots[i] = (hash >> 32 << 32) | quint64(ordinal + 1);
        }
    }

    std::vector<quint64> m_slots;   // 0: empty
    std::deque<Text> m_texts;   // by ordinal; a deque, so that the numbers handed out stay put
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::deque<std::string> m_large;
    size_t m_free = 0;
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
