#include "domain/weighing/WeightCapture.h"

#include "domain/devices/IndicatorNumber.h"
#include "platform/DateFormat.h"
#include "platform/Numbers.h"

namespace WeightCapture {

namespace {
struct SideBoxes
{
    Box weight, date, time;
};

constexpr SideBoxes boxesOf(Side side)
{
    return side == Side::Gross ? SideBoxes{Box::Gross, Box::GrossDate, Box::GrossTime}
                               : SideBoxes{Box::Tare, Box::TareDate, Box::TareTime};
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
    for (const auto &[mine, theirs] : {std::pair{here.date, there.date}, std::pair{here.time, there.time}}) {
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

void Capture::start(Side side)
{
    m_state = side == Side::Gross ? State::Gross : State::Tare;
    m_tookReading = false;
    Q_ASSERT(gross() != tare());
}

void Capture::end()
{
    m_state = State::None;
    m_tookReading = false;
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
}

void takeReading(Boxes &boxes, Capture &capture, const QString &live, const QDateTime &now)
{
    capture.tookReading();
    if (capture.gross())
        boxes.setText(Box::Gross, live);
    else if (capture.tare())
        boxes.setText(Box::Tare, live);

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
