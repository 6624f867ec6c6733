/*
 * Reads and extends a workbook's styles part with the byte-level scanner, so the text outside the
 * edited spots is copied byte for byte. outline makes one pass over the tags and gathers three
 * things: the numFmts and cellXfs tags, the file's own number-format codes, and the number format
 * of each cell format in cellXfs order. dateFormats turns that into one date flag per cell format.
 * dateStyle finds a cell format shown as dd/mm/yyyy, or appends one (and a number format if
 * needed), and returns its index. When something is added, the grown style sheet goes to *grown.
 */
#include "platform/WorkbookStyles.h"

#include "platform/XmlScan.h"

#include <QHash>
#include <QString>

#include <algorithm>

using XmlScan::Tag;

namespace {
constexpr std::string_view dateCode = "dd/mm/yyyy";

// One of the built-in date formats, or a code with a day or a year outside quotes and brackets.
bool showsDate(int id, QStringView code)
{
    // Ids 14 to 17 and 22 are always taken as dates. Any other id is judged by its code, and a
    // built-in id that the file doesn't define has an empty code, so it counts as no date.
    if ((id >= 14 && id <= 17) || id == 22)
        return true;
    // Quoted literals and bracketed sections are ignored. "dd/mm/yyyy" is true at its first 'd'.
    // "hh:mm" and "[Red]0" are false, and so is "mmm", which has only months.
    bool quoted = false, bracketed = false;
    for (const QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            bracketed = true;
        else if (!quoted && c == u']')
            bracketed = false;
        else if (!quoted && !bracketed && (c == u'd' || c == u'D' || c == u'y' || c == u'Y'))
            return true;
    }
    return false;
}

// The style sheet's tags that matter here, in one pass.
struct Outline
{
    // Tags left at their defaults are invalid, which is how a missing numFmts or cellXfs is
    // recognised later.
    Tag root, numFmts, numFmtsEnd, cellXfs, cellXfsEnd;
    QHash<int, QString> codes;   // the file's own number formats
    std::vector<int> xfFormats;   // the number format of each cell format
    // Starting at 163 means a newly added id is at least 164, even in a file with no own formats.
    int highestId = 163;   // the file's own formats are numbered above the built-in ones
    // The first own format whose raw formatCode is exactly dd/mm/yyyy.
    int dateFormat = -1;   // an own format dd/mm/yyyy
};

bool outline(const XmlScan::Scanner &scan, Outline *o)
{
    // Leading closing tags are skipped; next() already skips declarations and comments, so root is
    // the document element.
    o->root = scan.next(0);
    while (o->root.valid() && o->root.closing)
        o->root = scan.next(o->root.end);
    if (!o->root.valid() || o->root.selfClosing || o->root.local() != "styleSheet")
        return false;
    for (Tag tag = scan.next(o->root.end); tag.valid(); tag = scan.next(tag.end)) {
        const std::string_view name = tag.local();
        if (name == "numFmts")
            (tag.closing ? o->numFmtsEnd : o->numFmts) = tag;
        else if (name == "cellXfs")
            (tag.closing ? o->cellXfsEnd : o->cellXfs) = tag;
        else if (name == "numFmt" && !tag.closing) {
            const int id = XmlScan::parseWhole(scan.attribute(tag, "numFmtId"));
            const std::string_view code = scan.attribute(tag, "formatCode");
            QString decoded;
            // A format with a missing or bad id, or a code that cannot be decoded, is ignored
            // entirely, even for highestId.
            if (id < 0 || !XmlScan::decode(code, &decoded))
                continue;
            o->highestId = std::max(o->highestId, id);
            o->codes.insert(id, decoded);
            if (code == dateCode && o->dateFormat < 0)
                o->dateFormat = id;
        } else if (name == "xf" && !tag.closing && o->cellXfs.valid() && !o->cellXfs.selfClosing
                   && !o->cellXfsEnd.valid()) {
            o->xfFormats.push_back(XmlScan::parseWhole(scan.attribute(tag, "numFmtId")));
        }
    }
    return true;
}
}

std::vector<bool> WorkbookStyles::dateFormats(const QByteArray &styles)
{
    const XmlScan::Scanner scan({styles.constData(), size_t(styles.size())});
    Outline o;
    if (!outline(scan, &o))
        return {};
    std::vector<bool> dates;
    dates.reserve(o.xfFormats.size());
    for (const int id : o.xfFormats)
        dates.push_back(id >= 0 && showsDate(id, o.codes.value(id)));
    return dates;
}

int WorkbookStyles::dateStyle(const QByteArray &styles, QByteArray *grown)
{
    grown->clear();
    const XmlScan::Scanner scan({styles.constData(), size_t(styles.size())});
    Outline o;
    // A non-self-closing cellXfs with its end tag is needed, because the new xf goes just before
    // that end tag.
    if (!outline(scan, &o) || !o.cellXfs.valid() || o.cellXfs.selfClosing || !o.cellXfsEnd.valid())
        return -1;
    // Parts in the order the format gives them, or nothing is added.
    const qsizetype formatsEnd = !o.numFmts.valid() ? o.root.end
        : o.numFmts.selfClosing                     ? o.numFmts.end
                                                    : o.numFmtsEnd.start;
    // numFmts must come before cellXfs, and the cellXfs start tag before its end. Otherwise the
    // offsets can't be spliced in ascending order and nothing is changed.
    if (formatsEnd < 0 || formatsEnd > o.cellXfs.start || o.cellXfs.end > o.cellXfsEnd.start)
        return -1;
    const int xfs = int(o.xfFormats.size());
    // Reuse: the first xf whose number format is the own dd/mm/yyyy one. Its index is what a
    // cell's style refers to.
    if (o.dateFormat >= 0) {   // added by an earlier save
        const auto at = std::find(o.xfFormats.cbegin(), o.xfFormats.cend(), o.dateFormat);
        if (at != o.xfFormats.cend())
            return int(at - o.xfFormats.cbegin());
    }
    // The root's namespace prefix is reused so that the new elements match it; for example, "x:"
    // gives "<x:numFmt …/>".
    const std::string_view root = o.root.prefix();
    const QByteArray p(root.data(), qsizetype(root.size()));
    int formatId = o.dateFormat;
    QByteArray format;
    if (formatId < 0) {
        // A new id one above the highest seen: own formats 164 and 170 give 171.
        formatId = o.highestId + 1;
        format = '<' + p + "numFmt numFmtId=\"" + QByteArray::number(formatId) + "\" formatCode=\"dd/mm/yyyy\"/>";
    }
    // The new cell format uses the first font, fill, border and cell style (index 0) and applies
    // only its number format.
    const QByteArray xf = '<' + p + "xf numFmtId=\"" + QByteArray::number(formatId)
        + "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    // A start tag with its count attribute set to `count`.
    const auto counted = [&](const Tag &tag, int count) {
        QByteArray out = '<' + QByteArray(tag.name.data(), qsizetype(tag.name.size()));
        scan.attributes(tag, [&](const XmlScan::Attribute &a) {
            if (a.name != "count") {
                out += ' ';
                XmlScan::append(out, scan.span(a.start, a.end));
            }
            return true;
        });
        return out + " count=\"" + QByteArray::number(count) + "\"" + (tag.selfClosing ? "/>" : ">");
    };
    // at is the copy cursor. Each copyTo copies the original text up to the next edit, and setting
    // at past an old tag drops that tag so the rebuilt one takes its place. The edits must
    // therefore come in ascending offset order.
    qsizetype at = 0;
    const auto copyTo = [&](qsizetype to) {
        XmlScan::append(*grown, scan.span(at, to));
        at = to;
    };
    if (!format.isEmpty()) {
        if (!o.numFmts.valid()) {   // the style sheet's first element
            // With no numFmts, a new one with count 1 becomes the first child of the root.
            copyTo(o.root.end);
            *grown += '<' + p + "numFmts count=\"1\">" + format + "</" + p + "numFmts>";
        } else {
            // The count is recomputed from the numFmt start tags actually present rather than from
            // the old count attribute.
            int formats = 0;
            if (!o.numFmts.selfClosing)
                for (Tag tag = scan.next(o.numFmts.end); tag.valid() && tag.start < o.numFmtsEnd.start;
                     tag = scan.next(tag.end))
                    formats += !tag.closing && tag.local() == "numFmt";
            copyTo(o.numFmts.start);
            *grown += counted(o.numFmts, formats + 1);
            at = o.numFmts.end;
            if (o.numFmts.selfClosing) {
                *grown += format + "</" + p + "numFmts>";
            } else {
                copyTo(o.numFmtsEnd.start);
                *grown += format;
            }
        }
    }
    // The same splice for cellXfs: the count becomes the old xf count plus one, and the new xf
    // goes last.
    copyTo(o.cellXfs.start);
    *grown += counted(o.cellXfs, xfs + 1);
    at = o.cellXfs.end;
    copyTo(o.cellXfsEnd.start);
    *grown += xf;
    copyTo(qsizetype(scan.text().size()));
    // The appended xf's index equals the old count: with 3 cell formats, the new one is number 3.
    return xfs;
}
