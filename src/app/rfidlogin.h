/*
 * Declares a QWidget subclass constructed with an optional parent widget.
 */
#pragma once

#include <QWidget>

// RFID-card login screen.
class rfidlogin : public QWidget
{
    Q_OBJECT
public:
    explicit rfidlogin(QWidget *parent = nullptr);
};
