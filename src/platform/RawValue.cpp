/*
 * Converts rows of QVariant into spans of RawValue, and counts dates in days from 30 December
 * 1899. RawRowOf keeps one UTF-8 buffer per column, reused from row to row, and the text views of
 * its rows point into those buffers. asRawRows wraps a row maker so that one RawRowOf converts
 * each row as it comes and hands it on.
 */
#include "platform/RawValue.h"

#include "platform/XmlScan.h"

#include <algorithm>
#include <cmath>

namespace {
const QDate serialOrigin(1899, 12, 30);
}

qint64 SheetDate::serial(const QDate &date) { return serialOrigin.daysTo(date); }

QDate SheetDate::date(qint64 days) { return serialOrigin.addDays(days); }

QDate SheetDate::fromSerial(double serial)
{
    // The fraction of a day is dropped. Negative, non-finite or very large serials give an invalid
    // date.
    if (!std::isfinite(serial) || serial < 0 || serial > 3'000'000)
        return {};
    return date(qint64(serial));
}

RawRow RawRowOf::operator()(const QVariantList &row)
{
    m_values.assign(size_t(row.size()), RawValue());
    // The text buffers only grow, so their room is kept. Each view points into them until a later
    // row overwrites the same column.
    if (m_texts.size() < size_t(row.size()))
        m_texts.resize(size_t(row.size()));
    for (qsizetype c = 0; c < row.size(); ++c) {
        const QVariant &v = row.at(c);
        RawValue &raw = m_values[size_t(c)];
        std::string &text = m_texts[size_t(c)];
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
            raw.kind = RawValue::Kind::Whole;
            raw.whole = v.toLongLong();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
        // An unsigned 64-bit value can exceed qint64, so it goes as a real.
        case QMetaType::ULongLong:
            raw.kind = RawValue::Kind::Real;
            raw.real = v.toDouble();
            break;
        case QMetaType::Bool:
            raw.kind = RawValue::Kind::Truth;
            raw.whole = v.toBool() ? 1 : 0;
            break;
        case QMetaType::QDate:
            // An invalid date leaves the value Null.
            if (v.toDate().isValid()) {
                raw.kind = RawValue::Kind::Date;
                raw.whole = SheetDate::serial(v.toDate());
            }
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            text.assign(bytes.constData(), size_t(bytes.size()));
            raw.kind = RawValue::Kind::Blob;
            raw.text = text;
            break;
        }
        default: {
            // An unpaired surrogate has no UTF-8 form: dropped here, as it is from any written text.
            const QString shown = v.toString();
            // Only text that holds a surrogate goes through XmlScan::xmlChars before UTF-8; other
            // text is encoded as it is.
            const bool pairs = std::any_of(shown.cbegin(), shown.cend(), [](QChar ch) { return ch.isSurrogate(); });
            const QByteArray utf8 = (pairs ? XmlScan::xmlChars(shown) : shown).toUtf8();
            text.assign(utf8.constData(), size_t(utf8.size()));
            raw.kind = RawValue::Kind::Text;
            raw.text = text;
        }
        }
    }
    return m_values;
}

RawRowMaker asRawRows(const RowMaker &make)
{
    return [make](const RawTake &take) {
        RawRowOf raw;
        return make([&](QVariantList &row) { take(raw(row)); });
    };
}
