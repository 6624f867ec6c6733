#pragma once

#include <QStringList>

class QWidget;

// What a person sees wrong on a screen as it stands: a caption, check box, option button, button,
// frame or grid column heading whose text does not fit its control (across, or in height for a
// caption), two controls that overlap where their design places (twips) do not, and a control or
// screen cut off by the edge of what holds it (by its top edge whatever the design says). One line
// per fault, naming the controls.
namespace LayoutCheck {
QStringList faults(QWidget *screen);
}
