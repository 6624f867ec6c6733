/*
 * Converts stored colour numbers to QColor and back. A code with the top bit set picks a colour
 * from the application palette by its low byte. Any other code packs red, green and blue into its
 * low three bytes.
 */
#include "platform/ColorCode.h"

#include <QApplication>
#include <QPalette>

namespace ColorCode {

QColor toColor(qint64 code)
{
    if (code & 0x80000000LL) {
        const QPalette p = QApplication::palette();
        switch (code & 0xFF) {
        case 0x05: return p.color(QPalette::Base);   // window background
        case 0x08: return p.color(QPalette::Text);   // window text
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        case 0x0F: return p.color(QPalette::Button);   // button face
        case 0x12: return p.color(QPalette::ButtonText);
        default: return p.color(QPalette::Window);
        }
    }
    // The low byte is red, the next is green and the third is blue, so yellow 0x0000FFFF gives red
    // 255, green 255 and blue 0.
    return QColor(int(code & 0xFF), int((code >> 8) & 0xFF), int((code >> 16) & 0xFF));
}

// fromColor never sets the top bit, so a palette colour read back gives a plain RGB code; yellow
// gives 255 + 256 × 255 = 65535.
qint64 fromColor(const QColor &color) { return qint64(color.red()) + 256LL * color.green() + 65536LL * color.blue(); }
}
