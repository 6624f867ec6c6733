#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

// A forward scanner over the XML of a workbook part, for parts too large for a DOM: it finds tags
// and attributes by position and never copies the text. Every position it gives lies inside the text.
namespace XmlScan {

struct Tag
{
    qsizetype start = -1;   // at '<'
    qsizetype end = -1;   // after '>'
    bool closing = false;
    bool selfClosing = false;
    bool broken = false;   // with start -1: a '<' that opens no well-formed tag, comment or instruction
    std::string_view name;   // as written, with its prefix
    bool valid() const { return start >= 0; }
    std::string_view local() const
    {
        const auto colon = name.find(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }
    std::string_view prefix() const { return name.substr(0, name.size() - local().size()); }
};

struct Attribute
{
    std::string_view name;
    std::string_view value;   // as written, entities not turned back
    qsizetype start;   // of the name
    qsizetype end;   // after the closing quote
};

class Scanner
{
public:
    explicit Scanner(std::string_view text) : m_s(text) {}
    std::string_view text() const { return m_s; }
    std::string_view span(qsizetype from, qsizetype to) const;

    // The next element tag from `from`; comments, instructions and CDATA are passed over. Invalid
    // at the end of the text, and broken at markup that is not closed or a '<' inside a tag.
    Tag next(qsizetype from) const;
    // After the element that `tag` starts (elements of one name do not nest in a sheet); -1 when unclosed.
    qsizetype elementEnd(const Tag &tag) const;
    // The character data from the end of `tag` to the next '<' (or the end of the text).
    std::string_view textAfter(const Tag &tag) const;

    // Every attribute of a start tag in order, until `each` returns false.
    template <typename F>
    void attributes(const Tag &tag, F &&each) const
    {
        size_t i = size_t(tag.start) + 1 + (tag.closing ? 1 : 0) + tag.name.size();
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
            if (i >= end)
                return;
            if (!each(Attribute{name, m_s.substr(valueStart, i - valueStart), qsizetype(nameStart), qsizetype(i + 1)}))
                return;
            ++i;
        }
    }
    std::string_view attribute(const Tag &tag, std::string_view wanted, bool *found = nullptr) const;

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

private:
    std::string_view m_s;
};

// The '>' that closes a tag, looked for from within the tag with its quotes honoured; npos when the
// text ends first, or, with *broken, when a '<' stands inside the tag.
size_t tagClose(std::string_view text, size_t from, bool *broken);

// Character data or an attribute value with its entity and character references turned back;
// false when a reference is broken or names a character that XML cannot carry.
bool decode(std::string_view text, QString *out);

// Text as XML character data: markup escaped; characters that XML 1.0 cannot carry (controls,
// U+FFFE, U+FFFF, unpaired surrogates) are dropped.
void appendEscaped(QByteArray &out, QStringView text);
bool isXmlChar(char32_t c);
// The same for valid UTF-8 text.
void appendEscapedUtf8(QByteArray &out, std::string_view utf8);
// Whether bytes are valid UTF-8 (no surrogates, no overlong forms).
bool isUtf8(std::string_view bytes);
// Whether valid UTF-8 text starts or ends with white space (as QChar::isSpace says).
bool spaceAtEnds(std::string_view utf8);
// The text without the characters that XML 1.0 cannot carry.
QString xmlChars(QStringView text);

// The sheet's bounds.
constexpr int maxRow = 1048576;
constexpr int maxColumn = 16384;

// A cell reference such as "AC12" or "$AC$12" -> column 29, row 12. False when it is malformed or
// lies outside the sheet. With `partsOptional` a reference of only a column or only a row passes,
// with 0 for the missing part.
bool parseReference(std::string_view ref, int *column, int *row, bool partsOptional = false);
// A column's letters: 1 -> "A", 29 -> "AC".
std::string columnName(int column);
// A whole number of at most nine digits; -1 when the text is anything else.
int parseWhole(std::string_view text);

inline void append(QByteArray &out, std::string_view text) { out.append(text.data(), qsizetype(text.size())); }
}
