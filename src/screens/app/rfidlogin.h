/*
 * Declares the card login screen: activation reopens the reader port, a received tag is written
 * into Text1, whose change tries the login, and a login closes the port and opens the weighing
 * screen.
 */
#pragma once

#include "screens/app/LoginWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class SerialPortControl;

// RFID-card login screen: the card's tag number is the user name.
class rfidlogin : public LoginWindow
{
    Q_OBJECT
public:
    explicit rfidlogin(QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
    SerialPortControl *MSComm1;

protected:
    void activated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Form_Activate();
    void MSComm1_OnComm();
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();

private:
    void Text1_KeyPress(int keyAscii);
    // ClearTag empties Text1 after a login; KeepTag, used by LOGIN, leaves the tag in place.
    enum class AfterLogin { ClearTag, KeepTag };
    void LoginWithTag(AfterLogin after = AfterLogin::ClearTag);
};
