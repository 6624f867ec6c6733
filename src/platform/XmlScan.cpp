/*
 * Byte-level helpers for reading and writing spreadsheet XML without building a tree. Scanner
 * walks a text held as a string_view and hands back tags, spans, attributes, element ends and the
 * text that follows a tag. All positions are byte offsets, and a Tag runs from its '<' (start) to
 * one past its '>' (end), so callers chain scan.next(tag.end). decode and the appendEscaped
 * functions convert between XML character data and QString or UTF-8. The remaining functions check
 * UTF-8, find spaces at the ends of a text, filter out non-XML characters, and convert A1-style
 * references and whole numbers.
 */
#include "platform/XmlScan.h"

#include <charconv>
#include <string>

namespace XmlScan {

std::string_view Scanner::span(qsizetype from, qsizetype to) const
{
    // Negative, reversed or out-of-range bounds give an empty view.
    if (from < 0 || to < from || size_t(to) > m_s.size())
        return {};
    return m_s.substr(size_t(from), size_t(to - from));
}

// Returns a default Tag, which is invalid, when from is negative or no '<' is left. It returns a
// Tag marked broken when a construct is unterminated or a tag contains '<'.
Tag Scanner::next(qsizetype from) const
{
    Tag broken;
    broken.broken = true;
    if (from < 0)
        return {};
    for (;;) {
        const size_t lt = m_s.find('<', size_t(from));
        if (lt == std::string_view::npos)
            return {};
        const std::string_view rest = m_s.substr(lt);
        // Each search begins after the two opening bytes. It returns -1 when the terminator is
        // missing, and the check after the branches then turns that into broken.
        const auto skipTo = [&](std::string_view end) -> qsizetype {
            const size_t at = m_s.find(end, lt + 2);
            return at == std::string_view::npos ? -1 : qsizetype(at + end.size());
        };
        // Processing instructions, comments, CDATA sections and declarations are skipped, and the
        // loop looks for the next '<'.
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
            // The name ends at whitespace, '>' or '/'. A closing tag's name excludes its leading
            // '/'.
            while (i < m_s.size() && !isSpace(m_s[i]) && m_s[i] != '>' && m_s[i] != '/')
                ++i;
            tag.name = m_s.substr(nameStart, i - nameStart);
            bool bad = false;
            // tagClose gives npos both for an unterminated tag and for a '<' inside one, and
            // either case yields broken.
            i = tagClose(m_s, i, &bad);
            if (i == std::string_view::npos)
                return broken;
            // Example: in <c r="A1"/> the byte before '>' is '/', so the tag is self-closing.
            tag.selfClosing = !tag.closing && m_s[i - 1] == '/';
            tag.end = qsizetype(i) + 1;
            return tag;
        }
        if (from < 0)
            return broken;
    }
}

// Returns the index of the first '>' outside quotes. Either quote character opens a quoted value,
// and only the same character closes it, so a '>' inside an attribute value doesn't end the tag.
size_t tagClose(std::string_view s, size_t from, bool *broken)
{
    *broken = false;
    char quote = 0;
    for (size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<') {
            *broken = true;   // not allowed in a tag, quoted or not
            return std::string_view::npos;
        }
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Returns the offset just past the first "</name" closing tag after the tag, or the tag's own end
// when it is self-closing or closing. It returns -1 when no closing tag is found.
qsizetype Scanner::elementEnd(const Tag &tag) const
{
    if (!tag.valid())
        return -1;
    if (tag.selfClosing || tag.closing)
        return tag.end;
    std::string closing = "</";
    closing += tag.name;
    for (size_t at = m_s.find(closing, size_t(tag.end)); at != std::string_view::npos; at = m_s.find(closing, at + 1)) {
        const size_t i = at + closing.size();
        // Example: "</c" also matches the start of "</col>", so the following byte must be '>' or
        // whitespace.
        if (i < m_s.size() && m_s[i] != '>' && !isSpace(m_s[i]))
            continue;   // a longer name
        const size_t gt = m_s.find('>', i);
        return gt == std::string_view::npos ? -1 : qsizetype(gt + 1);
    }
    return -1;
}

// Raw, undecoded text from the tag's end up to the next '<', or to the end of the text when no '<'
// follows.
std::string_view Scanner::textAfter(const Tag &tag) const
{
    if (!tag.valid())
        return {};
    const size_t lt = m_s.find('<', size_t(tag.end));
    return m_s.substr(size_t(tag.end), (lt == std::string_view::npos ? m_s.size() : lt) - size_t(tag.end));
}

// The first attribute with that name. found tells an absent attribute apart from an empty one.
std::string_view Scanner::attribute(const Tag &tag, std::string_view wanted, bool *found) const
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

bool isXmlChar(char32_t c)
{
    // The Char production of XML 1.0.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

bool decode(std::string_view text, QString *out)
{
    out->clear();
    // Text without '&' needs no decoding and is converted straight from UTF-8.
    if (text.find('&') == std::string_view::npos) {
        *out = QString::fromUtf8(text.data(), qsizetype(text.size()));
        return true;
    }
    QByteArray utf8;
    utf8.reserve(qsizetype(text.size()));
    size_t i = 0;
    while (i < text.size()) {
        const size_t amp = text.find('&', i);
        append(utf8, text.substr(i, (amp == std::string_view::npos ? text.size() : amp) - i));
        if (amp == std::string_view::npos)
            break;
        const size_t semi = text.find(';', amp);
        // A reference with no ';', or one longer than 12 bytes, makes the whole decode fail.
        if (semi == std::string_view::npos || semi - amp > 12)
            return false;
        const std::string_view name = text.substr(amp + 1, semi - amp - 1);
        i = semi + 1;
        if (name == "amp") {
            utf8 += '&';
        } else if (name == "lt") {
            utf8 += '<';
        } else if (name == "gt") {
            utf8 += '>';
        } else if (name == "quot") {
            utf8 += '"';
        } else if (name == "apos") {
            utf8 += '\'';
        } else if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            unsigned long code = 0;
            const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // Numeric references must be whole decimal or hex numbers naming an XML character:
            // "&#x41;" gives 'A', while "&#1;" or "&#x;" fail. Checking against 0x10FFFF first
            // keeps the char32_t cast in range.
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || code > 0x10FFFF
                || !isXmlChar(char32_t(code)))
                return false;
            const char32_t c = char32_t(code);
            utf8 += QString::fromUcs4(&c, 1).toUtf8();
        } else {
            return false;
        }
    }
    *out = QString::fromUtf8(utf8);
    return true;
}

// Works in three stages. A leading ASCII run is written straight into the buffer. If the rest
// needs no escaping, it is added as UTF-8. Otherwise it goes character by character: markup is
// escaped, tab and LF are kept, CR is written as a reference, surrogates are kept only as complete
// pairs, and other non-XML characters are dropped.
void appendEscaped(QByteArray &out, QStringView text)
{
    const auto plain = [](char16_t c) {
        // Surrogates count as not plain, so any surrogate pair sends the text down the
        // character-by-character path.
        return c >= 0x20 && c != u'&' && c != u'<' && c != u'>' && (c < 0xD800 || c > 0xDFFF) && c < 0xFFFE;
    };
    // Most texts are plain ASCII: written straight in.
    const qsizetype start = out.size();
    // The buffer grows by one byte per UTF-16 unit, enough for the ASCII run, and is then trimmed
    // to what was written.
    out.resize(start + text.size());
    char *to = out.data() + start;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x80 || !plain(c))
            break;
        to[i] = char(c);
    }
    out.resize(start + i);
    if (i == text.size())
        return;
    text = text.mid(i);
    bool allPlain = true;
    for (const QChar c : text) {
        if (!plain(c.unicode())) {
            allPlain = false;
            break;
        }
    }
    if (allPlain) {
        out += text.toUtf8();
        return;
    }
    QString kept;
    kept.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (plain(c)) {
            kept += QChar(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size()
                   && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            kept += QChar(c);
            kept += text.at(++i);
        } else {
            switch (c) {
            case u'&': kept += QLatin1String("&amp;"); break;
            case u'<': kept += QLatin1String("&lt;"); break;
            case u'>': kept += QLatin1String("&gt;"); break;
            case u'\r': kept += QLatin1String("&#13;"); break;   // a bare CR would be read back as LF
            case u'\t':
            case u'\n': kept += QChar(c); break;
            default: break;   // not an XML character: dropped
            }
        }
    }
    out += kept.toUtf8();
}

// The same ASCII fast path, done on UTF-8 bytes. The first byte that is a control, markup or
// non-ASCII hands the rest to appendEscaped.
void appendEscapedUtf8(QByteArray &out, std::string_view utf8)
{
    const qsizetype start = out.size();
    out.resize(start + qsizetype(utf8.size()));
    char *to = out.data() + start;
    size_t i = 0;
    for (; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 || c >= 0x80 || c == '&' || c == '<' || c == '>')
            break;
        to[i] = char(c);
    }
    out.resize(start + qsizetype(i));
    if (i < utf8.size())   // markup, controls or more than ASCII: the careful way
        appendEscaped(out, QString::fromUtf8(utf8.data() + i, qsizetype(utf8.size() - i)));
}

// Rejects stray continuation bytes and invalid lead bytes, truncated sequences, overlong forms,
// surrogates and values above 0x10FFFF. Example: C0 80 decodes to 0, which is below the two-byte
// minimum 0x80, so it is rejected.
bool isUtf8(std::string_view bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const size_t n = bytes.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t code = 0, least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + length > n)
            return false;
        for (size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

bool spaceAtEnds(std::string_view utf8)
{
    if (utf8.empty())
        return false;
    const auto ascii = [](char c) { return QChar::isSpace(char32_t(static_cast<unsigned char>(c))); };
    const bool wideFront = static_cast<unsigned char>(utf8.front()) >= 0x80;
    const bool wideBack = static_cast<unsigned char>(utf8.back()) >= 0x80;
    // When both end bytes are ASCII they are tested directly. Otherwise the text is decoded, so a
    // non-ASCII space such as U+00A0 at either end also counts.
    if (!wideFront && !wideBack)
        return ascii(utf8.front()) || ascii(utf8.back());
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return text.front().isSpace() || text.back().isSpace();
}

// Keeps complete surrogate pairs and every other XML character, and drops lone surrogates and
// characters outside the Char production.
QString xmlChars(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            kept += QChar(c);
            kept += text.at(++i);
        } else if (!QChar::isSurrogate(c) && isXmlChar(c)) {
            kept += QChar(c);
        }
    }
    return kept;
}

// Bijective base 26: 1 is "A", 26 is "Z", 27 is "AA". For 28, (28-1)%26 gives 'B', 27/26 leaves 1,
// and that gives 'A', so the result is "AB". Zero or a negative number gives an empty name.
std::string columnName(int column)
{
    std::string name;
    while (column > 0) {
        name.insert(name.begin(), char('A' + (column - 1) % 26));
        column = (column - 1) / 26;
    }
    return name;
}

// Accepts an optional '$' before the letters and before the digits, and letters in either case.
// "$B$12" gives column 2, row 12. With partsOptional, a lone column ("C") or a lone row ("5") is
// accepted, and 0 stands for the missing part. Without it, both parts are required.
bool parseReference(std::string_view ref, int *column, int *row, bool partsOptional)
{
    *column = 0;
    *row = 0;
    size_t i = 0;
    if (i < ref.size() && ref[i] == '$')
        ++i;
    const size_t lettersStart = i;
    for (; i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')); ++i) {
        // The check fires on a fourth letter, so at most three letters are read.
        if (i - lettersStart >= 3)
            return false;   // beyond XFD
        *column = *column * 26 + ((ref[i] & ~0x20) - 'A' + 1);
    }
    if (*column > maxColumn)
        return false;
    if (i < ref.size() && ref[i] == '$')
        ++i;
    if (i == ref.size()) {
        *row = 0;
        return partsOptional && *column > 0;
    }
    *row = parseWhole(ref.substr(i));
    if (*row < 1 || *row > maxRow)
        return false;
    return *column > 0 || partsOptional;
}

// Returns -1 for empty text, more than 9 characters, a sign, or any non-digit. Nine digits always
// fit in an int, so the result is never clipped: "0012" gives 12.
int parseWhole(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return -1;
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return -1;
    return value;
}
}
