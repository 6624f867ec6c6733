#pragma once

#include <QObject>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;

// The password frames of the weighing screen: the unlock box, the control-panel password and the
// three password changes. The unlock hands the entry's unlocking back to the screen.
class WeighingPasswordFrames : public QObject
{
    Q_OBJECT
public:
    // A frame with its password box and its OK and Cancel buttons.
    struct Frame
    {
        QGroupBox *frame;
        QLineEdit *password;   // the old password in a change frame
        QPushButton *ok;
        QPushButton *cancel;
        QLineEdit *newPassword = nullptr;   // change frames only
    };
    struct Controls
    {
        Frame unlock;   // Frame2, Text18, Command11, Command16
        Frame changeUnlock;   // Frame3, Text15 / Text16, Command19, Command20
        Frame changeDelete;   // Frame4, Text19 / Text17, Command22, Command21
        Frame controlPanel;   // Frame5, Text20, Command24, Command23
        Frame changeControlPanel;   // Frame6, Text21 / Text22, Command25, Command26
    };
    enum class Which { Unlock, ChangeUnlock, ChangeDelete, ControlPanel, ChangeControlPanel };

    // `unlocked` runs when the unlock password matches.
    WeighingPasswordFrames(const Controls &controls, std::function<void()> unlocked, QObject *parent);

    // Shown on top, the focus in its first box.
    void show(Which which);

private slots:
    void Command11_Click();
    void Command24_Click();

private:
    const Frame &frameOf(Which which) const;
    void changePassword(Which which, const QString &done);
    void cancel(Which which);

    Controls c;
    std::function<void()> m_unlocked;
};
