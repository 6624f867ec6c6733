#include "domain/weighing/PanelPositions.h"

#include "db/Settings.h"
#include "domain/weighing/LayoutValue.h"

namespace PanelPositions {
namespace {
QString topColumn(int pair) { return QStringLiteral("pic%1top").arg(pair); }
QString leftColumn(int pair) { return QStringLiteral("pic%1left").arg(pair); }
}

Loaded read()
{
    Loaded stored;
    const Settings::Values row = Settings::first(Settings::panelPositions());
    stored.ok = !row.failed();
    if (row.failed())
        stored.error = row.error();
    if (!row.ok())
        return stored;
    for (int pair = 1; pair <= pairs; ++pair) {
        const std::optional<double> top = layoutValue(row.value(topColumn(pair)));
        const std::optional<double> left = layoutValue(row.value(leftColumn(pair)));
        if (top && left)
            stored.positions[pair - 1] = Twips{*top, *left};
    }
    return stored;
}

Written store(int firstPair, const QList<Twips> &positions)
{
    Written written;
    if (firstPair < 1 || positions.isEmpty() || firstPair + positions.size() - 1 > pairs) {
        written.error = QStringLiteral("There is no such panel.");
        return written;
    }
    const Settings::Table &table = Settings::panelPositions();
    Settings::Change change(table);
    for (int i = 0; i < positions.size(); ++i) {
        change.set(Settings::ColumnRef::named(table, topColumn(firstPair + i)), positions.at(i).top);
        change.set(Settings::ColumnRef::named(table, leftColumn(firstPair + i)), positions.at(i).left);
    }
    const SqlResult r = change.run(1);
    written.ok = r.ok && r.rowsAffected == 1;
    written.error = r.ok ? (written.ok ? QString() : QStringLiteral("The panel positions row is missing.")) : r.error;
    return written;
}
}
