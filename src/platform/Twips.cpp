/*
 * Converts between twips and pixels at the primary screen's logical dpi, and keeps each control's
 * design place in twips as dynamic properties, so later reads give back the exact twips rather
 * than values rounded through pixels.
 */
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace Twips {
namespace {
const char *leftProperty = "wbTwipsLeft";
const char *topProperty = "wbTwipsTop";
const char *widthProperty = "wbTwipsWidth";
const char *heightProperty = "wbTwipsHeight";
constexpr double perInch = 1440.0;
constexpr double designDpi = 96.0;
}

double perPixel()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : designDpi;
    // With no screen, or a dpi of zero or less, 96 dpi is assumed: 1440 / 96 gives 15 twips a
    // pixel.
    return perInch / (dpi > 0 ? dpi : designDpi);
}

int toPixels(double twips) { return int(std::lround(twips / perPixel())); }

double fromPixels(double pixels) { return pixels * perPixel(); }

QRect rect(double left, double top, double width, double height)
{
    const int x = toPixels(left);
    const int y = toPixels(top);
    // Width and height come from the rounded far edge minus the rounded near edge: at 15 twips a
    // pixel, left 10 and width 10 give x 1 and right edge 1, so width 0, and a neighbour at 20
    // twips starts at pixel 1.
    return QRect(x, y, toPixels(left + width) - x, toPixels(top + height) - y);
}

void place(QWidget *control, double left, double top, double width, double height)
{
    control->setProperty(widthProperty, width);
    control->setProperty(heightProperty, height);
    control->setProperty(leftProperty, left);
    control->setProperty(topProperty, top);
    control->setGeometry(rect(left, top, width, height));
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
    // A control moved some other way reads back its pixel place times perPixel().
    return v.isValid() ? v.toDouble() : fromPixels(control->x());
}

double top(const QWidget *control)
{
    const QVariant v = control->property(topProperty);
    return v.isValid() ? v.toDouble() : fromPixels(control->y());
}

QRectF design(const QWidget *control)
{
    const QVariant width = control->property(widthProperty);
    const QVariant height = control->property(heightProperty);
    if (!width.isValid() || !height.isValid())
        return {};
    return QRectF(left(control), top(control), width.toDouble(), height.toDouble());
}
}
