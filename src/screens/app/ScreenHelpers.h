#pragma once

#include <QString>

class QWidget;
class QLineEdit;
class QComboBox;

// Display settings: labels, picture boxes, check boxes and option buttons take the colours;
// buttons, text and combo boxes keep theirs, frames keep their back colour.
void ApplyBackColor(QWidget *screen, double colour);
void ApplyForeColor(QWidget *screen, double colour);
void ApplyInputFont(QWidget *screen, const QString &name, double size, bool bold, bool italic);
void ApplyComboFont(QWidget *screen, const QString &name, double size, bool bold, bool italic);
// A warning of the station's own, not of the design, keeps its text colour whatever the display
// settings give the labels.
void KeepWarningColour(QWidget *warning);

// A field that has the focus is yellow.
void HighlightTextBox(QLineEdit *box);
void UnhighlightTextBox(QLineEdit *box);
void HighlightComboBox(QComboBox *box);
void UnhighlightComboBox(QComboBox *box);
void SelectAllText(QLineEdit *box);

bool ComPortExists(int port);

// The display-settings steps that a screen runs when it is activated.
enum class InputFontScope { TextAndComboBoxes, ComboBoxesOnly };
void ApplyDisplaySettings(QWidget *screen, InputFontScope scope = InputFontScope::TextAndComboBoxes);
