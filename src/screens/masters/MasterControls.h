#pragma once

#include <QFont>
#include <QString>

class MasterGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the master screens as their designs draw them.
namespace MasterControls {
QFont sansSerif(double points, bool bold = false);
QLabel *label(QWidget *screen, const QString &name, const QString &text, const QFont &font);
// A box frame round the label, its text centred.
void frame(QLabel *label);
void paintRed(QLabel *label);
// The framed "Details of ..." title, Label1.
QLabel *detailsTitle(QWidget *screen, const QString &text);
QLineEdit *box(QWidget *screen, const QString &name);
QLineEdit *whiteBox(QWidget *screen, const QString &name);
// Enter on another control never clicks it.
QPushButton *button(QWidget *screen, const QString &name, const QString &caption);
// The list grid, MSHFlexGrid1.
MasterGrid *grid(QWidget *screen);
}
