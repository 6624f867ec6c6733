#pragma once

#include "platform/Result.h"

// Removing slips by number, on every weighbridge, together with their axle rows, so that a slip
// number used again never shows another truck's axles.
// Each gives the number of rows of `weight` removed.
namespace SlipDeletion {
Result<int> one(int slipNo);
Result<int> range(int fromSlip, int toSlip);   // both included
// Every slip and axle row, the login log and the party bills, all or nothing.
Result<int> all();
}
