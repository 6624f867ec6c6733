#pragma once

#include <QWidget>

// Password login screen.
class login : public QWidget
{
    Q_OBJECT
public:
    explicit login(QWidget *parent = nullptr);
};
