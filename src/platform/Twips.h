#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Screen places are kept in twips (15 to a pixel); pixels are only what the toolkit is given.
namespace Twips {
inline constexpr double perPixel = 15.0;
int toPixels(double twips);
double fromPixels(double pixels);
QRect rect(double left, double top, double width, double height);
// Places a control and remembers its place in twips.
void place(QWidget *control, double left, double top, double width, double height);
void moveTo(QWidget *control, double left, double top);
// The remembered place, or the control's place in pixels turned into twips.
double left(const QWidget *control);
double top(const QWidget *control);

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
