/*
 * Turns the stored dates of slip rows into shown text or sheet date serials, using two caches.
 * m_known maps each distinct stored text to its turned value. m_last keeps, per column, the last
 * text and a pointer into m_known. The values returned can point into these caches and into
 * m_spare, which is why they last only until the next call.
 */
#include "domain/weighing/SlipDateCells.h"

#include "platform/DateFormat.h"

#include <QString>
#include <QVariant>

const RawValue &SlipDateCells::known(std::string_view stored)
{
    auto it = m_known.find(std::string(stored));
    if (it != m_known.end())
        return it->second.value;
    const QString storedText = QString::fromUtf8(stored.data(), qsizetype(stored.size()));
    const QDate date = DateText::fromStored(storedText);
    // Entries of an unordered_map stay where they are when it grows, so the pointers in m_last and
    // the text views into k.text stay valid.
    Known &k = m_known.emplace(std::string(stored), Known()).first->second;
    if (date.isValid() && m_as == As::Date) {
        k.value.kind = RawValue::Kind::Date;
        k.value.whole = SheetDate::serial(date);
    } else {
        const QString shown = DateText::shown(date);
        // When the date cannot be shown, the stored text itself becomes the value.
        k.text = shown.isEmpty() ? std::string(stored) : shown.toStdString();
        k.value.kind = RawValue::Kind::Text;
        k.value.text = k.text;
    }
    return k.value;
}

RawValue SlipDateCells::operator()(int column, const RawValue &stored)
{
    std::string_view text = stored.text;
    switch (stored.kind) {
    case RawValue::Kind::Text:
    case RawValue::Kind::Blob: break;
    case RawValue::Kind::Whole:
    case RawValue::Kind::Real:
        // In date mode a stored number is returned as it is, not parsed as text.
        if (m_as == As::Date)
            return stored;
        // A number where a date belongs is shown as its text.
        m_spare = (stored.kind == RawValue::Kind::Whole ? QString::number(stored.whole)
                                                        : QVariant(stored.real).toString())
                      .toStdString();
        // m_spare holds the number's text, so this view stays valid until the next number is
        // turned.
        text = m_spare;
        break;
    // Null and any other kind are returned unchanged.
    default: return stored;
    }
    if (size_t(column) >= m_last.size())
        m_last.resize(size_t(column) + 1);
    Last &last = m_last[size_t(column)];
    // The map is consulted only when the column's text differs from the one the row above held.
    if (!last.value || last.stored != text) {
        last.value = &known(text);
        last.stored.assign(text);
    }
    return *last.value;
}

RawRow SlipDateCells::operator()(RawRow stored, std::span<const int> dateColumns)
{
    m_row.assign(stored.begin(), stored.end());
    for (int c : dateColumns)
        if (size_t(c) < m_row.size())
            m_row[size_t(c)] = (*this)(c, m_row[size_t(c)]);
    return m_row;
}
