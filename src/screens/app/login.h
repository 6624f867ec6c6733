/*
 * Declares the password login window: its controls are public members, it overrides LoginWindow's
 * activation hook and event filter, and its button slots and one-time load of the name list are
 * private.
 */
#pragma once

#include "screens/app/LoginWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Password login screen.
class login : public LoginWindow
{
    Q_OBJECT
public:
    explicit login(QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *Combo1;
    QLabel *Label2;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();

private:
    void Form_Load();
};
