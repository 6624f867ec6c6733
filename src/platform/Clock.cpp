/*
 * Returns the installed clock when one is set, otherwise the single system clock.
 */
#include "platform/Clock.h"

namespace {
Clock *installed = nullptr;
}

Clock &Clock::instance()
{
    static SystemClock system;
    return installed ? *installed : static_cast<Clock &>(system);
}

void Clock::install(Clock *clock) { installed = clock; }
