#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Pre paid Refill: a party's payment in advance, stored as a recharge that raises its balance.
class Form37 : public QWidget
{
    Q_OBJECT
public:
    explicit Form37(QWidget *parent = nullptr);

    // Shows the one screen as a child of the main window, maximised.
    static Form37 *showInMainWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Form_Load();
    void Form_Activate();
    void Command1_Click();

private:
    void showNextNumber();
    // As after an activation: the focus on an empty party box, the amount "0".
    void standReady();

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QComboBox *Combo1;
    QPushButton *Command1;
};
