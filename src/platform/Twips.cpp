#include "platform/Twips.h"

#include <QVariant>
#include <QWidget>
#include <cmath>

namespace Twips {
namespace {
const char *leftProperty = "wbTwipsLeft";
const char *topProperty = "wbTwipsTop";
}

int toPixels(double twips) { return int(std::lround(twips / perPixel)); }

double fromPixels(double pixels) { return pixels * perPixel; }

QRect rect(double left, double top, double width, double height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

void place(QWidget *control, double left, double top, double width, double height)
{
    control->resize(toPixels(width), toPixels(height));
    moveTo(control, left, top);
}

void moveTo(QWidget *control, double left, double top)
{
    control->setProperty(leftProperty, left);
    control->setProperty(topProperty, top);
    control->move(toPixels(left), toPixels(top));
}

double left(const QWidget *control)
{
    const QVariant v = control->property(leftProperty);
    return v.isValid() ? v.toDouble() : fromPixels(control->x());
}

double top(const QWidget *control)
{
    const QVariant v = control->property(topProperty);
    return v.isValid() ? v.toDouble() : fromPixels(control->y());
}
}
