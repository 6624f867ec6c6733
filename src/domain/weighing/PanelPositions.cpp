/*
 * Keeps the panel positions in row 1 of the panel positions table, in columns pic1top/pic1left up
 * to pic15top/pic15left. `read` returns every pair unset when the row is missing, and fails only
 * on a read error. `store` checks that the pairs fit, then sets all of them in one update.
 */
#include "domain/weighing/PanelPositions.h"

#include "db/Settings.h"
#include "domain/weighing/LayoutValue.h"

namespace PanelPositions {
namespace {
QString topColumn(int pair) { return QStringLiteral("pic%1top").arg(pair); }
QString leftColumn(int pair) { return QStringLiteral("pic%1left").arg(pair); }
}

Result<Positions> read()
{
    const Settings::Values row = Settings::first(Settings::panelPositions());
    if (row.failed())
        return Failure{row.error()};
    Positions stored;
    // A missing row gives every pair unset, so the panels stay where they are.
    if (!row.ok())
        return stored;
    for (int pair = 1; pair <= pairs; ++pair) {
        const std::optional<double> top = layoutValue(row.value(topColumn(pair)));
        const std::optional<double> left = layoutValue(row.value(leftColumn(pair)));
        // A pair is used only when both its top and left are usable; half a position is dropped.
        if (top && left)
            stored[pair - 1] = Twips{*top, *left};
    }
    return stored;
}

Result<void> store(int firstPair, const QList<Twips> &positions)
{
    // Pair 14 with two positions reaches 15 and passes; with three it reaches 16 and is refused.
    if (firstPair < 1 || positions.isEmpty() || firstPair + positions.size() - 1 > pairs)
        return Failure{QStringLiteral("There is no such panel.")};
    const Settings::Table &table = Settings::panelPositions();
    Settings::Change change(table);
    for (int i = 0; i < positions.size(); ++i) {
        change.set(Settings::ColumnRef::named(table, topColumn(firstPair + i)), positions.at(i).top);
        change.set(Settings::ColumnRef::named(table, leftColumn(firstPair + i)), positions.at(i).left);
    }
    const SqlResult r = change.run(1);
    if (!r.ok)
        return Failure{r.error};
    // The update runs, but zero rows means row 1 is absent, and this is reported as a failure.
    if (r.rowsAffected != 1)
        return Failure{QStringLiteral("The panel positions row is missing.")};
    return {};
}
}
