#pragma once

#include "domain/weighing/WeightCapture.h"
#include "screens/weighing/ScreenWeightBoxes.h"

#include <QObject>
#include <functional>
#include <optional>

class IndicatorLink;
class LiveReading;
class LockableComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SlipMode;
class Speaker;
struct WeighingKeys;

// The live reading of the weighing screen and the capture of gross and tare from it: the reading's
// changing and steady colours, F1 and F2's weight, Enter to confirm (both only on a weight the scale
// holds steady, as the live reading judges it), the manual-entry and unlock keys, and the weight
// boxes' highlight while they have the focus. It tells the capture who wrote each weight box.
class WeighingCapture : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QLineEdit *live;   // Text14
        WeightBoxControls weights;
        const QLineEdit *net;   // Text5, spoken once both weights are in
        QLabel *confirmHint;   // Label31
        QPushButton *print;   // Command8: Enter on a weight goes there while a slip is edited
        LockableComboBox *vehicleType;   // Combo13, whose charge a confirmed gross looks up
        const QLabel *user;   // Label27
    };
    // What the capture needs of the rest of the screen.
    struct Screen
    {
        std::function<void()> showUnlock;   // the unlock password frame
        std::function<void()> focusNext;   // the next control of the tab sequence
        std::function<Speaker *()> voice;   // none: the weight is not spoken
    };
    WeighingCapture(const Controls &controls, IndicatorLink &indicator, LiveReading &liveReading,
                    WeightCapture::Capture &capturing, const SlipMode &slipMode, Screen screen,
                    QObject *parent = nullptr);

    // F1 and F2: the reading shown now into the gross or tare box, and the readings after it too;
    // false when the scale holds no weight to take.
    bool take(WeightCapture::Side side);
    // The key preview's press of a key, before the control with the focus: true when it is used up.
    bool keyPress(QObject *target, QKeyEvent *event);

private slots:
    void Indicator_Reading(const QString &reading);
    void Text14_Change();
    void Timer3_Timer();

private:
    // A weight to take that the scale holds steady; otherwise the operator is told why not.
    std::optional<double> steadyWeightOrSay() const;
    // The reading shown into the captured box, which may move the heavier weight to gross.
    void followReading(bool held);
    // Enter while a capture runs; false when the key is used up.
    bool enterDuringCapture(const QObject *target);
    bool weightBoxKeyPress(QKeyEvent *event, bool gross, const WeighingKeys &keys);
    // What the operator types into a weight box is the operator's: the indicator writes there no more.
    void typedByHand(WeightCapture::Side side);
    void weightBoxFocusMoved(QWidget *from, QWidget *to);
    void speakWeight(bool gross);

    Controls c;
    LiveReading &liveReading;
    WeightCapture::Capture &capturing;
    const SlipMode &slipMode;
    Screen screen;
};
