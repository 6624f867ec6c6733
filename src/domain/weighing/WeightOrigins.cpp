/*
 * Tracks, for each weight box, who last wrote it and whether the scale held the indicator's
 * weight, and words the refusal when it did not. indicatorWrote and operatorTyped record the
 * writer, and scaleHeld marks indicator weights as held. changed resets a box to Slip only outside
 * a Writing scope, so the box's change handling cannot overwrite a writer that was already
 * recorded. whyUnheld reads the result.
 */
#include "domain/weighing/WeightOrigins.h"

#include "platform/Numbers.h"

namespace WeightCapture {

void WeightOrigins::indicatorWrote(Side side, double weight, bool held)
{
    at(side) = {Writer::Indicator, weight, held};
}

void WeightOrigins::operatorTyped(Side side) { at(side) = {Writer::Operator, 0, false}; }

void WeightOrigins::changed(Side side)
{
    // m_writing counts the open Writing scopes; any open scope means the writer was already
    // recorded.
    if (m_writing == 0)
        at(side) = {};
}

void WeightOrigins::scaleHeld(double weight)
{
    // The comparison is exact, and both boxes are marked when both hold that indicator weight.
    for (Origin &box : m_boxes)
        if (box.writer == Writer::Indicator && box.weight == weight)
            box.held = true;
}

QString WeightOrigins::storeAgain(Again again)
{
    // The key's logout dropped the slip: a card read weighs it anew.
    return again == Again::ByCard ? QStringLiteral("Present the card again once the display shows a steady weight.")
                                  : QStringLiteral("Save again once the display shows a steady weight.");
}

QString WeightOrigins::whyUnheld(Side side, bool capturing, Again again) const
{
    const Origin &box = at(side);
    // Boxes written by the slip or the operator, and held indicator weights, are never refused.
    if (box.writer != Writer::Indicator || box.held)
        return {};
    // For example, an ended tare capture at the screen reads "Take the tare weight again with F2
    // once the display shows a steady weight."
    const bool gross = side == Side::Gross;
    // A capture that goes on can still come to rest; an ended one never writes the box again.
    const QString next = capturing || again == Again::ByCard
        ? storeAgain(again)
        : QStringLiteral("Take the %1 weight again with %2 once the display shows a steady weight.")
              .arg(gross ? QStringLiteral("gross") : QStringLiteral("tare"),
                   gross ? QStringLiteral("F1") : QStringLiteral("F2"));
    return QStringLiteral("The weight %1 has not been held steady by the scale: nothing was stored. ")
               .arg(Numbers::format(box.weight))
        + next;
}
}
