#include "domain/weighing/PendingSlips.h"

#include "db/Connection.h"
#include "domain/weighing/SlipGrids.h"
#include "domain/weighing/SlipStore.h"

#include <algorithm>

namespace {
// As the column's NOCASE compares: ASCII letters alike in either case, every other character as it is.
bool sameNoCase(const QString &a, QLatin1String b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = char16_t(b.at(i).unicode());
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}
}

Result<void> PendingSlips::read(const QString &weighbridge)
{
    SqlResult pending = SlipGrids::pending(weighbridge);
    if (!pending.ok) {
        m_version.reset();
        return Failure{pending.error};
    }
    m_weighbridge = weighbridge;
    m_rows = std::move(pending);
    m_version = Sql::dataVersion();
    return {};
}

bool PendingSlips::isPending(const SlipValues &stored)
{
    return SlipStore::state(stored) != QLatin1String("complete")
        && !sameNoCase(stored.vehicleNo, QLatin1String("NEW-TRUCK"));
}

std::optional<PendingSlips::Change> PendingSlips::apply(const SlipValues &stored)
{
    // The store's commit is the one change since: it moves the version on by one.
    const quint32 now = Sql::dataVersion();
    if (!m_version || now != *m_version + 1 || !stored.slipNo || stored.weighbridge != m_weighbridge)
        return std::nullopt;
    m_version = now;

    const qint64 slip = *stored.slipNo;
    QList<QVariantList> &rows = m_rows.rows;
    const auto at = std::lower_bound(rows.begin(), rows.end(), slip,
                                     [](const QVariantList &row, qint64 id) { return row.value(0).toLongLong() < id; });
    const int row = int(at - rows.begin());
    const bool listed = at != rows.end() && at->value(0).toLongLong() == slip;
    if (!isPending(stored)) {
        if (!listed)
            return Change{};
        rows.removeAt(row);
        return Change{Change::Kind::Removed, row};
    }
    // As the store wrote the vehicle: an empty box is an empty text.
    const QVariantList values{slip, stored.vehicleNo.isNull() ? QString(QLatin1String("")) : stored.vehicleNo};
    if (listed) {
        rows[row] = values;
        return Change{Change::Kind::Replaced, row};
    }
    rows.insert(row, values);
    return Change{Change::Kind::Inserted, row};
}
