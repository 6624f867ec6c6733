#pragma once

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class LockableComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;
class SlipMode;
namespace WeightCapture {
class Capture;
}

// The function keys of the weighing screen, acting when the key is released whatever control has
// the focus: F1 and F2 capture the weight, F3 new slip, F4 cancel, F5 find, F6 pending list, F7 log
// out, F8 the unattended step.
class WeighingFunctionKeys : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QLineEdit *slip;   // Text1
        QLineEdit *bridge;   // Text23
        QLineEdit *gross;   // Text3: disabled once the shown slip has its gross
        QLineEdit *tare;   // Text4
        const QLineEdit *axleTotal;   // Text32, the gross while axles are weighed
        QLineEdit *charge;   // Text8
        QList<QLineEdit *> cleared;   // Text26, Text27, Text25: opened and emptied by F3
        QList<QLineEdit *> opened;   // Text28, Text29: opened by F3
        QList<LockableComboBox *> lists;   // Combo6, 5, 7, 4, 2, 8 to 12: opened and emptied by F3
        QLabel *picture;   // Image1
        QLabel *status;   // Label44
        QLineEdit *tag;   // Text30
        QTableWidget *vehicles;   // MSHFlexGrid1
        QTableWidget *pending;   // MSHFlexGrid2
    };
    // What the keys need of the rest of the screen.
    struct Screen
    {
        std::function<bool()> commandRunning;
        // Runs a key's step as a command: Save, Print and the keys wait for its end, a close too.
        std::function<void(const std::function<void()> &)> runAsCommand;
        std::function<bool(bool gross)> captureWeight;   // false: nothing was taken
        std::function<bool()> startNewSlip;
        std::function<void()> reloadSlip;   // the slip numbered in Text1 shown as stored
        std::function<void()> lockEntryAfterPick;
        std::function<void(const QString &)> setPaymentMark;
        std::function<void()> unattended;   // F8
    };
    WeighingFunctionKeys(const Controls &controls, SlipMode &slipMode, WeightCapture::Capture &capturing, Screen screen,
                         QObject *parent);

    // The key preview's release of a key: true when it was one of F1 to F8.
    bool keyReleased(QKeyEvent *event);
    // A function key as if pressed and released, once the sender has returned.
    void send(Qt::Key key);

private:
    void functionKeyUp(int key);
    void F1_KeyUp();
    void F2_KeyUp();
    void takeWeight(bool gross);
    void F3_KeyUp();
    void F4_KeyUp();
    void F5_KeyUp();
    void F6_KeyUp();
    void F7_KeyUp();
    void showSlipReadOnly(const std::optional<qint64> &slip);

    Controls c;
    SlipMode &slipMode;
    WeightCapture::Capture &capturing;
    Screen screen;
};
