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

std::optional<double> liveWeight(const QString &live) { return IndicatorNumber::read(live); }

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

void takeReading(Boxes &boxes, bool &capturingGross, bool &capturingTare, const QString &live, const QDateTime &now)
{
    if (capturingGross)
        boxes.setText(Box::Gross, live);
    else if (capturingTare)
        boxes.setText(Box::Tare, live);

    if (capturingGross) {
        stamp(boxes, Side::Gross, now);
        if (valueOf(boxes.text(Box::Tare)) > valueOf(boxes.text(Box::Gross))) {
            swap(boxes, Side::Gross);
            capturingTare = true;
            capturingGross = false;
        }
    }
    if (capturingTare) {
        stamp(boxes, Side::Tare, now);
        // A tare taken first stays where it is: with no gross yet there is nothing to compare.
        if (moveHeavierToGross(boxes)) {
            capturingGross = true;
            capturingTare = false;
        }
    }
}

bool isWeight(const QString &boxText)
{
    const std::optional<double> value = Numbers::parse(boxText);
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
