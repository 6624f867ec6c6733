#pragma once

class QFontMetrics;
class QString;
class QWidget;

// What every screen shares of the design's desktop: its fonts (DesignFonts), Enter on a focused push
// button pressing it, boxes that cannot be typed into looking read-only, and check box and option button
// captions that wrap when they are wider than their box. Installed once at start.
namespace ScreenLook {
void install();
// Whether a box shows the read-only look: it cannot be typed into and no screen gave it a back colour.
bool looksReadOnly(const QWidget *box);
// Whether a caption fits its width on one line; one that does not is wrapped at blanks.
bool fitsOnOneLine(const QFontMetrics &metrics, const QString &caption, int width);
}
