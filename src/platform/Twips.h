#pragma once

#include <QRect>
#include <QRectF>
#include <QString>

class QWidget;

// Screen places are kept in twips (1440 to an inch: 15 to a pixel on a 96 dpi screen); pixels are only
// what the toolkit is given. Fonts in points follow the screen's dpi, so places do too and the screen
// scales as one.
namespace Twips {
double perPixel();
int toPixels(double twips);
double fromPixels(double pixels);
// Edges are rounded, not sizes, so controls that touch in twips touch in pixels and never overlap.
QRect rect(double left, double top, double width, double height);
// Places a control and remembers its design place in twips.
void place(QWidget *control, double left, double top, double width, double height);
void moveTo(QWidget *control, double left, double top);
// The remembered place, or the control's place in pixels turned into twips.
double left(const QWidget *control);
double top(const QWidget *control);
// The design place in twips of a control placed with place(); null for one placed otherwise.
QRectF design(const QWidget *control);

// A new control with its object name, placed in twips.
template <typename T>
T *make(QWidget *parent, const QString &name, double left, double top, double width, double height)
{
    auto *w = new T(parent);
    w->setObjectName(name);
    place(w, left, top, width, height);
    return w;
}
}
