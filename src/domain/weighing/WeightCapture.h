#pragma once

#include "domain/weighing/WeightOrigins.h"
#include "platform/Result.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The gross and tare boxes while a weight is taken from the indicator: each new reading flows into
// the captured box with the current date and time, and the heavier weight always ends in gross.
namespace WeightCapture {

enum class Box { Gross, GrossDate, GrossTime, GrossMode, Tare, TareDate, TareTime, TareMode };

// The boxes as the screen holds them; writing one runs its change handling at once, so the
// writes happen in the order the weighing rules give.
class Boxes
{
public:
    virtual ~Boxes() = default;
    virtual QString text(Box box) const = 0;
    virtual void setText(Box box, const QString &text) = 0;
};

// Which box the live reading flows into: none, the gross or the tare, never both.
class Capture
{
public:
    enum class State { None, Gross, Tare };

    State state() const { return m_state; }
    bool gross() const { return m_state == State::Gross; }
    bool tare() const { return m_state == State::Tare; }
    bool running() const { return m_state != State::None; }

    // F1, F2 and a picked pending slip: the readings from now on flow into this box.
    void start(Side side);
    // A pending slip picked while the scale moves: the box takes nothing until the scale holds a
    // weight, and then follows the readings as any capture does.
    void startWaitingForHold(Side side);
    bool waitingForHold() const { return m_waitingForHold; }
    // Enter, a save, F4: no reading flows into either box.
    void end();
    // Enter in one weight box: its capture ends, the other box's goes on.
    void end(Side side);
    // The weighings changed places: the capture follows its reading into the other box, and each
    // weight keeps its writer.
    void swap();
    // A reading of the indicator went into the captured box.
    void tookReading() { m_waitingForHold = false; }

    // Who wrote each box, and whether the scale held the indicator's weight.
    WeightOrigins &origins() { return m_origins; }
    const WeightOrigins &origins() const { return m_origins; }
    // Why the boxes may not be stored now: a weight of the indicator's that the scale never held, or
    // a capture that still waits while the indicator shows a reading the scale has not held
    // (`readingUnheld`). Empty when they may.
    QString whyUnheld(bool readingUnheld, Again again = Again::AtTheScreen) const;

private:
    State m_state = State::None;
    bool m_waitingForHold = false;
    WeightOrigins m_origins;
};

// A changed live reading while a capture runs, `held` when the scale holds it steady now; a swap
// moves the capture to the other box. The box it goes into is marked as read from the indicator.
void takeReading(Boxes &boxes, Capture &capture, const QString &live, const QDateTime &now, bool held);

// F1, F2, the pending list's pick and Enter: a weight the scale holds now goes into the captured box
// as read from the indicator, with the current date and time; the heavier weight ends in gross, as
// with a reading that moved.
void takeHeld(Boxes &boxes, Capture &capture, Side side, double weight, const QDateTime &now);

// When a gross other than 0 is lighter than the tare, the two weighings change places: the tare,
// as a whole number, becomes the gross; dates, times and modes go with their weights.
bool moveHeavierToGross(Boxes &boxes);

// Enter in a weight box: a weight gets the current date and time, 0 or no number gets none.
void confirm(Boxes &boxes, Side side, const QDateTime &now);
bool isWeight(const QString &boxText);

// A weight other than 0 with neither a date nor a time has not been confirmed.
bool unconfirmed(const std::optional<double> &weight, const QDate &date, const QTime &time);

// The weight the live reading shows, as a weighing may take it; otherwise why not, in the words F1,
// F2, Enter and Add Axle say it: no current weight (an empty display), a reading beyond the ceiling
// of a weight, or a weight below zero, which is shown but never taken.
Result<double> takeable(const QString &live);
inline const QString noLiveWeight = QStringLiteral("The indicator is sending no weight now: nothing was taken.");
// F1, F2, Enter, the pending list's pick and Add Axle take a weight only once the scale has come to rest.
inline const QString notSteady = QStringLiteral("The weight is not steady yet: nothing was taken.");

// The number a text begins with, as indicator readings are read; 0 when it holds none.
double valueOf(const QString &text);
// That number written back plainly: "  012340kg" gives "12340".
QString asWeight(const QString &text);
}
