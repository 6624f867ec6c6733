#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// BACKUP PATH: the file name of the database's backup copy.
class backup : public QWidget
{
    Q_OBJECT
public:
    explicit backup(QWidget *parent = nullptr);

    // Shows the one screen as a child of the main window, maximised.
    static backup *showInMainWindow();

private slots:
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();

private:
    QLabel *Label1;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command2;
};
