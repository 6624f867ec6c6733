#pragma once

#include "db/Settings.h"
#include "domain/weighing/SlipValues.h"

#include <QString>

// Stores a slip read from the weighing screen: a new row of `weight` or the stored row brought up
// to date, the vehicle's remembered tare and the prepaid charge, in one transaction: all of it is
// stored, or nothing. It writes values in their stored forms only; the boxes were read before.
class SlipStore
{
public:
    enum class Mode { None, New, Editing };

    // Which dates a slip carries decides the columns written: a date that was never taken is left alone.
    enum class Dates {
        WithoutGross,   // no gross date: a tare-first weighing, or no weight yet
        GrossOnly,   // gross date without a tare date: a gross-first weighing
        Both   // both dates: the second weighing, or a remembered tare; price and amount too
    };
    static Dates datesOf(const SlipValues &slip);

    // 'nogross' while the gross is 0, otherwise 'complete' with a tare, else 'notare'.
    static QString state(const SlipValues &slip);

    struct Request
    {
        SlipValues slip;
        Mode mode = Mode::None;
        bool duplicateOnAnyWeighbridge = false;   // the number alone makes a duplicate
        bool prepaidUsage = true;   // book the charge when the prepaid system is on (not for a cash entry)
        Settings::Values settings;   // the `other` row, read once for the whole save
    };

    struct Outcome
    {
        enum class Kind { Inserted, Updated, Duplicate, NothingToStore, Failed };
        Kind kind = Kind::NothingToStore;
        QString error;   // why it failed, in the station's words with the database's cause
        bool prepaidBooked = false;

        bool stored() const { return kind == Kind::Inserted || kind == Kind::Updated; }
    };

    // New: refused as a duplicate when the number is taken, else inserted. Editing: the row of this
    // number and weighbridge updated; none there is a failure. None: nothing is touched.
    static Outcome store(const Request &request);
};
