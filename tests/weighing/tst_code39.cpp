/*
 * Checks the Code39 helpers at three levels: the bar pattern each character maps to, the
 * narrow-bar size and total width that draw picks for a text and height, and the bars actually
 * painted into the image. A local helper reads one pixel row of a drawn image as black-run widths,
 * so the painted bars can be compared with the patterns in narrow units. The last test checks how
 * DrawCode39 sizes a PictureBox and empties it when given no text.
 */
#include "domain/weighing/Code39.h"
#include "platform/PictureBox.h"

#include <QTest>

namespace {
// The bars of a picture along a line above the text: widths of the black runs.
QList<int> barWidths(const QImage &image, int y)
{
    QList<int> widths;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        // A pixel counts as black when its grey level is below 128, so anti-aliased edges of mid
        // grey fall on one side or the other and cannot split a bar.
        if (qGray(image.pixel(x, y)) < 128) {
            ++run;
        } else if (run) {
            widths << run;
            run = 0;
        }
    }
    // A bar that touches the right edge never meets a white pixel, so its run is added here
    // instead.
    if (run)
        widths << run;
    return widths;
}
}

class Code39Test : public QObject
{
    Q_OBJECT

private slots:
    void patterns_data()
    {
        QTest::addColumn<QChar>("character");
        QTest::addColumn<QString>("pattern");
        // Each digit is one bar's width in narrow units, and the blank marks where the wide gap
        // falls. For example, "211 12" for A gives bars 2,1,1,1,2, as the A line in
        // barsFollowThePatterns expects.
        QTest::newRow("0") << QChar(u'0') << "11 221";
        QTest::newRow("A") << QChar(u'A') << "211 12";
        QTest::newRow("U") << QChar(u'U') << "2 1112";
        QTest::newRow("*") << QChar(u'*') << "1 1221";
        QTest::newRow("$") << QChar(u'$') << "1 1 1 11";
        // QChar(1) and QChar(2) stand for start and stop, and both get the asterisk's pattern.
        QTest::newRow("start") << QChar(1) << "1 1221";
        QTest::newRow("stop") << QChar(2) << "1 1221";
        // An empty pattern means the character is not drawn at all, as the "1#2" width row below
        // shows.
        QTest::newRow("#") << QChar(u'#') << "";
        QTest::newRow("@") << QChar(u'@') << "";
        QTest::newRow("lower case is not in the table") << QChar(u'a') << "";
    }

    void patterns()
    {
        QFETCH(QChar, character);
        QFETCH(QString, pattern);
        QCOMPARE(Code39::pattern(character), pattern);
    }

    void symbolWidths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("narrow");
        QTest::addColumn<int>("width");
        // 7 coded characters of 13 narrow each, the closing space, one more narrow.
        QTest::newRow("15000") << "15000" << 59 << 1 << 93;
        // Twice the height from the first row gives a narrow of 2, and every width doubles with
        // it: 93 × 2 = 186.
        QTest::newRow("100 high") << "15000" << 100 << 2 << 186;
        QTest::newRow("20 high") << "15000" << 20 << 1 << 93;
        // The coded characters are start, 1, 2 and stop, with '#' dropped, so the width is 4 × 13
        // + 2 = 54.
        QTest::newRow("# draws nothing") << "1#2" << 59 << 1 << 54;   // four coded characters
    }

    void symbolWidths()
    {
        QFETCH(QString, text);
        QFETCH(int, height);
        QFETCH(int, narrow);
        QFETCH(int, width);
        const Code39::Symbol s = Code39::draw(text, height, QFont());
        QCOMPARE(s.narrow, narrow);
        QCOMPARE(s.width, width);
        QCOMPARE(s.image.width(), width);
    }

    void barsFollowThePatterns()
    {
        // The expected bars are written in multiples of the symbol's own narrow, so they hold at
        // whatever scale a height of 200 picks.
        const Code39::Symbol s = Code39::draw(QStringLiteral("a0"), 200, QFont());
        const int n = s.narrow;
        // start, A, 0, stop: five bars each.
        const QList<int> expected{n,     n, 2 * n, 2 * n, n,   // *
                                  2 * n, n, n,     n,     2 * n,   // A (lower case drawn as capital)
                                  n,     n, 2 * n, 2 * n, n,   // 0
                                  n,     n, 2 * n, 2 * n, n};   // *
        QCOMPARE(barWidths(s.image, 2), expected);
    }

    void boxFollowsTheText()
    {
        PictureBox box;
        box.resize(300, 59);
        DrawCode39(QStringLiteral("15000"), &box);
        // The box keeps the height it was given but takes the symbol's width of 93, not its
        // earlier 300.
        QCOMPARE(box.width(), 93);
        QVERIFY(!box.picture().isNull());
        DrawCode39(QString(), &box);
        QVERIFY(box.picture().isNull());
        // An empty text removes the picture but leaves the width the last symbol gave.
        QCOMPARE(box.width(), 93);
    }
};

QTEST_MAIN(Code39Test)
#include "tst_code39.moc"
