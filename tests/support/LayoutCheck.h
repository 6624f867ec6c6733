#pragma once

#include <QStringList>

class QWidget;

// What a person sees wrong on a screen as it stands: a caption, check box, option button, button or
// frame whose text does not fit its control, and two controls that overlap where their design places
// (twips) do not. One line per fault, naming the controls.
namespace LayoutCheck {
QStringList faults(QWidget *screen);
}
