/*
 * Draws Code 39 barcodes. The local table gives each character's nine alternating bar and space
 * elements. `pattern` turns them into bar widths and marks where a wide space falls. `draw`
 * uppercases the text and brackets it with codes 1 and 2 for the start/stop character. It lays out
 * every bar, sizes the image once the width is known, then paints the bars and centres the text
 * beneath them. `DrawCode39` fits a PictureBox to the result.
 */
#include "domain/weighing/Code39.h"

#include "platform/Numbers.h"
#include "platform/PictureBox.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <cmath>

namespace {
// Each character's nine elements, bar and space taking turns: n narrow, w wide.
const QHash<QChar, QString> &elements()
{
    // Keyed by upper-case characters; a character that is missing yields an empty string through
    // value().
    static const QHash<QChar, QString> table = {
        {u'0', "nnnwwnwnn"}, {u'1', "wnnwnnnnw"}, {u'2', "nnwwnnnnw"}, {u'3', "wnwwnnnnn"}, {u'4', "nnnwwnnnw"},
        {u'5', "wnnwwnnnn"}, {u'6', "nnwwwnnnn"}, {u'7', "nnnwnnwnw"}, {u'8', "wnnwnnwnn"}, {u'9', "nnwwnnwnn"},
        {u'A', "wnnnnwnnw"}, {u'B', "nnwnnwnnw"}, {u'C', "wnwnnwnnn"}, {u'D', "nnnnwwnnw"}, {u'E', "wnnnwwnnn"},
        {u'F', "nnwnwwnnn"}, {u'G', "nnnnnwwnw"}, {u'H', "wnnnnwwnn"}, {u'I', "nnwnnwwnn"}, {u'J', "nnnnwwwnn"},
        {u'K', "wnnnnnnww"}, {u'L', "nnwnnnnww"}, {u'M', "wnwnnnnwn"}, {u'N', "nnnnwnnww"}, {u'O', "wnnnwnnwn"},
        {u'P', "nnwnwnnwn"}, {u'Q', "nnnnnnwww"}, {u'R', "wnnnnnwwn"}, {u'S', "nnwnnnwwn"}, {u'T', "nnnnwnwwn"},
        {u'U', "wwnnnnnnw"}, {u'V', "nwwnnnnnw"}, {u'W', "wwwnnnnnn"}, {u'X', "nwnnwnnnw"}, {u'Y', "wwnnwnnnn"},
        {u'Z', "nwwnwnnnn"}, {u'-', "nwnnnnwnw"}, {u'.', "wwnnnnwnn"}, {u' ', "nwwnnnwnn"}, {u'*', "nwnnwnwnn"},
        {u'$', "nwnwnwnnn"}, {u'/', "nwnwnnnwn"}, {u'+', "nwnnnwnwn"}, {u'%', "nnnwnwnwn"}};
    return table;
}

const QChar startStop(u'*');
}

namespace Code39 {

QString pattern(QChar c)
{
    const ushort code = c.unicode();
    // Codes 1 and 2 stand for the start/stop '*'; anything above 90 ('Z') is refused at once, and
    // lower characters that are not keys fall through to an empty pattern.
    if (code == 1 || code == 2)
        c = startStop;
    else if (code > 90)
        return {};
    const QString e = elements().value(c);
    QString p;
    // Even positions are bars and odd ones the spaces after them; a bar-space pair "nw" gives "1 "
    // and "wn" gives "2", and the ninth element has no space after it.
    for (int i = 0; i < e.size(); i += 2) {
        p += e.at(i) == u'w' ? u'2' : u'1';
        if (i + 1 < e.size() && e.at(i + 1) == u'w')
            p += u' ';
    }
    return p;
}

Symbol draw(const QString &text, int height, const QFont &font)
{
    Symbol s;
    const QString shown = text.toUpper();
    // Height 100 gives 100/40 = 2.5, which rounds to 2; height 30 gives 0.75, which rounds to 0
    // and is raised to 1.
    s.narrow = qMax(1, int(Numbers::roundHalfEven(height / 40.0)));
    const int wide = 2 * s.narrow;
    const QFontMetricsF metrics(font);
    const double h = metrics.height();
    const double w = metrics.horizontalAdvance(shown);
    const double top = 0;
    // The bars stop one and a half text lines above the foot, to leave room for the caption; a
    // height below that gives no bar height at the fill.
    const double bottom = top + height - 1.5 * h;
    const QString coded = QChar(1) + shown + QChar(2);

    // Bars first, then the width is known.
    QList<QPair<double, double>> bars;   // x, width
    double x = 0;
    // Each bar is preceded by one narrow space and a blank adds a second, so with narrow 2 a "1"
    // moves x from 0 to 4 and paints the bar at x = 2.
    for (QChar c : coded) {
        for (QChar symbol : pattern(c)) {
            if (symbol == u' ') {
                x += s.narrow;
            } else if (symbol == u'1') {
                x += s.narrow;
                bars << qMakePair(x, double(s.narrow));
                x += s.narrow;
            } else if (symbol == u'2') {
                x += s.narrow;
                bars << qMakePair(x, double(wide));
                x += wide;
            }
        }
    }
    x += s.narrow;   // the closing white space
    // After the last bar, x gains one narrow for the closing space and the width adds one more
    // narrow.
    s.width = int(x + s.narrow);
    // The height is held to at least one pixel so the image is never empty.
    s.image = QImage(s.width, qMax(1, height), QImage::Format_RGB32);
    s.image.fill(Qt::white);
    QPainter painter(&s.image);
    for (const auto &bar : bars)
        painter.fillRect(QRectF(bar.first, top, bar.second, qMax(0.0, bottom - top)), Qt::black);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The text is centred horizontally, with its baseline a quarter line below the bars plus the
    // font ascent.
    painter.drawText(QPointF((s.width - w) / 2, bottom + 0.25 * h + metrics.ascent()), shown);
    return s;
}
}

void DrawCode39(const QString &text, PictureBox *box)
{
    if (text.isEmpty()) {
        box->clearPicture();
        return;
    }
    const Code39::Symbol symbol = Code39::draw(text, box->height(), box->font());
    // Only the width follows the symbol; the box keeps its height, which the symbol was drawn for.
    box->resize(symbol.width, box->height());
    box->setPicture(symbol.image);
}
