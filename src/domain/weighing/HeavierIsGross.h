#pragma once

#include <QString>

// The two weighings of a slip as the weighing screen shows them.
struct WeighingTexts
{
    QString gross, grossDate, grossTime;
    QString tare, tareDate, tareTime;
    QString grossMode, tareMode;
};

namespace HeavierIsGross {
// When a gross is held and the tare is heavier, the two weighings change places: the new gross is the
// former tare to a whole kilogram (halves to even), dates, times and modes go with their weights.
// Returns whether they changed places.
bool apply(WeighingTexts &w);
}
