/*
 * Reads every cell of a sheet, row by row from SheetStream. Each non-empty value goes to `each` as
 * a QVariant, chosen by the cell's t attribute: a shared-string text, inline or formula text, a
 * truth value or a number. A number whose s style is marked in dateFormats, and that SheetDate
 * turns into a valid date, is handed on as a QDate instead. A cell that cannot be decoded stops
 * the whole read with one error.
 */
#include "platform/SheetCells.h"

#include "platform/RawValue.h"
#include "platform/SharedStrings.h"

#include <QDate>

#include <charconv>

using XmlScan::Tag;

bool readSheetCells(SheetStream &sheet, const SharedStrings *strings, const std::vector<bool> &dateFormats,
                    const std::function<void(int row, int column, const QVariant &value)> &each, QString *error)
{
    if (!sheet.start(error))
        return false;
    QString text, part;
    SheetRow row;
    int got = 0;
    // next gives 1 for each row; the loop stops on anything else, and only a clean end, 0, counts
    // as success.
    while ((got = sheet.next(&row, error)) == 1) {
        const bool whole = eachCell(row, [&](const XmlScan::Scanner &scan, const SheetCell &cell) {
            if (cell.tag.selfClosing)
                return true;
            const std::string_view type = scan.attribute(cell.tag, "t");
            std::string_view value;
            bool hasValue = false;
            bool phonetic = false;
            text.clear();
            // Looks only at tags inside this cell. The first v wins, and t runs inside rPh
            // phonetic guides are left out of the text.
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
            // An inline text needs no v: the runs gathered above are the value.
            if (type == "inlineStr") {
                if (!text.isEmpty())
                    each(row.number, cell.column, text);
                return true;
            }
            if (!hasValue)
                return true;
            if (type == "s") {
                // No table, or an index the table does not hold, counts as a damaged cell.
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
                // Only "1" or "true" is true; any other value is false.
                each(row.number, cell.column, value == "1" || value == "true");
            } else if (type.empty() || type == "n") {
                // from_chars accepts no leading blanks, and the full-length check below would
                // reject trailing ones, so both are trimmed first.
                while (!value.empty() && XmlScan::Scanner::isSpace(value.front()))
                    value.remove_prefix(1);
                while (!value.empty() && XmlScan::Scanner::isSpace(value.back()))
                    value.remove_suffix(1);
                double d = 0;
                const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), d);
                if (ec != std::errc() || end != value.data() + value.size())
                    return false;
                // Only a style number inside dateFormats and marked true makes a date. Any other
                // style, or a serial SheetDate gives no valid date for, stays a double.
                const int style = XmlScan::parseWhole(scan.attribute(cell.tag, "s"));
                const QDate date = style >= 0 && size_t(style) < dateFormats.size() && dateFormats[size_t(style)]
                    ? SheetDate::fromSerial(d)
                    : QDate();
                if (date.isValid())
                    each(row.number, cell.column, date);
                else
                    each(row.number, cell.column, d);
            }
            return true;   // errors ("e") carry no value
        });
        if (!whole) {
            *error = QStringLiteral("a cell of a sheet is damaged");
            return false;
        }
    }
    return got == 0;
}
