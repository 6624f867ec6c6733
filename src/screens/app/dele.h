#pragma once

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Delete Operation: one slip, a range of slips, or all of them, each behind the delete password.
class dele : public QWidget
{
    Q_OBJECT
public:
    explicit dele(QWidget *parent = nullptr);

    // Shows the one screen as a child of the main window.
    static dele *showInMainWindow();

private slots:
    void Form_Activate();
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();

private:
    enum class Operation { One, Range, All };
    void runDelete(Operation operation, QGroupBox *frame, QLineEdit *passwordBox);
    bool slipNumbersValid(Operation operation);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit *Text1, *Text2, *Text3;
    QPushButton *Command1, *Command2, *Command3;
    QGroupBox *Frame1, *Frame2, *Frame3;
    QLineEdit *Text4, *Text5, *Text6;
    QPushButton *Command4, *Command5, *Command6, *Command7, *Command8, *Command9;
    QFrame *Line1, *Line2;
};
