#pragma once

#include <QString>

// Slips are numbered per weighbridge.
namespace SlipNumbers {
struct Next
{
    bool ok = false;
    QString error;
    qint64 number = 0;
};
// The highest slip number of the weighbridge plus one; 1 for a weighbridge without slips.
Next next(const QString &weighbridge);
}
