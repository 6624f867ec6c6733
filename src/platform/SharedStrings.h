#pragma once

#include "platform/XmlScan.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// A workbook's shared-string table. Read: the text of each entry. Rewritten: a new table holds the
// entries of the old one that kept cells still use, then the new texts, each once, so that the
// table does not grow from save to save.
class SharedStrings
{
public:
    SharedStrings();
    ~SharedStrings();

    // False when the table is not well formed.
    bool load(const QByteArray &xml);
    int size() const { return int(m_old.size()); }
    // The text of an entry of the table read, its runs joined (phonetic guides left out).
    bool text(int index, QString *out) const;

    // The new number of an entry of the old table; -1 when there is no such entry.
    int keep(int oldIndex);
    // The number of a new text, copied.
    int add(QStringView text);
    int addUtf8(std::string_view text);   // valid UTF-8
    // One more cell uses an entry already numbered.
    void reuse() { ++m_count; }
    // The new table, handed on in pieces.
    void write(const std::function<void(std::string_view text)> &out) const;
    QByteArray written() const;

private:
    class TextNumbers;
    void startWriting();
    bool m_writing = false;
    QByteArray m_source;
    XmlScan::Tag m_root;
    std::vector<std::string_view> m_old;
    std::vector<int> m_remap;
    std::unique_ptr<TextNumbers> m_new;
    QByteArray m_entries;
    QByteArray m_open, m_close;
    int m_unique = 0;
    int m_count = 0;
};
