#pragma once

#include <QFont>
#include <QList>
#include <QPair>
#include <QString>

// The screens and tickets name the fonts they were designed in; free fonts of the same or the nearest
// widths stand in for them, so that captions fit the places designed for them.
namespace DesignFonts {
// Design font -> installed stand-in.
const QList<QPair<QString, QString>> &standIns();
// Makes the stand-ins answer for the design's font names, and gives every control without a font of its
// own the design's standard font.
void install();
// The standard font of a control that the design gives no font.
QFont standard();
}
