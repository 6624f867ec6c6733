#include "domain/weighing/WeightCapture.h"

#include "domain/devices/IndicatorNumber.h"
#include "platform/DateFormat.h"
#include "platform/Numbers.h"

namespace WeightCapture {

namespace {
struct SideBoxes
{
    Box weight, date, time, mode;
};

constexpr SideBoxes boxesOf(Side side)
{
    return side == Side::Gross ? SideBoxes{Box::Gross, Box::GrossDate, Box::GrossTime, Box::GrossMode}
                               : SideBoxes{Box::Tare, Box::TareDate, Box::TareTime, Box::TareMode};
}

void stamp(Boxes &boxes, Side side, const QDateTime &now)
{
    const SideBoxes b = boxesOf(side);
    boxes.setText(b.date, DateText::shown(now.date()));
    boxes.setText(b.time, DateText::time(now.time()));
}

// The reading just taken on the captured side changes places with the first weight, which keeps
// its own date and time; the reading moves as a whole number.
void swap(Boxes &boxes, Side captured)
{
    const SideBoxes here = boxesOf(captured);
    const SideBoxes there = boxesOf(captured == Side::Gross ? Side::Tare : Side::Gross);
    const double held = Numbers::roundHalfEven(valueOf(boxes.text(here.weight)));
    boxes.setText(here.weight, Numbers::format(valueOf(boxes.text(there.weight))));
    boxes.setText(there.weight, Numbers::format(held));
    for (const auto &[mine, theirs] :
         {std::pair{here.date, there.date}, std::pair{here.time, there.time}, std::pair{here.mode, there.mode}}) {
        const QString heldText = boxes.text(mine);
        boxes.setText(mine, boxes.text(theirs));
        boxes.setText(theirs, heldText);
    }
}
}

Result<double> takeable(const QString &live)
{
    const std::optional<double> weight = IndicatorNumber::read(live);
    if (!weight)
        return Failure{noLiveWeight};
    const QString shown = Numbers::format(*weight);
    // A reading beyond any weight a box holds is no scale's.
    if (const Result<double> held = Numbers::read(shown, Numbers::Kind::Weight); !held.ok())
        return Failure{QStringLiteral("The reading %1 %2: nothing was taken.").arg(shown, held.error())};
    if (*weight < 0)
        return Failure{QStringLiteral("The reading %1 is below zero: a weight below zero is not taken.").arg(shown)};
    return *weight;
}

double valueOf(const QString &text) { return IndicatorNumber::read(text).value_or(0); }

QString asWeight(const QString &text) { return Numbers::format(valueOf(text)); }

bool moveHeavierToGross(Boxes &boxes)
{
    const double gross = valueOf(boxes.text(Box::Gross));
    if (gross == 0 || gross >= valueOf(boxes.text(Box::Tare)))
        return false;
    swap(boxes, Side::Tare);
    return true;
}

namespace {
// The weight just taken into the captured box, stamped now, changes places with the other weighing
// when that leaves a gross lighter than its tare; the capture follows its reading.
void keepHeavierAsGross(Boxes &boxes, Capture &capture, const QDateTime &now)
{
    if (capture.gross()) {
        stamp(boxes, Side::Gross, now);
        if (valueOf(boxes.text(Box::Tare)) > valueOf(boxes.text(Box::Gross))) {
            swap(boxes, Side::Gross);
            capture.swap();
        }
    }
    if (capture.tare()) {
        stamp(boxes, Side::Tare, now);
        // A tare taken first stays where it is: with no gross yet there is nothing to compare.
        if (moveHeavierToGross(boxes))
            capture.swap();
    }
}
}

void Capture::start(Side side)
{
    m_state = side == Side::Gross ? State::Gross : State::Tare;
    m_waitingForHold = false;
    Q_ASSERT(gross() != tare());
}

void Capture::end()
{
    m_state = State::None;
    m_waitingForHold = false;
}

void Capture::end(Side side)
{
    if (m_state == (side == Side::Gross ? State::Gross : State::Tare))
        end();
    Q_ASSERT(side == Side::Gross ? !gross() : !tare());
}

void Capture::swap()
{
    // Only a running capture follows a reading that moved.
    Q_ASSERT(running());
    m_state = gross() ? State::Tare : State::Gross;
    m_origins.swap();
}

void Capture::startWaitingForHold(Side side)
{
    start(side);
    m_waitingForHold = true;
}

QString Capture::whyUnheld(bool readingUnheld, Again again) const
{
    // Begun on a moving scale (a pending slip picked), the capture still waits for a weight.
    if (m_waitingForHold && readingUnheld)
        return QStringLiteral("The scale has not held the weight steady yet: nothing was stored. ")
            + WeightOrigins::storeAgain(again);
    const QString gross = m_origins.whyUnheld(Side::Gross, this->gross(), again);
    return gross.isEmpty() ? m_origins.whyUnheld(Side::Tare, tare(), again) : gross;
}

void takeReading(Boxes &boxes, Capture &capture, const QString &live, const QDateTime &now, bool held)
{
    if (!capture.running())
        return;
    const WeightOrigins::Writing writing(capture.origins());
    capture.tookReading();
    const Side side = capture.gross() ? Side::Gross : Side::Tare;
    capture.origins().indicatorWrote(side, valueOf(live), held);
    boxes.setText(boxesOf(side).mode, QStringLiteral("D"));
    boxes.setText(boxesOf(side).weight, live);
    keepHeavierAsGross(boxes, capture, now);
}

void takeHeld(Boxes &boxes, Capture &capture, Side side, double weight, const QDateTime &now)
{
    // The weight goes where the capture is: a scale already at rest swaps as a moving one does.
    Q_ASSERT(side == Side::Gross ? capture.gross() : capture.tare());
    const WeightOrigins::Writing writing(capture.origins());
    capture.origins().indicatorWrote(side, weight, true);
    capture.tookReading();
    const SideBoxes b = boxesOf(side);
    boxes.setText(b.mode, QStringLiteral("D"));
    boxes.setText(b.weight, Numbers::format(weight));
    keepHeavierAsGross(boxes, capture, now);
}

bool isWeight(const QString &boxText)
{
    const std::optional<double> value = Numbers::parse(boxText, Numbers::Kind::Weight);
    return value && *value != 0;
}

void confirm(Boxes &boxes, Side side, const QDateTime &now)
{
    if (isWeight(boxes.text(boxesOf(side).weight))) {
        stamp(boxes, side, now);
    } else {
        boxes.setText(boxesOf(side).date, QString());
        boxes.setText(boxesOf(side).time, QString());
    }
}

bool unconfirmed(const std::optional<double> &weight, const QDate &date, const QTime &time)
{
    return weight.value_or(0) != 0 && date.isNull() && time.isNull();
}
}
