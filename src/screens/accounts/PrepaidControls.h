#pragma once

class QComboBox;
class QLineEdit;
class QWidget;

// Controls that the prepaid screens draw alike.
namespace PrepaidControls {
// Combo1: a party chosen from the list or typed.
QComboBox *partyBox(QWidget *screen, double left, double top, double width, double height);
// The Load: every party of the party master, in the order the table holds them; the box starts empty.
void fillParties(QComboBox *box);
// A locked, right-aligned sum in black "MS Sans Serif" 8.25 bold.
QLineEdit *sumBox(QWidget *screen, double left, double top, double width, double height);
}
