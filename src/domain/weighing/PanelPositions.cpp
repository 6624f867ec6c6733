#include "domain/weighing/PanelPositions.h"

#include "db/Sql.h"
#include "domain/weighing/LayoutValue.h"

namespace PanelPositions {
namespace {
QString topColumn(int pair) { return QStringLiteral("pic%1top").arg(pair); }
QString leftColumn(int pair) { return QStringLiteral("pic%1left").arg(pair); }
}

Loaded read()
{
    Loaded stored;
    const SqlResult r = Sql::run(QStringLiteral("select * from controls order by ID limit 1"));
    stored.ok = r.ok;
    stored.error = r.error;
    if (!r.ok || r.isEmpty())
        return stored;
    for (int pair = 1; pair <= pairs; ++pair) {
        const std::optional<double> top = layoutValue(r.first(topColumn(pair)));
        const std::optional<double> left = layoutValue(r.first(leftColumn(pair)));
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
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < positions.size(); ++i) {
        sets << topColumn(firstPair + i) + QStringLiteral("=?") << leftColumn(firstPair + i) + QStringLiteral("=?");
        values << positions.at(i).top << positions.at(i).left;
    }
    const SqlResult r =
        Sql::run(QStringLiteral("update controls set %1 where ID=1").arg(sets.join(QStringLiteral(", "))), values);
    written.ok = r.ok && r.rowsAffected == 1;
    written.error = r.ok ? (written.ok ? QString() : QStringLiteral("The panel positions row is missing.")) : r.error;
    return written;
}
}
