/*
 * Builds the weighing screen widget and shows the instance that Screens hands out as a child of
 * the main window.
 */
#include "weighing/weightment.h"

#include "app/MDIForm1.h"
#include "app/Screens.h"

weightment::weightment(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("weightment"));
}

weightment *weightment::showInMainWindow()
{
    weightment *screen = Screens::get<weightment>();
    MDIForm1::instance()->showChild(screen);
    return screen;
}

void weightment::Form_Activate() {}
