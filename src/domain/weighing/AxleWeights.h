#pragma once

#include "platform/Result.h"

#include <QString>
#include <optional>

// Axle-by-axle weighing: each axle of a slip is stored as the rise of the live reading since the
// axles stored before it. A slip's axles are the `axle` rows with its number and weighbridge.
namespace AxleWeights {
// A slip number as typed or proposed: a whole number, else none.
std::optional<qint64> slipNumber(const QString &text);

struct Recorded
{
    int axleNo = 0;
    double weight = 0;
};
// Stores the next axle (the highest number plus one) with the reading minus the stored axles; the
// reading is a weight the scale held steady. A slip number that is not a number, or a reading below
// the stored axles (an axle below zero), stores nothing.
Result<Recorded> record(const QString &slip, const QString &weighbridge, double reading);

// Deletes the axle of that number of the slip; the other axles keep their numbers. Gives the rows
// deleted.
Result<int> remove(const QString &slip, const QString &weighbridge, const QString &axleNo);
}
