#pragma once

#include <sys/resource.h>

// The CPU time this process has used so far, in seconds, user and system together: a device fault
// that makes the station spin shows here while the screen looks idle.
inline double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
