#pragma once

#include <QObject>

class QWidget;

// Key preview that turns every typed character into upper case before the control gets it,
// whichever control of the screen has the focus. Pasted text is left as it is.
class UpperCaseKeys : public QObject
{
    Q_OBJECT
public:
    // Watches every control that the screen holds now.
    static void install(QWidget *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit UpperCaseKeys(QObject *parent) : QObject(parent) {}
};
