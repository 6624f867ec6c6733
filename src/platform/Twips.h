#pragma once

#include <QRect>
#include <QtMath>

// Screen positions are given in twips: 1440 to the inch, 15 to a pixel at 96 dpi.
namespace Twips {
inline constexpr double perPixel = 15.0;
inline int toPixels(double twips) { return qRound(twips / perPixel); }
inline QRect rect(double left, double top, double width, double height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}
}
