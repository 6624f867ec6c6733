#include "platform/SheetRows.h"

#include "platform/SharedStrings.h"
#include "platform/Workbook.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using XmlScan::append;
using XmlScan::Tag;

namespace {
const QString damagedSheet = QStringLiteral("a sheet is damaged");

void appendNumber(QByteArray &out, long long n)
{
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr - text);
}
}

SheetIndex::SheetIndex(const QByteArray &xml) : m_bytes(xml), m_scan({m_bytes.constData(), size_t(m_bytes.size())}) {}

bool SheetIndex::build(QString *error)
{
    data = m_scan.next(0);
    for (; data.valid(); data = m_scan.next(data.end)) {
        if (data.closing)
            continue;
        if (data.local() == "dimension")
            dimension = data;
        if (data.local() == "sheetData")
            break;
    }
    if (!data.valid()) {
        *error = data.broken ? damagedSheet : QStringLiteral("a sheet has no data");
        return false;
    }
    prefix = QByteArray(data.prefix().data(), qsizetype(data.prefix().size()));
    tail = data.end;
    if (data.selfClosing)
        return true;
    const auto noCells = [](const Cell &) { return true; };
    int number = 0;
    for (Tag tag = m_scan.next(data.end); tag.valid();) {
        if (tag.closing && tag.local() == "sheetData") {
            tail = tag.end;
            return true;
        }
        if (tag.closing || tag.local() != "row") {
            tag = m_scan.next(tag.end);
            continue;
        }
        bool found = false;
        const std::string_view given = m_scan.attribute(tag, "r", &found);
        number = found ? XmlScan::parseWhole(given) : number + 1;
        if (number < 1 || number > XmlScan::maxRow) {
            *error = QStringLiteral("a row of a sheet is out of range");
            return false;
        }
        Row row{number, tag, tag.end, found, 0, 0};
        if (!tag.selfClosing && !walkRow(row, noCells)) {
            *error = damagedSheet;
            return false;
        }
        rows.push_back(row);
        tag = m_scan.next(row.end);
    }
    *error = damagedSheet;
    return false;
}

bool SheetIndex::walkRow(Row &row, const std::function<bool(const Cell &)> &each) const
{
    int column = 0;
    for (Tag tag = m_scan.next(row.tag.end); tag.valid();) {
        if (tag.closing && tag.local() == "row") {
            row.end = tag.end;
            return true;
        }
        if (tag.closing || tag.local() != "c") {
            if (!tag.closing && tag.local() == "row")
                return false;
            tag = m_scan.next(tag.end);
            continue;
        }
        bool found = false;
        const std::string_view ref = m_scan.attribute(tag, "r", &found);
        int rowOfCell = 0;
        if (found) {
            if (!XmlScan::parseReference(ref, &column, &rowOfCell))
                return false;
        } else if (++column > XmlScan::maxColumn) {
            return false;
        }
        qsizetype end = tag.end;
        if (!tag.selfClosing) {
            Tag inner = m_scan.next(tag.end);
            for (; inner.valid() && !(inner.closing && inner.local() == "c"); inner = m_scan.next(inner.end)) {
                if (inner.local() == "c" || inner.local() == "row")
                    return false;
            }
            if (!inner.valid())
                return false;
            end = inner.end;
        }
        row.firstColumn = row.firstColumn ? std::min(row.firstColumn, column) : column;
        row.lastColumn = std::max(row.lastColumn, column);
        if (!each(Cell{tag, end, column, found}))
            return false;
        tag = m_scan.next(end);
    }
    return false;
}

bool SheetIndex::eachCell(const Row &row, const std::function<bool(const Cell &)> &each) const
{
    if (row.tag.selfClosing)
        return true;
    Row copy = row;
    return walkRow(copy, each);
}

SheetRewrite::SheetRewrite(const SheetIndex &sheet, SharedStrings *strings)
    : m_sheet(sheet), m_scan(sheet.scan()), m_strings(strings)
{
}

void SheetRewrite::prepare(int left, int width)
{
    m_prefix = m_sheet.prefix.toStdString();
    const std::string &p = m_prefix;
    m_numberMid = "\"><" + p + "v>";
    m_boolMid = "\" t=\"b\"><" + p + "v>";
    m_textMid = "\" t=\"s\"><" + p + "v>";
    m_cellEnd = "</" + p + "v></" + p + "c>";
    m_inlineMid = "\" t=\"inlineStr\"><" + p + "is><" + p + "t>";
    m_inlineMidPreserve = "\" t=\"inlineStr\"><" + p + "is><" + p + "t xml:space=\"preserve\">";
    m_inlineEnd = "</" + p + "t></" + p + "is></" + p + "c>";
    m_cellOpen.clear();
    for (int c = 0; c < width; ++c)
        m_cellOpen.push_back('<' + p + "c r=\"" + Workbook::columnName(left + c).toStdString());
    m_lastText.assign(size_t(width), QString());
    m_lastIndex.assign(size_t(width), -1);
}

bool SheetRewrite::write(int top, int left, int width, const RowSource *next, ZipPackage::Packed *packed, QString *error)
{
    m_damaged = false;
    width = std::clamp(width, 0, XmlScan::maxColumn - left + 1);
    prepare(left, width);
    const int right = left + width - 1;
    ZipPackage::Packer out;
    QByteArray buffer;
    buffer.reserve(1 << 20);
    const auto flush = [&](bool always) {
        if (always || buffer.size() >= (1 << 20)) {
            out.append(buffer);
            buffer.clear();
        }
    };

    // Rows above the band stay where they are; the others are taken in order of their numbers.
    using Row = SheetIndex::Row;
    std::vector<const Row *> rest;
    for (const Row &row : m_sheet.rows) {
        if (row.number < top) {
            copyRow(buffer, row);
            flush(false);
        } else {
            rest.push_back(&row);
        }
    }
    std::stable_sort(rest.begin(), rest.end(), [](const Row *a, const Row *b) { return a->number < b->number; });

    int bottom = top - 1;
    auto old = rest.cbegin();
    if (next) {
        const QByteArray rowOpen = QByteArray::fromStdString('<' + m_prefix + "row r=\"");
        const QByteArray rowClose = QByteArray::fromStdString("</" + m_prefix + "row>");
        QVariantList values;
        QString why;
        QByteArray before, cells, after;   // the kept cells left and right of the band, the new ones
        for (;;) {
            values.clear();
            if (!(*next)(&values, &why)) {
                if (!why.isEmpty()) {
                    *error = why;
                    return false;
                }
                break;
            }
            const int number = ++bottom;
            if (number > XmlScan::maxRow) {
                *error = QStringLiteral("a sheet has room for %1 rows").arg(XmlScan::maxRow);
                return false;
            }
            before.clear();
            cells.clear();
            after.clear();
            for (; old != rest.cend() && (*old)->number == number; ++old) {
                const Row &row = **old;
                if (row.tag.selfClosing || (row.firstColumn >= left && row.lastColumn <= right))
                    continue;   // every cell is replaced: no need to look at them one by one
                m_sheet.eachCell(row, [&](const SheetIndex::Cell &cell) {
                    if (cell.column < left)
                        copyCell(before, cell, number);
                    else if (cell.column > right)
                        copyCell(after, cell, number);
                    return true;
                });
            }
            appendCells(cells, number, values);
            if (before.isEmpty() && cells.isEmpty() && after.isEmpty())
                continue;
            buffer += rowOpen;
            appendNumber(buffer, number);
            buffer += "\">";
            buffer += before;
            buffer += cells;
            buffer += after;
            buffer += rowClose;
            flush(false);
        }
    }
    for (; old != rest.cend(); ++old) {
        copyRow(buffer, **old);
        flush(false);
    }
    buffer += QByteArray::fromStdString("</" + m_prefix + "sheetData>");
    append(buffer, m_scan.span(m_sheet.tail, qsizetype(m_scan.text().size())));
    flush(true);
    if (m_damaged) {
        *error = damagedSheet;
        return false;
    }
    const QByteArray front = head(top, left, width, bottom);
    if (!out.finish({front.constData(), size_t(front.size())}, packed)) {
        *error = QStringLiteral("a sheet cannot be packed");
        return false;
    }
    return true;
}

QByteArray SheetRewrite::head(int top, int left, int width, int bottom) const
{
    const std::string_view s = m_scan.text();
    const Tag &dimension = m_sheet.dimension;
    bool hasRange = false;
    const std::string_view ref = dimension.valid() ? m_scan.attribute(dimension, "ref", &hasRange) : std::string_view();
    QByteArray out;
    if (hasRange && bottom >= top && width > 0) {
        const qsizetype at = ref.data() - s.data();
        append(out, m_scan.span(0, at));
        const size_t colon = ref.find(':');
        int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
        const bool first = XmlScan::parseReference(ref.substr(0, colon), &firstColumn, &firstRow);
        const bool last = colon == std::string_view::npos
            ? (lastColumn = firstColumn, lastRow = firstRow, first)
            : XmlScan::parseReference(ref.substr(colon + 1), &lastColumn, &lastRow);
        if (!first || !last) {   // no range given: the band's
            firstColumn = lastColumn = left;
            firstRow = lastRow = top;
        }
        out += Workbook::columnName(std::min(firstColumn, left)).toLatin1();
        appendNumber(out, std::min(firstRow, top));
        out += ':';
        out += Workbook::columnName(std::max(lastColumn, left + width - 1)).toLatin1();
        appendNumber(out, std::max(lastRow, bottom));
        append(out, m_scan.span(at + qsizetype(ref.size()), m_sheet.data.start));
    } else {
        append(out, m_scan.span(0, m_sheet.data.start));
    }
    out += QByteArray::fromStdString('<' + m_prefix + "sheetData>");
    return out;
}

void SheetRewrite::appendCells(QByteArray &out, int row, const QVariantList &values)
{
    char rowText[16];
    const qsizetype rowLength = std::to_chars(rowText, rowText + sizeof rowText, row).ptr - rowText;
    char number[32];
    QString converted;
    const auto open = [&](int c, const std::string &mid) {
        out.append(m_cellOpen[size_t(c)].data(), qsizetype(m_cellOpen[size_t(c)].size()));
        out.append(rowText, rowLength);
        out.append(mid.data(), qsizetype(mid.size()));
    };
    for (int c = 0; c < values.size() && c < int(m_cellOpen.size()); ++c) {
        const QVariant &v = values.at(c);
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: {
            const double d = v.toDouble();
            if (!std::isfinite(d))
                continue;
            open(c, m_numberMid);
            out.append(number, std::to_chars(number, number + sizeof number, d).ptr - number);
            break;
        }
        case QMetaType::Bool:
            open(c, m_boolMid);
            out += v.toBool() ? '1' : '0';
            break;
        default: {
            const QString *text = &converted;
            if (v.typeId() == QMetaType::QString)
                text = static_cast<const QString *>(v.constData());
            else
                converted = v.toString();
            if (text->isEmpty())
                continue;
            if (!m_strings) {
                const bool preserve = text->front().isSpace() || text->back().isSpace();
                open(c, preserve ? m_inlineMidPreserve : m_inlineMid);
                XmlScan::appendEscaped(out, *text);
                out.append(m_inlineEnd.data(), qsizetype(m_inlineEnd.size()));
                continue;
            }
            // A column often holds the same text as in the row above; that saves a look-up.
            int index = m_lastIndex[size_t(c)];
            if (index >= 0 && *text == m_lastText[size_t(c)]) {
                m_strings->reuse();
            } else {
                index = m_lastIndex[size_t(c)] = m_strings->add(*text);
                m_lastText[size_t(c)] = *text;
            }
            open(c, m_textMid);
            out.append(number, std::to_chars(number, number + sizeof number, index).ptr - number);
        }
        }
        out.append(m_cellEnd.data(), qsizetype(m_cellEnd.size()));
    }
}

// A kept row: as it was, but with its position written out when its order implied it, and with
// the new numbers of the shared strings that its cells use.
void SheetRewrite::copyRow(QByteArray &out, const SheetIndex::Row &row)
{
    const std::string_view text = m_scan.span(row.tag.start, row.end);
    const bool usesStrings =
        m_strings && (text.find("t=\"s\"") != std::string_view::npos || text.find("t='s'") != std::string_view::npos);
    if (row.numbered && !usesStrings) {
        append(out, text);
        return;
    }
    const qsizetype afterName = row.tag.start + 1 + qsizetype(row.tag.name.size());
    if (row.numbered) {
        append(out, m_scan.span(row.tag.start, row.tag.end));
    } else {
        append(out, m_scan.span(row.tag.start, afterName));
        out += " r=\"";
        appendNumber(out, row.number);
        out += '"';
        append(out, m_scan.span(afterName, row.tag.end));
    }
    if (row.tag.selfClosing)
        return;
    qsizetype at = row.tag.end;
    m_sheet.eachCell(row, [&](const SheetIndex::Cell &cell) {
        append(out, m_scan.span(at, cell.tag.start));   // whatever stands between the cells
        copyCell(out, cell, row.number);
        at = cell.end;
        return true;
    });
    append(out, m_scan.span(at, row.end));
}

void SheetRewrite::copyCell(QByteArray &out, const SheetIndex::Cell &cell, int row)
{
    const qsizetype afterName = cell.tag.start + 1 + qsizetype(cell.tag.name.size());
    append(out, m_scan.span(cell.tag.start, afterName));
    if (!cell.numbered) {
        out += " r=\"" + Workbook::columnName(cell.column).toLatin1();
        appendNumber(out, row);
        out += '"';
    }
    if (!m_strings || cell.tag.selfClosing || m_scan.attribute(cell.tag, "t") != "s") {
        append(out, m_scan.span(afterName, cell.end));
        return;
    }
    // The value of a shared-string cell is the entry's number.
    for (Tag tag = m_scan.next(cell.tag.end); tag.valid() && tag.start < cell.end; tag = m_scan.next(tag.end)) {
        if (tag.closing || tag.selfClosing || tag.local() != "v")
            continue;
        const std::string_view value = m_scan.textAfter(tag);
        const int index = m_strings->keep(XmlScan::parseWhole(value));
        if (index < 0) {
            m_damaged = true;   // a number the table does not have
            return;
        }
        append(out, m_scan.span(afterName, tag.end));
        appendNumber(out, index);
        append(out, m_scan.span(tag.end + qsizetype(value.size()), cell.end));
        return;
    }
    append(out, m_scan.span(afterName, cell.end));
}

bool readSheetCells(const SheetIndex &sheet, const SharedStrings *strings,
                    const std::function<void(int row, int column, const QVariant &value)> &each, QString *error)
{
    const XmlScan::Scanner &scan = sheet.scan();
    QString text, part;
    for (const SheetIndex::Row &row : sheet.rows) {
        const bool whole = sheet.eachCell(row, [&](const SheetIndex::Cell &cell) {
            if (cell.tag.selfClosing)
                return true;
            const std::string_view type = scan.attribute(cell.tag, "t");
            std::string_view value;
            bool hasValue = false;
            bool phonetic = false;
            text.clear();
            for (Tag tag = scan.next(cell.tag.end); tag.valid() && tag.start < cell.end; tag = scan.next(tag.end)) {
                if (tag.local() == "rPh" && !tag.selfClosing) {
                    phonetic = !tag.closing;
                } else if (!tag.closing && !tag.selfClosing && tag.local() == "v" && !hasValue) {
                    value = scan.textAfter(tag);
                    hasValue = true;
                } else if (!tag.closing && !tag.selfClosing && tag.local() == "t" && !phonetic) {
                    if (!XmlScan::decode(scan.textAfter(tag), &part))
                        return false;
                    text += part;
                }
            }
            if (type == "inlineStr") {
                if (!text.isEmpty())
                    each(row.number, cell.column, text);
                return true;
            }
            if (!hasValue)
                return true;
            if (type == "s") {
                if (!strings || !strings->text(XmlScan::parseWhole(value), &text))
                    return false;
                if (!text.isEmpty())
                    each(row.number, cell.column, text);
            } else if (type == "str" || type == "d") {
                if (!XmlScan::decode(value, &text))
                    return false;
                if (!text.isEmpty())
                    each(row.number, cell.column, text);
            } else if (type == "b") {
                each(row.number, cell.column, value == "1" || value == "true");
            } else if (type.empty() || type == "n") {
                while (!value.empty() && XmlScan::Scanner::isSpace(value.front()))
                    value.remove_prefix(1);
                while (!value.empty() && XmlScan::Scanner::isSpace(value.back()))
                    value.remove_suffix(1);
                double d = 0;
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), d);
                if (ec != std::errc() || end != value.data() + value.size())
                    return false;
                each(row.number, cell.column, d);
            }
            return true;   // errors ("e") carry no value
        });
        if (!whole) {
            *error = QStringLiteral("a cell of a sheet is damaged");
            return false;
        }
    }
    return true;
}
