#pragma once

#include <QList>

class QWidget;

// Design places are in twips.
namespace MasterLayout {
void place(QWidget *control, double left, double top, double width, double height);
// The Tab key visits these controls in this order; the screen's other controls are no Tab stops.
void setTabOrder(QWidget *screen, const QList<QWidget *> &order);
}
