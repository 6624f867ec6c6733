#pragma once

#include "db/Sql.h"
#include "domain/weighing/SlipValues.h"
#include "platform/Result.h"

#include <optional>

// The pending list of one weighbridge as the weighing screen shows it: the rows of
// SlipGrids::pending, read, then kept as a fresh read would give them as the screen stores slips,
// so that a save need not read the list again.
class PendingSlips
{
public:
    Result<void> read(const QString &weighbridge);
    const SqlResult &rows() const { return m_rows; }

    // What a stored slip changed in the list: the row it went in, took or left.
    struct Change
    {
        enum class Kind { None, Inserted, Replaced, Removed };
        Kind kind = Kind::None;
        int row = -1;
    };
    // The slip just stored, put where a read would show it. None when the list must be read again:
    // it was never read, it is another weighbridge's, or something besides this store (another
    // program, another part of the station) changed the database since the list was last up to date.
    std::optional<Change> apply(const SlipValues &stored);

    // Whether a stored slip is on the list: waiting for a weight, and not a "NEW-TRUCK".
    static bool isPending(const SlipValues &stored);

private:
    QString m_weighbridge;
    SqlResult m_rows;
    std::optional<quint32> m_version;   // Sql::dataVersion() when the list was last up to date
};
