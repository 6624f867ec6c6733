#pragma once

#include <QString>
#include <optional>

// The single keys set in the control panel for the weighing screen: type the gross or the tare by
// hand, and open the unlock frame. Read anew at each key press; a Null key matches nothing.
struct WeighingKeys
{
    std::optional<int> gross;   // gwkey, a character code
    std::optional<int> tare;   // twkey
    std::optional<int> unlock;

    // From the first settings row; a failing read or a missing row sets no key.
    static WeighingKeys read();
    // The typed character is upper-cased first, so a lower-case code never matches.
    static bool matches(const std::optional<int> &key, const QString &typed);
    // Whether the user of that name has the unlock right; false when the right is Null or the read fails.
    static bool unlockAllowed(const QString &user);
};
