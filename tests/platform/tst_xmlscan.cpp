/*
 * Exercises XmlScan, the byte-level helpers for reading and writing XML text: cell references such
 * as "AC12", escaping text into an output buffer from a QString or from UTF-8, UTF-8 validation
 * and blank-end detection, entity decoding, a tag scanner with attribute and element-extent
 * lookups, and whole-number parsing. Most slots are Qt data-driven pairs: the _data slot declares
 * columns and rows, and the matching slot QFETCHes each row and runs once per row. Every input is
 * passed as a std::string_view built from a QByteArray's bytes and size, so no terminating NUL is
 * needed.
 */
#include "platform/XmlScan.h"

#include <QTest>

#include <algorithm>

class XmlScanTest : public QObject
{
    Q_OBJECT

private slots:
    // Column letters count in base 26 with A as 1, so AC is 1*26+3 = 29 and XFD is 24*676+6*26+4 =
    // 16384, the last column accepted; XFE and longer letter runs fail. Rows run from 1 to
    // 1048576. Letters may be in either case and '$' marks are allowed. With partsOptional a
    // missing part comes back as 0 instead of failing, so "B" gives column 2, row 0.
    void references_data()
    {
        QTest::addColumn<QByteArray>("ref");
        QTest::addColumn<bool>("partsOptional");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("A1") << QByteArray("A1") << false << true << 1 << 1;
        QTest::newRow("two letters") << QByteArray("AC12") << false << true << 29 << 12;
        QTest::newRow("lower case, absolute") << QByteArray("$ac$12") << false << true << 29 << 12;
        QTest::newRow("last cell of a sheet") << QByteArray("XFD1048576") << false << true << 16384 << 1048576;
        QTest::newRow("column beyond XFD") << QByteArray("XFE1") << false << false << 0 << 0;
        QTest::newRow("seven letters") << QByteArray("ABCDEFG1") << false << false << 0 << 0;
        QTest::newRow("many letters") << QByteArray("ZZZZZZZZZZZZZZ1") << false << false << 0 << 0;
        QTest::newRow("row 0") << QByteArray("A0") << false << false << 0 << 0;
        QTest::newRow("row beyond the sheet") << QByteArray("A1048577") << false << false << 0 << 0;
        QTest::newRow("row of many digits") << QByteArray("A99999999999999999999") << false << false << 0 << 0;
        QTest::newRow("signed row") << QByteArray("A-1") << false << false << 0 << 0;
        QTest::newRow("trailing text") << QByteArray("A1x") << false << false << 0 << 0;
        QTest::newRow("empty") << QByteArray("") << false << false << 0 << 0;
        QTest::newRow("column only") << QByteArray("B") << false << false << 0 << 0;
        QTest::newRow("column only, allowed") << QByteArray("B") << true << true << 2 << 0;
        QTest::newRow("row only, allowed") << QByteArray("7") << true << true << 0 << 7;
    }

    void references()
    {
        QFETCH(QByteArray, ref);
        QFETCH(bool, partsOptional);
        QFETCH(bool, ok);
        QFETCH(int, column);
        QFETCH(int, row);
        // Both outputs start at -1 so that a part left unwritten on success cannot pass for 0.
        // They are compared only when the parse is expected to succeed.
        int gotColumn = -1, gotRow = -1;
        QCOMPARE(XmlScan::parseReference({ref.constData(), size_t(ref.size())}, &gotColumn, &gotRow, partsOptional),
                 ok);
        if (ok) {
            QCOMPARE(gotColumn, column);
            QCOMPARE(gotRow, row);
        }
    }

    // Escaping turns &, < and > into entity references and writes a carriage return as &#13;. It
    // drops U+FFFE, U+FFFF, control characters other than tab and line feed, and unpaired
    // surrogates. Everything else is written as UTF-8, so a surrogate pair becomes one four-byte
    // sequence.
    void escapedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("plain") << QStringLiteral("MH12 AB") << QByteArray("MH12 AB");
        QTest::newRow("markup") << QStringLiteral("A&B <x>") << QByteArray("A&amp;B &lt;x&gt;");
        QTest::newRow("non-characters dropped") << QStringLiteral("a\uFFFEb\uFFFFc") << QByteArray("abc");
        QTest::newRow("controls dropped, tab and line kept")
            << QStringLiteral("a\x01\tb\nc\x1f") << QByteArray("a\tb\nc");
        QTest::newRow("carriage return kept as a reference") << QStringLiteral("a\rb") << QByteArray("a&#13;b");
        QTest::newRow("lone surrogates dropped")
            << QString(QChar(0xD800)) + QStringLiteral("x") + QString(QChar(0xDC00)) << QByteArray("x");
        QTest::newRow("pair kept") << QStringLiteral("\U0001F69A") << QByteArray("\xF0\x9F\x9A\x9A");
        QTest::newRow("accents") << QStringLiteral("\u00e9&") << QByteArray("\xC3\xA9&amp;");
    }

    void escapedText()
    {
        QFETCH(QString, text);
        // The buffer starts non-empty to show that the escaped text is appended after what is
        // already there instead of replacing it.
        QByteArray out("<");
        QFETCH(QByteArray, xml);
        XmlScan::appendEscaped(out, text);
        QCOMPARE(out, "<" + xml);
        // The same from UTF-8 (which cannot carry a lone surrogate).
        if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); })) {
            const QByteArray utf8 = text.toUtf8();
            // The bytes are checked as valid UTF-8 before the UTF-8 escaper runs, so a failure
            // here tells bad input apart from bad escaping.
            QVERIFY(XmlScan::isUtf8({utf8.constData(), size_t(utf8.size())}));
            out = "<";
            XmlScan::appendEscapedUtf8(out, {utf8.constData(), size_t(utf8.size())});
            QCOMPARE(out, "<" + xml);
        }
    }

    // spaceAtEnds looks at the first and last character, not the first and last byte. A leading
    // space, a trailing tab or a trailing two-byte no-break space count; accented letters at both
    // ends do not. The invalid rows cover a truncated sequence, a lone continuation byte, an
    // overlong form, an encoded surrogate and a code point above U+10FFFF.
    void utf8Checks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("spaceAtEnds");
        QTest::newRow("ascii") << QByteArray("MH12 AB") << true << false;
        QTest::newRow("space first") << QByteArray(" AB") << true << true;
        QTest::newRow("tab last") << QByteArray("AB\t") << true << true;
        QTest::newRow("no-break space last") << QByteArray("AB\xC2\xA0") << true << true;
        QTest::newRow("accent at both ends") << QByteArray("\xC3\xA9x\xC3\xA9") << true << false;
        QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x9A\x9A") << true << false;
        QTest::newRow("cut short") << QByteArray("a\xC3") << false << false;
        QTest::newRow("stray continuation") << QByteArray("a\x80"
                                                          "b")
                                            << false << false;
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << false << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false << false;
        QTest::newRow("beyond unicode") << QByteArray("\xF4\x90\x80\x80") << false << false;
    }

    void utf8Checks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(bool, spaceAtEnds);
        const std::string_view text(bytes.constData(), size_t(bytes.size()));
        QCOMPARE(XmlScan::isUtf8(text), valid);
        // spaceAtEnds is checked only on input that passed isUtf8.
        if (valid)
            QCOMPARE(XmlScan::spaceAtEnds(text), spaceAtEnds);
    }

    // Decoding accepts the five named entities and decimal or hexadecimal character references up
    // to U+10FFFF. An unknown name, a reference without its ';', a reference to NUL or to a
    // non-character, and '&#x;' with no digits each make it return false.
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::newRow("named") << QByteArray("&lt;a &amp; b&gt; &quot;&apos;") << true << QStringLiteral("<a & b> \"'");
        QTest::newRow("numbered") << QByteArray("&#65;&#x42;&#x1F69A;") << true << QStringLiteral("AB\U0001F69A");
        QTest::newRow("unknown entity") << QByteArray("a&nbsp;b") << false << QString();
        QTest::newRow("unterminated") << QByteArray("a&amp b") << false << QString();
        QTest::newRow("NUL") << QByteArray("&#0;") << false << QString();
        QTest::newRow("non-character") << QByteArray("&#xFFFE;") << false << QString();
        QTest::newRow("beyond Unicode") << QByteArray("&#x110000;") << false << QString();
        QTest::newRow("no digits") << QByteArray("&#x;") << false << QString();
    }

    void decoding()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QString got;
        QCOMPARE(XmlScan::decode({xml.constData(), size_t(xml.size())}, &got), ok);
        if (ok)
            QCOMPARE(got, text);
    }

    // Tags are found where a parser would find them, and markup that no parser would accept is
    // reported, so that a position never lands inside a comment or an attribute.
    void tags_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QStringList>("tags");   // "name", "/name" or "name/"; "broken" at the end when broken
        // The <?xml ...?> declaration yields no tag; only element tags are reported.
        QTest::newRow("plain") << QByteArray("<?xml v?><a x='1'><b/>t</a>") << QStringList{"a", "b/", "/a"};
        QTest::newRow("comment and CDATA passed over")
            << QByteArray("<a><!-- <b> --><![CDATA[<c>]]><d/></a>") << QStringList{"a", "d/", "/a"};
        QTest::newRow("quoted '>' and '/'") << QByteArray("<a x=\"1>2\" y='/'></a>") << QStringList{"a", "/a"};
        // A '<' inside a quoted value stops the scan with broken right after the first tag,
        // instead of reading '</a>' out of the quotes.
        QTest::newRow("'<' inside a value") << QByteArray("<a><v x=\"</a>\">0</v></a>") << QStringList{"a", "broken"};
        QTest::newRow("unclosed tag") << QByteArray("<a><b x='1'") << QStringList{"a", "broken"};
        QTest::newRow("unclosed comment") << QByteArray("<a><!-- <b>") << QStringList{"a", "broken"};
        QTest::newRow("prefixed") << QByteArray("<x:row r=\"1\"><x:c/></x:row>")
                                  << QStringList{"x:row", "x:c/", "/x:row"};
    }

    void tags()
    {
        QFETCH(QByteArray, xml);
        // The scanner is const and next takes a byte offset, so the loop walks the tags by passing
        // each tag's end back in. The tag that ends the loop is invalid, and its broken flag tells
        // a clean end of input from malformed markup.
        const XmlScan::Scanner scan({xml.constData(), size_t(xml.size())});
        QStringList seen;
        XmlScan::Tag tag = scan.next(0);
        for (; tag.valid(); tag = scan.next(tag.end)) {
            const QString name = QString::fromUtf8(tag.name.data(), qsizetype(tag.name.size()));
            seen << (tag.closing ? QLatin1Char('/') + name : tag.selfClosing ? name + QLatin1Char('/') : name);
        }
        if (tag.broken)
            seen << QStringLiteral("broken");
        QFETCH(QStringList, tags);
        QCOMPARE(seen, tags);
    }

    // elementEnd of an opening tag is the offset just past its matching closing tag, here where
    // <rowx starts, so a later element whose name begins with "row" is not taken as the close. For
    // a self-closing tag it is the end of that tag, which here is the end of the buffer. attribute
    // reads values in either quote style and matches whole names only: "s" is not found although
    // "spans" begins with it.
    void elementsAndAttributes()
    {
        const QByteArray xml("<row r=\"3\" spans='1:2'><c r=\"A3\"><v>1</v></c><cell/></row><rowx/>");
        const XmlScan::Scanner scan({xml.constData(), size_t(xml.size())});
        const XmlScan::Tag row = scan.next(0);
        QCOMPARE(scan.elementEnd(row), xml.indexOf("<rowx"));
        bool found = false;
        QCOMPARE(scan.attribute(row, "spans", &found), std::string_view("1:2"));
        QVERIFY(found);
        scan.attribute(row, "s", &found);
        QVERIFY(!found);
        // next(row.end) is <c> and the next after that is <v>. textAfter gives the character data
        // that follows a tag, "1" here.
        const XmlScan::Tag v = scan.next(scan.next(row.end).end);
        QCOMPARE(scan.textAfter(v), std::string_view("1"));
        QCOMPARE(scan.elementEnd(scan.next(xml.indexOf("<rowx"))), xml.size());
    }

    // parseWhole returns -1 for anything it rejects: a sign, trailing blanks, an empty string, or
    // ten digits. Nine digits, as in 123456789, still parse.
    void wholeNumbers()
    {
        QCOMPARE(XmlScan::parseWhole("0"), 0);
        QCOMPARE(XmlScan::parseWhole("123456789"), 123456789);
        QCOMPARE(XmlScan::parseWhole("1234567890"), -1);
        QCOMPARE(XmlScan::parseWhole("-1"), -1);
        QCOMPARE(XmlScan::parseWhole("1 "), -1);
        QCOMPARE(XmlScan::parseWhole(""), -1);
    }
};

QTEST_MAIN(XmlScanTest)
#include "tst_xmlscan.moc"
