#pragma once

#include "domain/weighing/SlipValues.h"

#include <QString>

// A stored slip read back as values: a weight, price or amount never stored counts 0, a charge never
// stored has none, other columns never stored are empty text.
namespace StoredSlip {

struct Loaded
{
    bool ok = false;
    QString error;
    bool found = false;
    SlipValues values;   // all but the operator and the mobile number
};

Loaded read(double slipNumber, const QString &weighbridge);
}
