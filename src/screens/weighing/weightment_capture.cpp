// The live reading of the weighing screen: weight.txt, its changing and steady colours, the capture
// of gross and tare with Enter to confirm, the manual-entry and unlock keys, and the weight boxes' focus.
#include "screens/weighing/weightment.h"

#include "screens/weighing/WeighingPasswordFrames.h"

#include "domain/devices/IndicatorLink.h"
#include "domain/weighing/LiveReadingFile.h"
#include "domain/weighing/WeighingKeys.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/Clock.h"
#include "platform/LockableComboBox.h"
#include "screens/app/ScreenHelpers.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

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
    explicit ScreenWeightBoxes(const weightment &screen) : m_screen(screen) {}
    QString text(WeightCapture::Box box) const override { return boxOf(box)->text(); }
    void setText(WeightCapture::Box box, const QString &text) override { boxOf(box)->setText(text); }

private:
    QLineEdit *boxOf(WeightCapture::Box box) const
    {
        switch (box) {
        case WeightCapture::Box::Gross: return m_screen.Text3;
        case WeightCapture::Box::GrossDate: return m_screen.Text9;
        case WeightCapture::Box::GrossTime: return m_screen.Text12;
        case WeightCapture::Box::Tare: return m_screen.Text4;
        case WeightCapture::Box::TareDate: return m_screen.Text10;
        case WeightCapture::Box::TareTime: return m_screen.Text13;
        }
        return m_screen.Text3;
    }

    const weightment &m_screen;
};
}

void weightment::connectLiveReading()
{
    connect(indicator, &IndicatorLink::reading, this, &weightment::Indicator_Reading);
    connect(indicator, &IndicatorLink::noReading, Text14, &QLineEdit::clear);
    connect(Text14, &QLineEdit::textChanged, this, &weightment::Text14_Change);
    connect(Timer3, &QTimer::timeout, this, &weightment::Timer3_Timer);
    connect(Text23, &QLineEdit::textChanged, this, &weightment::Text23_Change);
    m_focusWatch = std::make_unique<QObject>();
    connect(qApp, &QApplication::focusChanged, m_focusWatch.get(),
            [this](QWidget *from, QWidget *to) { weightBoxFocusMoved(from, to); });
}

void weightment::Indicator_Reading(const QString &reading)
{
    // The same text again is no change.
    Text14->setText(reading);
}

void weightment::Text14_Change()
{
    // A file that cannot be written does not stop the reading from being shown and captured.
    LiveReadingFile::write(Text14->text());
    setTextColour(Text14, changing);
    // An emptied display is no weight: the captured box keeps the last one.
    if (WeightCapture::liveWeight(Text14->text())) {
        ScreenWeightBoxes boxes(*this);
        WeightCapture::takeReading(boxes, capturing, Text14->text(), Clock::instance().now());
    }
    // Steady means unchanged for a whole period: each change starts the period again.
    Timer3->start();
}

void weightment::Timer3_Timer()
{
    if (WeightCapture::liveWeight(Text14->text()))
        setTextColour(Text14, steady);
}

bool weightment::liveReadingSteady() const { return Text14->palette().color(QPalette::Text) == steady; }

bool weightment::captureKeyPress(QObject *target, QKeyEvent *event)
{
    const QString typed = event->text().toUpper();
    if (typed.isEmpty())
        return false;
    const WeighingKeys keys = WeighingKeys::read();
    bool swallowed = false;
    if (WeighingKeys::matches(keys.unlock, typed) && WeighingKeys::unlockAllowed(Label27->text())) {
        passwordFrames->show(WeighingPasswordFrames::Which::Unlock);
        if (capturing.gross()) {
            // What is typed now is the operator's weight, never the indicator's.
            capturing.end();
            Text3->setReadOnly(false);
            Text6->setText(QStringLiteral("M"));
            swallowed = true;
        }
    } else if (capturing.gross() && isEnter(event)) {
        capturing.end();
    }
    if (capturing.tare() && isEnter(event)) {
        if (!Text14->text().isEmpty())
            Text4->setText(WeightCapture::asWeight(Text14->text()));
        capturing.end();
    }
    if (swallowed)
        return true;
    if (target == Text3 || target == Text4)
        return weightBoxKeyPress(event, target == Text3, keys);
    return false;
}

bool weightment::weightBoxKeyPress(QKeyEvent *event, bool gross, const WeighingKeys &keys)
{
    QLineEdit *box = gross ? Text3 : Text4;
    if (WeighingKeys::matches(gross ? keys.gross : keys.tare, event->text())) {
        // A running capture goes on: the next changed reading overwrites what is typed.
        box->setReadOnly(false);
        (gross ? Text6 : Text7)->setText(QStringLiteral("M"));
        return true;
    }
    if (!isEnter(event))
        return false;
    bool swallowed = false;
    if (slipMode.isEditing()) {
        Command8->setFocus();
    } else {
        focusNextChild();
        swallowed = true;
    }
    const WeightCapture::Side side = gross ? WeightCapture::Side::Gross : WeightCapture::Side::Tare;
    capturing.end(side);
    ScreenWeightBoxes boxes(*this);
    WeightCapture::confirm(boxes, side, Clock::instance().now());
    // A confirmed gross looks up the charge of the vehicle type: Combo13's click handler does that.
    if (gross && WeightCapture::isWeight(box->text()) && Combo13->isVisible())
        emit Combo13->activated(Combo13->currentIndex());
    return swallowed;
}

void weightment::weightBoxFocusMoved(QWidget *from, QWidget *to)
{
    for (QLineEdit *box : {Text3, Text4}) {
        if (from == box) {
            UnhighlightTextBox(box);
            Label31->hide();
        }
    }
    for (QLineEdit *box : {Text3, Text4}) {
        if (to == box) {
            HighlightTextBox(box);
            SelectAllText(box);
            Label31->show();
        }
    }
}
