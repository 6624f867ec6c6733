#pragma once

#include <QString>
#include <array>

namespace WeightCapture {

enum class Side { Gross, Tare };

// How a weighing refused for an unheld weight is stored again: Save or the weight's key at the
// screen, or, at an unattended card station whose key logged the driver out, the card presented again.
enum class Again { AtTheScreen, ByCard };

// Who wrote the weight each of the two weight boxes holds and, for the indicator, whether the scale
// has held that weight steady. Save, Print and F8 store a box the indicator wrote only once the scale
// held its weight, whatever ended the capture that wrote it. The screen only tells it who wrote a box.
class WeightOrigins
{
public:
    enum class Writer {
        Slip,   // the slip's own: a stored slip, a tag, the axle total, a remembered tare, a new slip's 0
        Indicator,   // a reading of the scale
        Operator,   // typed by hand
    };

    Writer writer(Side side) const { return at(side).writer; }

    // The reading `weight` went into the box; held when the scale holds it steady now.
    void indicatorWrote(Side side, double weight, bool held);
    void operatorTyped(Side side);
    // The box was written by a writer that did not say who: not the indicator. A change inside a
    // Writing scope has been told already.
    void changed(Side side);
    // The slip wrote both boxes.
    void forget() { m_boxes = {}; }
    // The scale has held this weight for a whole steady period.
    void scaleHeld(double weight);
    // The two weighings changed places; each weight keeps its writer.
    void swap() { std::swap(m_boxes[0], m_boxes[1]); }

    // Why the box may not be stored now; empty when it may. `capturing`: its capture still runs, so
    // the weight can still come to rest in it.
    QString whyUnheld(Side side, bool capturing, Again again = Again::AtTheScreen) const;
    // What is done to store the weighing once the scale holds it.
    static QString storeAgain(Again again);

    // The boxes are written by a writer that has told who it is.
    class Writing
    {
    public:
        explicit Writing(WeightOrigins &origins) : m_origins(origins) { ++m_origins.m_writing; }
        ~Writing() { --m_origins.m_writing; }
        Writing(const Writing &) = delete;
        Writing &operator=(const Writing &) = delete;

    private:
        WeightOrigins &m_origins;
    };

private:
    struct Origin
    {
        Writer writer = Writer::Slip;
        double weight = 0;
        bool held = false;
    };
    Origin &at(Side side) { return m_boxes[side == Side::Gross ? 0 : 1]; }
    const Origin &at(Side side) const { return m_boxes[side == Side::Gross ? 0 : 1]; }

    std::array<Origin, 2> m_boxes;
    int m_writing = 0;
};
}
