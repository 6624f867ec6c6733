#pragma once

#include <QWidget>

class QLabel;

// Usage instruction: the function keys of the weighing screen and three working rules.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label4;
    QLabel *Label3;
    QLabel *Label5;
    QLabel *Label6;

private slots:
    void Form_Activate();
};
