#pragma once

#include <QFont>
#include <QImage>
#include <QString>

class PictureBox;

// Code 39 (no check character, no full-ASCII extension) of the gross weight, as the weighing
// screen shows it and the ticket copies it.
namespace Code39 {
// The pattern of a character: "1" a narrow bar, "2" a wide bar, a blank widens the space it stands
// in. Empty for characters that Code 39 cannot encode; codes 1 and 2 are the start and stop.
QString pattern(QChar c);

struct Symbol
{
    QImage image;   // white ground, black bars, the text centred below them
    int narrow = 1;   // pixels
    int width = 0;   // pixels: the end of the bars plus one narrow space
};

// Draws the text's symbol into a picture of the given height in pixels, the text in that font.
Symbol draw(const QString &text, int height, const QFont &font);
}

// Draws the barcode of the text into the picture box and fits the box's width to it; an empty text
// clears the box and leaves its width.
void DrawCode39(const QString &text, PictureBox *box);
