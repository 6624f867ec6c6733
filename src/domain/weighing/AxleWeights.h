#pragma once

#include <QString>
#include <optional>

// Axle-by-axle weighing: each axle of a slip is stored as the rise of the live reading since the
// axles stored before it. A slip's axles are the `axle` rows with its number and weighbridge.
namespace AxleWeights {
// A slip number as typed or proposed: a whole number, else none.
std::optional<qint64> slipNumber(const QString &text);

struct Recorded
{
    bool ok = false;
    QString error;   // why nothing was stored
    int axleNo = 0;
    double weight = 0;
};
// Stores the next axle (the highest number plus one) with the reading minus the stored axles.
// A slip number or a reading that is not a number stores nothing.
Recorded record(const QString &slip, const QString &weighbridge, const QString &reading);

struct Removed
{
    bool ok = false;
    QString error;
    int rows = 0;
};
// Deletes the axle of that number of the slip; the other axles keep their numbers.
Removed remove(const QString &slip, const QString &weighbridge, const QString &axleNo);
}
