/*
 * Places controls at design coordinates given in twips and fixes a screen's Tab order. setTabOrder
 * first takes Tab focus away from every focusable direct child that is not listed, then chains the
 * listed ones in sequence.
 */
#include "screens/masters/MasterLayout.h"

#include "platform/Twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace MasterLayout {

void place(QWidget *control, double left, double top, double width, double height)
{
    Twips::place(control, left, top, width, height);
}

void setTabOrder(QWidget *screen, const QList<QWidget *> &order)
{
    // Only direct children are checked, so a control inside a container widget keeps its focus
    // policy.
    for (QWidget *control : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const bool takesFocus = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
            || qobject_cast<QComboBox *>(control) || qobject_cast<QAbstractItemView *>(control);
        // ClickFocus removes the control from the Tab chain, while a mouse click can still focus
        // it.
        if (takesFocus && !order.contains(control))
            control->setFocusPolicy(Qt::ClickFocus);
    }
    // Adjacent pairs are linked: {A, B, C} links A to B and then B to C. A list of zero or one
    // control links nothing.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}
}
