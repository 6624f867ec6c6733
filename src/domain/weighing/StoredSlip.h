#pragma once

#include "domain/weighing/SlipValues.h"

#include <QString>

// A stored slip read back in the texts the weighing screen shows: numbers plain, dates in the
// short-date form, an empty weight, price or amount as "0", other empty columns as empty text.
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
