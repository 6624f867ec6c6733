#include "screens/weighing/WeighingCapture.h"

#include "db/Settings.h"
#include "domain/devices/IndicatorLink.h"
#include "domain/weighing/LiveReading.h"
#include "domain/weighing/LiveReadingFile.h"
#include "domain/weighing/SlipMode.h"
#include "domain/weighing/WeighingKeys.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "platform/Speaker.h"
#include "screens/app/ScreenHelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QColor changing(255, 0, 0);
const QColor steady(0, 128, 0);

void setTextColour(QLineEdit *box, const QColor &colour)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, colour);
    box->setPalette(p);
}

bool isEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }
}

WeighingCapture::WeighingCapture(const Controls &controls, IndicatorLink &indicator, LiveReading &liveReading,
                                 WeightCapture::Capture &capturing, const SlipMode &slipMode, Screen screen,
                                 QObject *parent)
    : QObject(parent), c(controls), liveReading(liveReading), capturing(capturing), slipMode(slipMode),
      screen(std::move(screen))
{
    connect(&indicator, &IndicatorLink::reading, this, &WeighingCapture::Indicator_Reading);
    connect(&indicator, &IndicatorLink::noReading, c.live, &QLineEdit::clear);
    connect(c.live, &QLineEdit::textChanged, this, &WeighingCapture::Text14_Change);
    connect(&liveReading, &LiveReading::steadied, this, &WeighingCapture::Timer3_Timer);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *from, QWidget *to) { weightBoxFocusMoved(from, to); });
    for (const WeightCapture::Side side : {WeightCapture::Side::Gross, WeightCapture::Side::Tare}) {
        QLineEdit *box = side == WeightCapture::Side::Gross ? c.weights.gross : c.weights.tare;
        // Whoever writes a box without saying who is not the indicator.
        connect(box, &QLineEdit::textChanged, this, [this, side] { this->capturing.origins().changed(side); });
        connect(box, &QLineEdit::textEdited, this, [this, side] { typedByHand(side); });
    }
}

void WeighingCapture::Indicator_Reading(const QString &reading)
{
    // The same text again is no change.
    c.live->setText(reading);
}

void WeighingCapture::Text14_Change()
{
    // A file that cannot be written does not stop the reading from being shown and captured.
    LiveReadingFile::write(c.live->text());
    setTextColour(c.live, changing);
    liveReading.change(c.live->text());
    // An emptied display is no weight, nor one below zero: the captured box keeps the last one. A
    // capture that began on a moving scale waits for a weight the scale holds.
    if (WeightCapture::takeable(c.live->text()).ok() && !capturing.waitingForHold())
        followReading(false);
}

void WeighingCapture::followReading(bool held)
{
    ScreenWeightBoxes boxes(c.weights);
    WeightCapture::takeReading(boxes, capturing, c.live->text(), Clock::instance().now(), held);
}

void WeighingCapture::Timer3_Timer()
{
    setTextColour(c.live, steady);
    if (const Result<double> held = liveReading.steadyWeight(); held.ok())
        capturing.origins().scaleHeld(held.value());
    // A capture that found the scale moving when it began (a pending slip picked) takes the
    // reading once it holds.
    if (capturing.waitingForHold())
        followReading(true);
}

std::optional<double> WeighingCapture::steadyWeightOrSay() const
{
    const Result<double> weight = liveReading.steadyWeight();
    if (!weight.ok()) {
        boxes().message(weight.error(), Dialogs::Icon::Exclamation);
        return std::nullopt;
    }
    return weight.value();
}

bool WeighingCapture::take(WeightCapture::Side side)
{
    // Only what the scale shows now, at rest: otherwise the boxes and the capture stay as they are.
    const std::optional<double> weight = steadyWeightOrSay();
    if (!weight)
        return false;
    const bool gross = side == WeightCapture::Side::Gross;
    // The capture first: the readings that come in from now on flow into this box.
    capturing.start(side);
    ScreenWeightBoxes boxes(c.weights);
    WeightCapture::takeHeld(boxes, capturing, side, *weight, Clock::instance().now());
    // The box the weight ended in, the other one when it changed places with a heavier tare.
    (capturing.gross() ? c.weights.gross : c.weights.tare)->setFocus();
    speakWeight(gross);
    return true;
}

void WeighingCapture::typedByHand(WeightCapture::Side side)
{
    const bool gross = side == WeightCapture::Side::Gross;
    capturing.end(side);
    capturing.origins().operatorTyped(side);
    (gross ? c.weights.grossMode : c.weights.tareMode)->setText(QStringLiteral("M"));
}

void WeighingCapture::speakWeight(bool gross)
{
    // A switch that cannot be read, or a station without a voice, weighs on silently.
    Speaker *voice = screen.voice();
    if (!voice || !Settings::first<Settings::Other>().on(Settings::Other::useaudio))
        return;
    QString sentence;
    if (WeightCapture::isWeight(c.weights.gross->text()) && WeightCapture::isWeight(c.weights.tare->text()))
        sentence = QStringLiteral("Net Weight is ") + c.net->text();
    else if (gross)
        sentence = QStringLiteral("Gross Weight is ") + c.weights.gross->text();
    else
        sentence = QStringLiteral("Tare Weight is ") + c.weights.tare->text();
    voice->speak(sentence);
}

bool WeighingCapture::keyPress(QObject *target, QKeyEvent *event)
{
    const QString typed = event->text().toUpper();
    if (typed.isEmpty())
        return false;
    if (isEnter(event) && capturing.running() && !enterDuringCapture(target))
        return true;
    const WeighingKeys keys = WeighingKeys::read();
    if (WeighingKeys::matches(keys.unlock, typed) && WeighingKeys::unlockAllowed(c.user->text())) {
        screen.showUnlock();
        if (capturing.gross()) {
            // What is typed now is the operator's weight, never the indicator's.
            capturing.end();
            c.weights.gross->setReadOnly(false);
            return true;
        }
    }
    if (target == c.weights.gross || target == c.weights.tare)
        return weightBoxKeyPress(event, target == c.weights.gross, keys);
    return false;
}

bool WeighingCapture::enterDuringCapture(const QObject *target)
{
    const Result<double> weight = liveReading.steadyWeight();
    if (!weight.ok()) {
        // Not at rest: the capture goes on. Enter in its own box confirms nothing; elsewhere it does
        // that control's work.
        const bool capturedBox = target == (capturing.gross() ? c.weights.gross : c.weights.tare);
        if (capturedBox)
            boxes().message(weight.error(), Dialogs::Icon::Exclamation);
        return !capturedBox;
    }
    // A tare capture ends with the reading once more, as a plain number.
    if (capturing.tare()) {
        ScreenWeightBoxes boxes(c.weights);
        WeightCapture::takeHeld(boxes, capturing, WeightCapture::Side::Tare, weight.value(), Clock::instance().now());
    }
    capturing.end();
    return true;
}

bool WeighingCapture::weightBoxKeyPress(QKeyEvent *event, bool gross, const WeighingKeys &keys)
{
    QLineEdit *box = gross ? c.weights.gross : c.weights.tare;
    const WeightCapture::Side side = gross ? WeightCapture::Side::Gross : WeightCapture::Side::Tare;
    if (WeighingKeys::matches(gross ? keys.gross : keys.tare, event->text())) {
        // The box is the operator's: the indicator writes into it no more, and what is typed is "M".
        capturing.end(side);
        box->setReadOnly(false);
        return true;
    }
    // The station's own keys are never part of a weight.
    const QString typed = event->text();
    if (WeighingKeys::matches(keys.gross, typed) || WeighingKeys::matches(keys.tare, typed)
        || WeighingKeys::matches(keys.unlock, typed))
        return true;
    if (!isEnter(event))
        return false;
    bool swallowed = false;
    if (slipMode.isEditing()) {
        c.print->setFocus();
    } else {
        screen.focusNext();
        swallowed = true;
    }
    capturing.end(side);
    ScreenWeightBoxes boxes(c.weights);
    WeightCapture::confirm(boxes, side, Clock::instance().now());
    // A confirmed gross looks up the charge of the vehicle type: Combo13's click handler does that.
    if (gross && WeightCapture::isWeight(box->text()) && c.vehicleType->isVisible())
        emit c.vehicleType->activated(c.vehicleType->currentIndex());
    return swallowed;
}

void WeighingCapture::weightBoxFocusMoved(QWidget *from, QWidget *to)
{
    for (QLineEdit *box : {c.weights.gross, c.weights.tare}) {
        if (from == box) {
            UnhighlightTextBox(box);
            c.confirmHint->hide();
        }
    }
    for (QLineEdit *box : {c.weights.gross, c.weights.tare}) {
        if (to == box) {
            HighlightTextBox(box);
            SelectAllText(box);
            c.confirmHint->show();
        }
    }
}
