#pragma once

#include <QWidget>

// The weighing screen: the operator's main screen, a child window of the main window.
class weightment : public QWidget
{
    Q_OBJECT
public:
    explicit weightment(QWidget *parent = nullptr);

    // Shows the one weighing screen as a child of the main window (made anew if it was closed).
    static weightment *showInMainWindow();

private slots:
    void Form_Activate();
};
