#pragma once

#include <utility>

// The wait cursor while the station works with nothing else to show for it (a password's check, the
// start's check of the file). The arrow is back when the work returns, before any box that follows.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    template <typename Work>
    static auto during(Work &&work)
    {
        const BusyCursor busy;
        return std::forward<Work>(work)();
    }
};
