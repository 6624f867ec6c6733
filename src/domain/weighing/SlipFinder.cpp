/*
 * Looks up the slip numbers of one weighbridge, keeping a failed read apart from a slip that is
 * not there.
 */
#include "domain/weighing/SlipFinder.h"

#include "db/Sql.h"

#include <QRegularExpression>

namespace SlipFinder {

namespace {
Found idOf(const SqlResult &r)
{
    if (!r.ok)
        return Failure{r.error};
    // max over no rows gives a Null id, so a weighbridge without slips finds none rather than slip
    // 0.
    if (r.first(QStringLiteral("id")).isNull())
        return std::optional<qint64>();
    return std::optional<qint64>(r.first(QStringLiteral("id")).toLongLong());
}
}

Found last(const QString &weighbridge)
{
    return idOf(Sql::run(QStringLiteral("select max(ID) as id from weight where wb=?"), {weighbridge}));
}

Found typed(const QString &answer, const QString &weighbridge)
{
    const std::optional<qint64> number = slipNumberOf(answer);
    // An answer that is no slip number finds none without querying the database.
    if (!number)
        return std::optional<qint64>();
    return idOf(Sql::run(QStringLiteral("select ID as id from weight where ID=? and wb=?"), {*number, weighbridge}));
}

std::optional<qint64> slipNumberOf(const QString &answer)
{
    // Fifteen digits keep the number whole and inside the stored range.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    const QString trimmed = answer.trimmed();
    // ' 007' matches and reads as 7. Sixteen digits, a sign or a decimal point fail the match.
    if (!digits.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toLongLong();
}
}
