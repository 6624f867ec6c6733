#pragma once

#include <QString>

// Removing slips by number, on every weighbridge, together with their axle rows, so that a slip
// number used again never shows another truck's axles.
namespace SlipDeletion {
struct Outcome
{
    bool ok = false;
    QString error;
    int slips = 0;   // rows of `weight` removed
};

Outcome one(int slipNo);
Outcome range(int fromSlip, int toSlip);   // both included
// Every slip and axle row, the login log and the party bills, all or nothing.
Outcome all();
}
