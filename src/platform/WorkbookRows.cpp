// Workbook::replaceRows: rows written into the first sheet of a workbook file without building
// the whole workbook in memory. The sheets' XML is copied as it is, except in the rows written,
// where the cells of the written columns are replaced. The shared-string table is built anew
// from the strings that cells still use, so it does not grow from save to save; everything else
// in the file is copied byte for byte. Rewriting a sheet of a hundred thousand rows so takes
// under a second, where reading and writing the whole workbook takes several.
#include "platform/Workbook.h"
#include "platform/ZipPackage.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

namespace {

struct PackageSheets
{
    QStringList sheets;   // worksheet entries in the workbook's order
    QString sharedStrings;
    QString styles;
};

QString resolve(const QString &folder, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
}

// Relationship id -> (type, target) of a relationships file.
QHash<QString, QPair<QString, QString>> relationships(const QByteArray &rels)
{
    QHash<QString, QPair<QString, QString>> all;
    QXmlStreamReader xml(rels);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes a = xml.attributes();
            all.insert(a.value(QLatin1String("Id")).toString(),
                       {a.value(QLatin1String("Type")).toString(), a.value(QLatin1String("Target")).toString()});
        }
    }
    return all;
}

// The package's relations lead to the workbook, the workbook's to its sheets and shared strings.
bool findSheets(ZipPackage &zip, PackageSheets *found, QString *error)
{
    QByteArray rels;
    QString workbook = QStringLiteral("xl/workbook.xml");
    if (zip.contains(QStringLiteral("_rels/.rels")) && zip.extract(QStringLiteral("_rels/.rels"), &rels)) {
        for (const auto &r : relationships(rels))
            if (r.first.endsWith(QLatin1String("/officeDocument")))
                workbook = resolve(QString(), r.second);
    }
    const QFileInfo workbookInfo(workbook);
    const QString folder = workbookInfo.path() == QLatin1String(".") ? QString() : workbookInfo.path();
    const QString workbookRels = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/")
                                 + workbookInfo.fileName() + QStringLiteral(".rels");
    QByteArray book;
    if (!zip.extract(workbook, &book) || !zip.extract(workbookRels, &rels)) {
        *error = zip.error();
        return false;
    }
    const auto targets = relationships(rels);
    for (const auto &r : targets)
        if (r.first.endsWith(QLatin1String("/sharedStrings")))
            found->sharedStrings = resolve(folder, r.second);
        else if (r.first.endsWith(QLatin1String("/styles")))
            found->styles = resolve(folder, r.second);
    QXmlStreamReader xml(book);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("sheet"))
            continue;
        for (const QXmlStreamAttribute &a : xml.attributes()) {
            if (a.name() != QLatin1String("id") || a.namespaceUri().isEmpty())
                continue;
            const auto target = targets.value(a.value().toString());
            if (target.first.endsWith(QLatin1String("/worksheet")))
                found->sheets << resolve(folder, target.second);
        }
    }
    if (found->sheets.isEmpty()) {
        *error = QStringLiteral("The workbook has no sheet");
        return false;
    }
    return true;
}

// One tag of an XML entry.
struct Tag
{
    qsizetype start = -1;   // at '<'
    qsizetype end = -1;     // after '>'
    bool closing = false;
    bool selfClosing = false;
    std::string_view name;   // as written, with its prefix
    std::string_view local() const
    {
        const auto colon = name.find(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }
    std::string_view prefix() const { return name.substr(0, name.size() - local().size()); }
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Xml
{
public:
    explicit Xml(const QByteArray &xml) : m_s(xml.constData(), size_t(xml.size())) {}
    std::string_view text() const { return m_s; }
    std::string_view span(qsizetype from, qsizetype to) const { return m_s.substr(size_t(from), size_t(to - from)); }

    // The next element tag from `from`; comments, instructions and CDATA are passed over.
    Tag next(qsizetype from) const
    {
        for (;;) {
            const size_t lt = m_s.find('<', size_t(from));
            if (lt == std::string_view::npos)
                return {};
            const std::string_view rest = m_s.substr(lt);
            const auto skipTo = [&](std::string_view end) {
                const size_t at = m_s.find(end, lt);
                return at == std::string_view::npos ? qsizetype(m_s.size()) : qsizetype(at + end.size());
            };
            if (rest.starts_with("<?")) {
                from = skipTo("?>");
            } else if (rest.starts_with("<!--")) {
                from = skipTo("-->");
            } else if (rest.starts_with("<![CDATA[")) {
                from = skipTo("]]>");
            } else if (rest.starts_with("<!")) {
                from = skipTo(">");
            } else {
                Tag tag;
                tag.start = qsizetype(lt);
                size_t i = lt + 1;
                tag.closing = i < m_s.size() && m_s[i] == '/';
                if (tag.closing)
                    ++i;
                const size_t nameStart = i;
                while (i < m_s.size() && !isSpace(m_s[i]) && m_s[i] != '>' && m_s[i] != '/')
                    ++i;
                tag.name = m_s.substr(nameStart, i - nameStart);
                char quote = 0;
                for (; i < m_s.size(); ++i) {
                    const char c = m_s[i];
                    if (quote) {
                        if (c == quote)
                            quote = 0;
                    } else if (c == '"' || c == '\'') {
                        quote = c;
                    } else if (c == '>') {
                        break;
                    }
                }
                if (i >= m_s.size())
                    return {};
                tag.selfClosing = m_s[i - 1] == '/';
                tag.end = qsizetype(i) + 1;
                return tag;
            }
        }
    }

    // After the element that `tag` starts (elements of one name do not nest in a sheet); -1 when unclosed.
    qsizetype elementEnd(const Tag &tag) const
    {
        if (tag.selfClosing)
            return tag.end;
        std::string closing = "</";
        closing += tag.name;
        for (size_t at = m_s.find(closing, size_t(tag.end)); at != std::string_view::npos;
             at = m_s.find(closing, at + 1)) {
            size_t i = at + closing.size();
            if (i < m_s.size() && m_s[i] != '>' && !isSpace(m_s[i]))
                continue;   // a longer name
            const size_t gt = m_s.find('>', i);
            return gt == std::string_view::npos ? -1 : qsizetype(gt + 1);
        }
        return -1;
    }

    struct Attribute
    {
        std::string_view name;
        std::string_view value;
        qsizetype start;   // of the name
        qsizetype end;     // after the closing quote
    };
    // Every attribute of a start tag, in order.
    template<typename F>
    void attributes(const Tag &tag, F &&each) const
    {
        size_t i = size_t(tag.start) + 1 + tag.name.size();
        const size_t end = size_t(tag.end) - 1;
        while (i < end) {
            while (i < end && (isSpace(m_s[i]) || m_s[i] == '/'))
                ++i;
            const size_t nameStart = i;
            while (i < end && m_s[i] != '=' && !isSpace(m_s[i]))
                ++i;
            const std::string_view name = m_s.substr(nameStart, i - nameStart);
            while (i < end && m_s[i] != '"' && m_s[i] != '\'')
                ++i;
            if (i >= end)
                return;
            const char quote = m_s[i];
            const size_t valueStart = ++i;
            while (i < end && m_s[i] != quote)
                ++i;
            if (!each(Attribute{name, m_s.substr(valueStart, i - valueStart), qsizetype(nameStart), qsizetype(i + 1)}))
                return;
            ++i;
        }
    }

    std::string_view attribute(const Tag &tag, std::string_view wanted, bool *found = nullptr) const
    {
        std::string_view value;
        bool seen = false;
        attributes(tag, [&](const Attribute &a) {
            if (a.name != wanted)
                return true;
            value = a.value;
            seen = true;
            return false;
        });
        if (found)
            *found = seen;
        return value;
    }

private:
    std::string_view m_s;
};

// "AC12" -> column 29, row 12; either is 0 when missing.
void splitReference(std::string_view ref, int *column, int *row)
{
    *column = 0;
    *row = 0;
    size_t i = 0;
    for (; i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')); ++i)
        *column = *column * 26 + ((ref[i] & ~0x20) - 'A' + 1);
    for (; i < ref.size() && ref[i] == '$'; ++i) {}
    std::from_chars(ref.data() + i, ref.data() + ref.size(), *row);
}

int parseWhole(std::string_view text)
{
    int value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void append(QByteArray &out, std::string_view text) { out.append(text.data(), qsizetype(text.size())); }

// Text as XML character data: markup escaped, characters that XML cannot carry left out.
void appendEscaped(QByteArray &out, const QByteArray &utf8)
{
    const auto plain = [](char c) {
        return c != '&' && c != '<' && c != '>' && (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n');
    };
    if (std::all_of(utf8.cbegin(), utf8.cend(), plain)) {
        out += utf8;
        return;
    }
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        default:
            if (plain(c))
                out += c;
        }
    }
}

// Texts to their numbers: a flat table over views of the texts, since an export looks up every
// text cell of every row and a general hash of copied strings costs more than the rest of it.
class TextNumbers
{
public:
    void reserve(size_t texts)
    {
        size_t capacity = 64;
        while (capacity < texts * 2)
            capacity *= 2;
        if (capacity > m_slots.size())
            rehash(capacity);
    }

    // The number stored for a text; a new slot holds -1 for the caller to fill in.
    int &find(QStringView text)
    {
        if ((m_used + 1) * 2 > m_slots.size())
            rehash(qMax<size_t>(64, m_slots.size() * 2));
        const size_t hash = qHash(text, 0);
        for (size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            Slot &slot = m_slots[i];
            if (slot.number == empty) {
                slot = {text, hash, -1};
                ++m_used;
                return slot.number;
            }
            if (slot.hash == hash && slot.text == text)
                return slot.number;
        }
    }

private:
    static constexpr int empty = -2;
    struct Slot
    {
        QStringView text;
        size_t hash = 0;
        int number = empty;
    };

    void rehash(size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        for (const Slot &slot : old) {
            if (slot.number == empty)
                continue;
            size_t i = slot.hash & (capacity - 1);
            while (m_slots[i].number != empty)
                i = (i + 1) & (capacity - 1);
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_used = 0;
};

// The shared-string table written anew: the entries that kept cells use, then the new texts.
class SharedStrings
{
public:
    bool load(const QByteArray &source)
    {
        m_source = source;
        const Xml xml(m_source);
        m_root = xml.next(0);
        while (m_root.start >= 0 && m_root.closing)
            m_root = xml.next(m_root.end);
        if (m_root.start < 0 || m_root.local() != "sst")
            return false;
        const std::string_view p = m_root.prefix();
        m_open = '<' + QByteArray(p.data(), qsizetype(p.size())) + "si><" + QByteArray(p.data(), qsizetype(p.size())) + 't';
        m_close = "</" + QByteArray(p.data(), qsizetype(p.size())) + "t></" + QByteArray(p.data(), qsizetype(p.size())) + "si>";
        if (m_root.selfClosing)
            return true;
        for (Tag tag = xml.next(m_root.end); tag.start >= 0; tag = xml.next(tag.end)) {
            if (tag.closing && tag.local() == "sst")
                return true;
            if (tag.closing || tag.local() != "si")
                continue;
            const qsizetype end = xml.elementEnd(tag);
            if (end < 0)
                return false;
            m_old.push_back(xml.span(tag.start, end));
            tag.end = end;
        }
        return false;
    }

    // The new index of an entry of the old table; -1 when it has none.
    int keep(int oldIndex)
    {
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

    void expect(qsizetype texts) { m_new.reserve(size_t(texts)); }
    // One more cell uses an entry already numbered.
    void reuse() { ++m_count; }

    // The number of a new text; a text that is not `lasting` (it changes before the table is
    // written) is copied.
    int add(const QString &text, bool lasting)
    {
        ++m_count;
        int &index = m_new.find(lasting ? QStringView(text) : QStringView(m_copies.emplace_back(text)));
        if (index >= 0) {
            if (!lasting)
                m_copies.pop_back();
            return index;
        }
        m_entries += m_open;
        if (text.front().isSpace() || text.back().isSpace())
            m_entries += " xml:space=\"preserve\"";
        m_entries += '>';
        appendEscaped(m_entries, text.toUtf8());
        m_entries += m_close;
        index = m_unique;
        return m_unique++;
    }

    QByteArray written() const
    {
        const Xml xml(m_source);
        QByteArray out;
        out.reserve(m_entries.size() + m_root.start + 256);
        out.append(m_source.constData(), m_root.start);
        out += '<';
        append(out, m_root.name);
        xml.attributes(m_root, [&](const Xml::Attribute &a) {
            if (a.name != "count" && a.name != "uniqueCount") {
                out += ' ';
                append(out, xml.span(a.start, a.end));
            }
            return true;
        });
        out += " count=\"" + QByteArray::number(m_count) + "\" uniqueCount=\"" + QByteArray::number(m_unique) + "\">";
        out += m_entries;
        out += "</";
        append(out, m_root.name);
        out += '>';
        return out;
    }

private:
    QByteArray m_source;
    Tag m_root;
    std::vector<std::string_view> m_old;
    std::vector<int> m_remap;
    TextNumbers m_new;
    std::deque<QString> m_copies;
    QByteArray m_entries;
    QByteArray m_open, m_close;
    int m_unique = 0;
    int m_count = 0;
};

// The style sheet with one more cell format, a date shown dd/mm/yyyy; its index, or -1 when the
// style sheet has no cell formats to add it to.
int addDateStyle(const QByteArray &styles, QByteArray *grown)
{
    static const std::string_view dateCode = "dd/mm/yyyy";
    const Xml xml(styles);
    Tag root = xml.next(0);
    while (root.start >= 0 && root.closing)
        root = xml.next(root.end);
    if (root.start < 0 || root.selfClosing || root.local() != "styleSheet")
        return -1;
    const std::string prefix(root.prefix());
    Tag numFmts, numFmtsEnd, cellXfs, cellXfsEnd;
    int formatId = -1, highestId = 163, xfs = 0, dateXf = -1;
    for (Tag tag = xml.next(root.end); tag.start >= 0; tag = xml.next(tag.end)) {
        const std::string_view name = tag.local();
        if (name == "numFmts")
            (tag.closing ? numFmtsEnd : numFmts) = tag;
        else if (name == "cellXfs")
            (tag.closing ? cellXfsEnd : cellXfs) = tag;
        else if (name == "numFmt" && !tag.closing) {
            const int id = parseWhole(xml.attribute(tag, "numFmtId"));
            highestId = std::max(highestId, id);
            if (xml.attribute(tag, "formatCode") == dateCode)
                formatId = id;
        } else if (name == "xf" && !tag.closing && cellXfs.start >= 0 && cellXfsEnd.start < 0) {
            if (formatId >= 0 && dateXf < 0 && parseWhole(xml.attribute(tag, "numFmtId")) == formatId)
                dateXf = xfs;
            ++xfs;
        }
    }
    if (cellXfs.start < 0 || cellXfs.selfClosing || cellXfsEnd.start < 0)
        return -1;
    if (dateXf >= 0) {   // added by an earlier save
        *grown = styles;
        return dateXf;
    }
    const QByteArray p = QByteArray::fromStdString(prefix);
    QByteArray format;
    if (formatId < 0) {
        formatId = highestId + 1;
        format = '<' + p + "numFmt numFmtId=\"" + QByteArray::number(formatId) + "\" formatCode=\"dd/mm/yyyy\"/>";
    }
    const QByteArray xf = '<' + p + "xf numFmtId=\"" + QByteArray::number(formatId)
                        + "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    // A start tag with its count attribute set to `count`.
    const auto counted = [&](const Tag &tag, int count) {
        QByteArray out = '<' + QByteArray(tag.name.data(), qsizetype(tag.name.size()));
        xml.attributes(tag, [&](const Xml::Attribute &a) {
            if (a.name != "count") {
                out += ' ';
                append(out, xml.span(a.start, a.end));
            }
            return true;
        });
        return out + " count=\"" + QByteArray::number(count) + "\"" + (tag.selfClosing ? "/>" : ">");
    };
    grown->clear();
    qsizetype at = 0;
    const auto copyTo = [&](qsizetype to) {
        append(*grown, xml.span(at, to));
        at = to;
    };
    if (!format.isEmpty()) {
        if (numFmts.start < 0) {   // the style sheet's first element
            copyTo(root.end);
            *grown += '<' + p + "numFmts count=\"1\">" + format + "</" + p + "numFmts>";
        } else {
            int formats = 0;
            for (Tag tag = xml.next(numFmts.end); tag.start >= 0 && tag.start < numFmtsEnd.start; tag = xml.next(tag.end))
                formats += !tag.closing && tag.local() == "numFmt";
            copyTo(numFmts.start);
            *grown += counted(numFmts, formats + 1);
            at = numFmts.end;
            if (numFmts.selfClosing)
                *grown += format + "</" + p + "numFmts>";
            else {
                copyTo(numFmtsEnd.start);
                *grown += format;
            }
        }
    }
    copyTo(cellXfs.start);
    *grown += counted(cellXfs, xfs + 1);
    at = cellXfs.end;
    copyTo(cellXfsEnd.start);
    *grown += xf;
    copyTo(qsizetype(xml.text().size()));
    return xfs;
}

bool hasDates(const QList<QVariantList> &rows)
{
    for (const QVariantList &row : rows)
        for (const QVariant &v : row)
            if (v.typeId() == QMetaType::QDate)
                return true;
    return false;
}

// What goes into the rows written: values from a column on.
struct Band
{
    int top = 1;
    int left = 1;
    int width = 0;
    const QList<QVariantList> *rows = nullptr;
    int bottom() const { return top + int(rows ? rows->size() : 0) - 1; }
    int right() const { return left + width - 1; }
};

// Where things stand in a sheet's XML: found before the rows to write are known, so that this
// can be done while they are gathered.
struct SheetIndex
{
    struct Row
    {
        int number;
        Tag tag;
        qsizetype end;
        bool numbered;      // its number is written, not implied by its order
        int firstColumn;    // of its first and last cell; 0 when not written
        int lastColumn;
    };

    explicit SheetIndex(const QByteArray &sheet) : xml(sheet), m_xml(xml) {}

    bool build(QString *error)
    {
        data = m_xml.next(0);
        for (; data.start >= 0; data = m_xml.next(data.end)) {
            if (data.closing)
                continue;
            if (data.local() == "dimension")
                dimension = data;
            if (data.local() == "sheetData")
                break;
        }
        if (data.start < 0) {
            *error = QStringLiteral("a sheet has no data");
            return false;
        }
        const std::string_view p = data.prefix();
        prefix = QByteArray(p.data(), qsizetype(p.size()));
        tail = data.end;
        if (data.selfClosing)
            return true;
        const std::string cellOpen = '<' + std::string(p) + 'c';
        int number = 0;
        Tag tag = m_xml.next(data.end);
        for (; tag.start >= 0; tag = m_xml.next(tag.end)) {
            if (tag.closing && tag.local() == "sheetData")
                break;
            if (tag.closing || tag.local() != "row")
                continue;
            bool found = false;
            const int given = parseWhole(m_xml.attribute(tag, "r", &found));
            const bool numbered = found && given > 0;
            number = numbered ? given : number + 1;
            const qsizetype end = m_xml.elementEnd(tag);
            if (end < 0) {
                tag = {};
                break;
            }
            Row row{number, tag, end, numbered, 0, 0};
            if (!tag.selfClosing) {
                row.firstColumn = columnOf(m_xml.next(tag.end));
                // Cells stand in column order: the last one closes the row's span.
                const std::string_view text = m_xml.span(tag.end, end);
                for (size_t at = text.rfind(cellOpen); at != std::string_view::npos;
                     at = at ? text.rfind(cellOpen, at - 1) : std::string_view::npos) {
                    const char after = at + cellOpen.size() < text.size() ? text[at + cellOpen.size()] : '\0';
                    if (isSpace(after) || after == '>' || after == '/') {
                        row.lastColumn = columnOf(m_xml.next(tag.end + qsizetype(at)));
                        break;
                    }
                }
            }
            rows.push_back(row);
            tag.end = end;
        }
        if (tag.start < 0) {
            *error = QStringLiteral("a sheet is damaged");
            return false;
        }
        tail = tag.end;
        return true;
    }

    const QByteArray xml;
    Tag dimension;
    Tag data;
    QByteArray prefix;
    qsizetype tail = 0;   // after the sheet data
    std::vector<Row> rows;

private:
    int columnOf(const Tag &cell) const
    {
        if (cell.start < 0 || cell.closing || cell.local() != "c")
            return 0;
        int column = 0, row = 0;
        splitReference(m_xml.attribute(cell, "r"), &column, &row);
        return column;
    }

    Xml m_xml;
};

class SheetRewrite
{
public:
    // dateStyle: the cell format of dates; -1 writes them as text.
    SheetRewrite(const SheetIndex &sheet, SharedStrings &strings, int dateStyle = -1)
        : m_sheet(sheet), m_xml(sheet.xml), m_strings(strings), m_dateStyle(dateStyle)
    {
    }

    // The sheet with the band written; the whole sheet is a band of no rows for the other sheets.
    void write(const Band &band, QByteArray *out)
    {
        const std::string_view s = m_xml.text();
        const Tag &data = m_sheet.data;
        const Tag &dimension = m_sheet.dimension;
        m_prefix = m_sheet.prefix;
        prepareCells(band);
        if (band.rows)   // most texts of an export are distinct
            m_strings.expect(qMin<qsizetype>(band.rows->size() * band.width / 4 + 64, 1 << 20));

        // The rows as they are, by where they stand: above, among or below the band.
        using OldRow = SheetIndex::Row;
        std::vector<OldRow> above, among, below;
        for (const OldRow &row : m_sheet.rows)
            (row.number < band.top ? above : row.number <= band.bottom() ? among : below).push_back(row);
        std::stable_sort(among.begin(), among.end(), [](const OldRow &a, const OldRow &b) { return a.number < b.number; });

        out->clear();
        out->reserve(m_sheet.xml.size() + qsizetype(band.rows ? band.rows->size() : 0) * band.width * 24 + 4096);
        bool hasRange = false;
        const std::string_view ref =
            dimension.start >= 0 ? m_xml.attribute(dimension, "ref", &hasRange) : std::string_view();
        if (hasRange && band.rows && !band.rows->isEmpty() && band.width > 0) {
            const qsizetype at = ref.data() - s.data();
            out->append(s.data(), at);
            *out += grownDimension(ref, band);
            out->append(s.data() + at + qsizetype(ref.size()), data.start - at - qsizetype(ref.size()));
        } else {
            out->append(s.data(), data.start);
        }
        *out += '<' + m_prefix + "sheetData>";

        for (const OldRow &row : above)
            copyRow(*out, row.tag, row.end, row.number, row.numbered);
        auto old = among.cbegin();
        for (int i = 0; band.rows && i < band.rows->size(); ++i) {
            const int number = band.top + i;
            const qsizetype rowStart = out->size();
            *out += m_rowOpen + QByteArray::number(number) + "\">";
            QByteArray right;   // cells right of the band
            bool any = false;
            for (; old != among.cend() && old->number == number; ++old) {
                if (old->tag.selfClosing
                    || (old->firstColumn >= band.left && old->lastColumn > 0 && old->lastColumn <= band.right()))
                    continue;   // every cell is replaced: no need to look at them one by one
                eachCell(old->tag, old->end, [&](const Tag &cell, qsizetype cellEnd, int column, bool numbered) {
                    if (column >= band.left && column <= band.right())
                        return;
                    copyCell(column < band.left ? *out : right, cell, cellEnd, column, number, numbered);
                    any = true;
                });
            }
            any = appendCells(*out, number, band.rows->at(i)) || any;
            *out += right;
            if (any)
                *out += m_rowClose;
            else
                out->truncate(rowStart);
        }
        for (const OldRow &row : below)
            copyRow(*out, row.tag, row.end, row.number, row.numbered);
        *out += "</" + m_prefix + "sheetData>";
        out->append(s.data() + m_sheet.tail, qsizetype(s.size()) - m_sheet.tail);
    }

private:
    void prepareCells(const Band &band)
    {
        m_rowOpen = '<' + m_prefix + "row r=\"";
        m_rowClose = "</" + m_prefix + "row>";
        const std::string p = m_prefix.toStdString();
        m_numberMid = "\"><" + p + "v>";
        m_boolMid = "\" t=\"b\"><" + p + "v>";
        m_textMid = "\" t=\"s\"><" + p + "v>";
        m_dateMid = "\" s=\"" + std::to_string(m_dateStyle) + "\"><" + p + "v>";
        m_cellEnd = "</" + p + "v></" + p + "c>";
        m_cellOpen.clear();
        m_lastText.assign(size_t(band.width), QString());
        m_lastIndex.assign(size_t(band.width), -1);
        for (int c = 0; c < band.width; ++c)
            m_cellOpen.push_back('<' + p + "c r=\"" + Workbook::columnName(band.left + c).toStdString());
    }

    // The new cells of one row; false when it has none.
    bool appendCells(QByteArray &out, int row, const QVariantList &values)
    {
        // Built in a plain buffer: this runs for every cell of every row written.
        std::string &cells = m_cells;
        cells.clear();
        char rowText[16];
        const size_t rowLength = size_t(std::to_chars(rowText, rowText + sizeof rowText, row).ptr - rowText);
        char number[32];
        QString converted;
        for (int c = 0; c < values.size() && c < int(m_cellOpen.size()); ++c) {
            const QVariant &v = values.at(c);
            if (v.isNull())
                continue;
            const std::string *mid = &m_numberMid;
            size_t length = 0;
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
                length = size_t(std::to_chars(number, number + sizeof number, d).ptr - number);
                break;
            }
            case QMetaType::Bool:
                mid = &m_boolMid;
                number[0] = v.toBool() ? '1' : '0';
                length = 1;
                break;
            case QMetaType::QDate:
                if (m_dateStyle >= 0 && v.toDate().isValid()) {
                    mid = &m_dateMid;
                    length = size_t(std::to_chars(number, number + sizeof number, Workbook::dateSerial(v.toDate())).ptr - number);
                    break;
                }
                [[fallthrough]];
            default: {
                const QString *text = &converted;
                const bool lasting = v.typeId() == QMetaType::QString;   // the rows outlive the table
                if (lasting)
                    text = static_cast<const QString *>(v.constData());
                else if (v.typeId() == QMetaType::QDate)
                    converted = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
                else
                    converted = v.toString();
                if (text->isEmpty())
                    continue;
                mid = &m_textMid;
                // A column often holds the same text as in the row above; that saves a look-up.
                int index = m_lastIndex[size_t(c)];
                if (index >= 0 && *text == m_lastText[size_t(c)]) {
                    m_strings.reuse();
                } else {
                    index = m_lastIndex[size_t(c)] = m_strings.add(*text, lasting);
                    m_lastText[size_t(c)] = *text;
                }
                length = size_t(std::to_chars(number, number + sizeof number, index).ptr - number);
            }
            }
            cells += m_cellOpen[size_t(c)];
            cells.append(rowText, rowLength);
            cells += *mid;
            cells.append(number, length);
            cells += m_cellEnd;
        }
        out.append(cells.data(), qsizetype(cells.size()));
        return !cells.empty();
    }

    template<typename F>
    void eachCell(const Tag &row, qsizetype rowEnd, F &&each) const
    {
        if (row.selfClosing)
            return;
        int column = 0;
        for (Tag cell = m_xml.next(row.end); cell.start >= 0 && cell.start < rowEnd; cell = m_xml.next(cell.end)) {
            if (cell.closing || cell.local() != "c")
                continue;
            bool found = false;
            int given = 0, rowOfCell = 0;
            splitReference(m_xml.attribute(cell, "r", &found), &given, &rowOfCell);
            const bool numbered = found && given > 0;
            column = numbered ? given : column + 1;
            const qsizetype end = m_xml.elementEnd(cell);
            if (end < 0 || end > rowEnd)
                return;
            each(cell, end, column, numbered);
            cell.end = end;
        }
    }

    // A kept row: as it was, but with its position written out when its order implied it, and
    // with the new numbers of the shared strings that its cells use.
    void copyRow(QByteArray &out, const Tag &row, qsizetype rowEnd, int number, bool numbered)
    {
        const std::string_view text = m_xml.span(row.start, rowEnd);
        const bool usesStrings = text.find("t=\"s\"") != std::string_view::npos || text.find("t='s'") != std::string_view::npos;
        if (numbered && !usesStrings) {
            append(out, text);
            return;
        }
        if (numbered) {
            append(out, m_xml.span(row.start, row.end));
        } else {
            append(out, m_xml.span(row.start, row.start + 1 + qsizetype(row.name.size())));
            out += " r=\"" + QByteArray::number(number) + '"';
            append(out, m_xml.span(row.start + 1 + qsizetype(row.name.size()), row.end));
        }
        if (row.selfClosing)
            return;
        qsizetype at = row.end;
        eachCell(row, rowEnd, [&](const Tag &cell, qsizetype cellEnd, int column, bool cellNumbered) {
            append(out, m_xml.span(at, cell.start));   // whatever stands between the cells
            copyCell(out, cell, cellEnd, column, number, cellNumbered);
            at = cellEnd;
        });
        append(out, m_xml.span(at, rowEnd));
    }

    void copyCell(QByteArray &out, const Tag &cell, qsizetype cellEnd, int column, int row, bool numbered)
    {
        const qsizetype afterName = cell.start + 1 + qsizetype(cell.name.size());
        append(out, m_xml.span(cell.start, afterName));
        if (!numbered)
            out += " r=\"" + Workbook::columnName(column).toLatin1() + QByteArray::number(row) + '"';
        if (m_xml.attribute(cell, "t") != "s" || cell.selfClosing) {
            append(out, m_xml.span(afterName, cellEnd));
            return;
        }
        // The value of a shared-string cell is the entry's number.
        for (Tag tag = m_xml.next(cell.end); tag.start >= 0 && tag.start < cellEnd; tag = m_xml.next(tag.end)) {
            if (tag.closing || tag.local() != "v" || tag.selfClosing)
                continue;
            const qsizetype valueEnd = qsizetype(m_xml.text().find('<', size_t(tag.end)));
            const int index = m_strings.keep(parseWhole(m_xml.span(tag.end, valueEnd)));
            if (index < 0)
                break;
            append(out, m_xml.span(afterName, tag.end));
            out += QByteArray::number(index);
            append(out, m_xml.span(valueEnd, cellEnd));
            return;
        }
        append(out, m_xml.span(afterName, cellEnd));
    }

    static QByteArray grownDimension(std::string_view ref, const Band &band)
    {
        const size_t colon = ref.find(':');
        int firstColumn, firstRow, lastColumn, lastRow;
        splitReference(ref.substr(0, colon), &firstColumn, &firstRow);
        if (colon == std::string_view::npos) {
            lastColumn = firstColumn;
            lastRow = firstRow;
        } else {
            splitReference(ref.substr(colon + 1), &lastColumn, &lastRow);
        }
        if (firstRow <= 0 || firstColumn <= 0) {
            firstRow = band.top;
            firstColumn = band.left;
        }
        return Workbook::columnName(qMin(firstColumn, band.left)).toLatin1() + QByteArray::number(qMin(firstRow, band.top))
             + ':' + Workbook::columnName(qMax(lastColumn, band.right())).toLatin1()
             + QByteArray::number(qMax(lastRow, band.bottom()));
    }

    const SheetIndex &m_sheet;
    Xml m_xml;
    SharedStrings &m_strings;
    int m_dateStyle;
    QByteArray m_prefix;
    QByteArray m_rowOpen, m_rowClose;
    std::string m_numberMid, m_boolMid, m_textMid, m_dateMid, m_cellEnd;
    std::vector<std::string> m_cellOpen;   // "<c r=\"AC" for each column of the band
    std::string m_cells;
    std::vector<QString> m_lastText;
    std::vector<int> m_lastIndex;
};

bool usesSharedStrings(const QByteArray &sheet)
{
    return sheet.contains("t=\"s\"") || sheet.contains("t='s'");
}

// A workbook without a shared-string table: read and written whole.
bool replaceRowsOfWholeWorkbook(const QString &path, int topRow, int leftColumn, const QList<QVariantList> &rows,
                                QString *error)
{
    Workbook book;
    if (!book.open(path)) {
        *error = book.error();
        return false;
    }
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            book.setCell(topRow + r, leftColumn + c, rows.at(r).at(c));
    if (!book.save()) {
        *error = book.error();
        return false;
    }
    return true;
}
}

namespace {
// What is read of the file before the rows are written.
struct LoadedWorkbook
{
    ZipPackage zip;
    PackageSheets names;
    std::unique_ptr<SharedStrings> strings;   // none: read and write the whole workbook
    QByteArray stringsXml;
    std::unique_ptr<SheetIndex> firstSheet;
    QString error;
};

std::unique_ptr<LoadedWorkbook> load(const QString &path)
{
    auto loaded = std::make_unique<LoadedWorkbook>();
    const QString shown = QDir::toNativeSeparators(path);
    if (!loaded->zip.read(path)) {
        loaded->error = loaded->zip.error();
        return loaded;
    }
    QString why;
    if (!findSheets(loaded->zip, &loaded->names, &why)) {
        loaded->error = QStringLiteral("Cannot read %1: %2").arg(shown, why);
        return loaded;
    }
    if (loaded->names.sharedStrings.isEmpty() || !loaded->zip.contains(loaded->names.sharedStrings))
        return loaded;
    loaded->strings = std::make_unique<SharedStrings>();
    if (!loaded->zip.extract(loaded->names.sharedStrings, &loaded->stringsXml)
        || !loaded->strings->load(loaded->stringsXml)) {
        loaded->error = QStringLiteral("Cannot read %1: its shared strings are damaged").arg(shown);
        return loaded;
    }
    QByteArray sheet;
    if (!loaded->zip.extract(loaded->names.sheets.first(), &sheet)) {
        loaded->error = QStringLiteral("Cannot read %1: %2").arg(shown, loaded->zip.error());
        return loaded;
    }
    loaded->firstSheet = std::make_unique<SheetIndex>(sheet);
    if (!loaded->firstSheet->build(&why))
        loaded->error = QStringLiteral("Cannot read %1: %2").arg(shown, why);
    return loaded;
}
}

bool Workbook::replaceRows(const QString &path, int topRow, int leftColumn, const QList<QVariantList> &rows, QString *error)
{
    return replaceRows(
        path, topRow, leftColumn,
        [&rows](QList<QVariantList> *gathered, QString *) {
            *gathered = rows;
            return true;
        },
        error);
}

bool Workbook::replaceRows(const QString &path, int topRow, int leftColumn,
                           const std::function<bool(QList<QVariantList> *rows, QString *error)> &gather, QString *error)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable()) {
        *error = QStringLiteral("%1 is read-only").arg(shown);
        return false;
    }
    // The file is read while the rows are gathered.
    std::future<std::unique_ptr<LoadedWorkbook>> loading = std::async(std::launch::async, load, path);
    QList<QVariantList> rows;
    QString gatherError;
    const bool gathered = gather(&rows, &gatherError);
    const std::unique_ptr<LoadedWorkbook> loaded = loading.get();
    if (!loaded->error.isEmpty()) {
        *error = loaded->error;
        return false;
    }
    if (!gathered) {
        *error = gatherError;
        return false;
    }
    if (!loaded->strings)
        return replaceRowsOfWholeWorkbook(path, topRow, leftColumn, rows, error);

    ZipPackage &zip = loaded->zip;
    Band band;
    band.top = topRow;
    band.left = leftColumn;
    band.rows = &rows;
    for (const QVariantList &row : rows)
        band.width = qMax(band.width, int(row.size()));
    int dateStyle = -1;
    if (hasDates(rows) && !loaded->names.styles.isEmpty() && zip.contains(loaded->names.styles)) {
        QByteArray styles, grown;
        if (!zip.extract(loaded->names.styles, &styles)) {
            *error = QStringLiteral("Cannot read %1: %2").arg(shown, zip.error());
            return false;
        }
        dateStyle = addDateStyle(styles, &grown);
        if (dateStyle >= 0 && !zip.replace(loaded->names.styles, grown)) {
            *error = zip.error();
            return false;
        }
    }

    // Every sheet that uses shared strings is written again, since their numbers change.
    const QStringList &sheets = loaded->names.sheets;
    for (int i = 0; i < sheets.size(); ++i) {
        std::unique_ptr<SheetIndex> other;
        if (i > 0) {
            QByteArray sheet;
            if (!zip.extract(sheets.at(i), &sheet)) {
                *error = QStringLiteral("Cannot read %1: %2").arg(shown, zip.error());
                return false;
            }
            if (!usesSharedStrings(sheet))
                continue;
            other = std::make_unique<SheetIndex>(sheet);
            QString why;
            if (!other->build(&why)) {
                *error = QStringLiteral("Cannot read %1: %2").arg(shown, why);
                return false;
            }
        }
        QByteArray written;
        SheetRewrite(i == 0 ? *loaded->firstSheet : *other, *loaded->strings, dateStyle)
            .write(i == 0 ? band : Band{}, &written);
        if (i == 0)
            loaded->firstSheet.reset();
        if (!zip.replace(sheets.at(i), written)) {
            *error = zip.error();
            return false;
        }
    }
    if (!zip.replace(loaded->names.sharedStrings, loaded->strings->written())) {
        *error = zip.error();
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !zip.write(file) || !file.commit()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(shown, zip.error().isEmpty() ? file.errorString() : zip.error());
        return false;
    }
    return true;
}
