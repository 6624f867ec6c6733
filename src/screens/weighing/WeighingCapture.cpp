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

// The gross and tare boxes of the screen as the capture rules see them.
class ScreenWeightBoxes : public WeightCapture::Boxes
{
public:
    explicit ScreenWeightBoxes(const WeighingCapture::Controls &c) : c(c) {}
    QString text(WeightCapture::Box box) const override { return boxOf(box)->text(); }
    void setText(WeightCapture::Box box, const QString &text) override { boxOf(box)->setText(text); }

private:
    QLineEdit *boxOf(WeightCapture::Box box) const
    {
        switch (box) {
        case WeightCapture::Box::Gross: return c.gross;
        case WeightCapture::Box::GrossDate: return c.grossDate;
        case WeightCapture::Box::GrossTime: return c.grossTime;
        case WeightCapture::Box::Tare: return c.tare;
        case WeightCapture::Box::TareDate: return c.tareDate;
        case WeightCapture::Box::TareTime: return c.tareTime;
        }
        return c.gross;
    }

    const WeighingCapture::Controls &c;
};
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
    // An emptied display is no weight, nor one below zero: the captured box keeps the last one.
    if (WeightCapture::takeable(c.live->text()).ok())
        followReading();
}

void WeighingCapture::followReading()
{
    ScreenWeightBoxes boxes(c);
    WeightCapture::takeReading(boxes, capturing, c.live->text(), Clock::instance().now());
}

void WeighingCapture::Timer3_Timer()
{
    setTextColour(c.live, steady);
    // A capture that found the scale moving when it began (a pending slip picked) takes the
    // reading once it holds.
    if (capturingFromIndicator() && !capturing.hasTakenReading())
        followReading();
}

bool WeighingCapture::steadyWeightOrSay() const
{
    const Result<double> weight = liveReading.steadyWeight();
    if (!weight.ok())
        boxes().message(weight.error(), Dialogs::Icon::Exclamation);
    return weight.ok();
}

QString WeighingCapture::whyCapturedWeightUnsettled() const
{
    // A weight typed by hand is the operator's, whatever the scale did.
    return capturingFromIndicator() ? liveReading.whyCaptureUnheld(capturing) : QString();
}

bool WeighingCapture::capturingFromIndicator() const
{
    // A weight typed by hand during a capture is the operator's, whatever the scale does.
    return (capturing.gross() && c.grossMode->text() != QLatin1String("M"))
        || (capturing.tare() && c.tareMode->text() != QLatin1String("M"));
}

void WeighingCapture::take(WeightCapture::Side side)
{
    // Only what the scale shows now, at rest: otherwise the boxes and the capture stay as they are.
    if (!steadyWeightOrSay())
        return;
    const bool gross = side == WeightCapture::Side::Gross;
    // The capture first: the readings that come in from now on flow into this box.
    capturing.start(side);
    QLineEdit *weight = gross ? c.gross : c.tare;
    weight->setText(WeightCapture::asWeight(c.live->text()));
    capturing.tookReading();
    const QDateTime now = Clock::instance().now();
    (gross ? c.grossDate : c.tareDate)->setText(DateText::shown(now.date()));
    (gross ? c.grossTime : c.tareTime)->setText(DateText::time(now.time()));
    weight->setFocus();
    speakWeight(gross);
}

void WeighingCapture::speakWeight(bool gross)
{
    // A switch that cannot be read, or a station without a voice, weighs on silently.
    Speaker *voice = screen.voice();
    if (!voice || !Settings::first<Settings::Other>().on(Settings::Other::useaudio))
        return;
    QString sentence;
    if (WeightCapture::isWeight(c.gross->text()) && WeightCapture::isWeight(c.tare->text()))
        sentence = QStringLiteral("Net Weight is ") + c.net->text();
    else if (gross)
        sentence = QStringLiteral("Gross Weight is ") + c.gross->text();
    else
        sentence = QStringLiteral("Tare Weight is ") + c.tare->text();
    voice->speak(sentence);
}

bool WeighingCapture::keyPress(QObject *target, QKeyEvent *event)
{
    const QString typed = event->text().toUpper();
    if (typed.isEmpty())
        return false;
    // Enter confirms the weight being captured: not while the scale is still moving, and the capture
    // goes on.
    if (isEnter(event) && capturingFromIndicator() && !steadyWeightOrSay())
        return true;
    const WeighingKeys keys = WeighingKeys::read();
    bool swallowed = false;
    if (WeighingKeys::matches(keys.unlock, typed) && WeighingKeys::unlockAllowed(c.user->text())) {
        screen.showUnlock();
        if (capturing.gross()) {
            // What is typed now is the operator's weight, never the indicator's.
            capturing.end();
            c.gross->setReadOnly(false);
            c.grossMode->setText(QStringLiteral("M"));
            swallowed = true;
        }
    } else if (capturing.gross() && isEnter(event)) {
        capturing.end();
    }
    if (capturing.tare() && isEnter(event)) {
        if (!c.live->text().isEmpty())
            c.tare->setText(WeightCapture::asWeight(c.live->text()));
        capturing.end();
    }
    if (swallowed)
        return true;
    if (target == c.gross || target == c.tare)
        return weightBoxKeyPress(event, target == c.gross, keys);
    return false;
}

bool WeighingCapture::weightBoxKeyPress(QKeyEvent *event, bool gross, const WeighingKeys &keys)
{
    QLineEdit *box = gross ? c.gross : c.tare;
    if (WeighingKeys::matches(gross ? keys.gross : keys.tare, event->text())) {
        // A running capture goes on: the next changed reading overwrites what is typed.
        box->setReadOnly(false);
        (gross ? c.grossMode : c.tareMode)->setText(QStringLiteral("M"));
        return true;
    }
    if (!isEnter(event))
        return false;
    bool swallowed = false;
    if (slipMode.isEditing()) {
        c.print->setFocus();
    } else {
        screen.focusNext();
        swallowed = true;
    }
    const WeightCapture::Side side = gross ? WeightCapture::Side::Gross : WeightCapture::Side::Tare;
    capturing.end(side);
    ScreenWeightBoxes boxes(c);
    WeightCapture::confirm(boxes, side, Clock::instance().now());
    // A confirmed gross looks up the charge of the vehicle type: Combo13's click handler does that.
    if (gross && WeightCapture::isWeight(box->text()) && c.vehicleType->isVisible())
        emit c.vehicleType->activated(c.vehicleType->currentIndex());
    return swallowed;
}

void WeighingCapture::weightBoxFocusMoved(QWidget *from, QWidget *to)
{
    for (QLineEdit *box : {c.gross, c.tare}) {
        if (from == box) {
            UnhighlightTextBox(box);
            c.confirmHint->hide();
        }
    }
    for (QLineEdit *box : {c.gross, c.tare}) {
        if (to == box) {
            HighlightTextBox(box);
            SelectAllText(box);
            c.confirmHint->show();
        }
    }
}
