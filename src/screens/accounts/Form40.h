#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

// Prepaid Balance Check: the balance that the last recharge or booking stored for a party.
class Form40 : public QWidget
{
    Q_OBJECT
public:
    explicit Form40(QWidget *parent = nullptr);

    // Shows the one screen as a child of the main window, maximised.
    static Form40 *showInMainWindow();

private slots:
    void Form_Load();
    void Form_Activate();
    void Combo1_Click();

private:
    QLabel *Label1;
    QLabel *Label4;
    QComboBox *Combo1;
    QLineEdit *Text3;
};
