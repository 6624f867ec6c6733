#include "domain/devices/IndicatorCut.h"

#include "db/Sql.h"
#include "domain/devices/IndicatorNumber.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {
// The cut of length characters from 1-based start; nullopt when the frame is too short for it,
// so that a frame split across reads never gives a part of its number.
std::optional<QString> cutOf(const QByteArray &frame, int start, int length)
{
    if (start < 1 || length < 1 || qsizetype(start - 1) + length > frame.size())
        return std::nullopt;
    return QString::fromLatin1(frame.mid(start - 1, length));
}
}

std::optional<IndicatorCut> IndicatorCut::forWeighbridge(const QString &weighbridge)
{
    const SqlResult other =
        Sql::run(QStringLiteral("select ton, revstring, nodecimal from other where ID = ?"), {weighbridge.trimmed()});
    const SqlResult port =
        Sql::run(QStringLiteral("select startstring, endstring, lenstr from port where ID = ?"), {weighbridge.trimmed()});
    if (!other.ok || other.isEmpty() || !port.ok || port.isEmpty())
        return std::nullopt;
    IndicatorCut cut;
    cut.start = Stored::whole(port.first(QStringLiteral("startstring")));
    cut.length = Stored::whole(port.first(QStringLiteral("endstring")));
    cut.threshold = Stored::whole(port.first(QStringLiteral("lenstr")));
    if (cut.start < 1 || cut.length < 1)
        return std::nullopt;
    if (Stored::isTrue(other.first(QStringLiteral("ton")))) {
        cut.conversion = Conversion::AsSent;
    } else if (Stored::isTrue(other.first(QStringLiteral("revstring")))) {
        cut.conversion = Conversion::Reversed;
    } else {
        cut.conversion = Conversion::Scaled;
        const QVariant decimals = other.first(QStringLiteral("nodecimal"));
        cut.decimals = Stored::whole(decimals, -1);
        if (decimals.isNull() || cut.decimals < 1 || cut.decimals > 3)
            return std::nullopt;
    }
    return cut;
}

std::optional<QString> IndicatorCut::reading(const QByteArray &frame) const
{
    std::optional<QString> cut = cutOf(frame, start, length);
    if (!cut)
        return std::nullopt;
    if (conversion == Conversion::Reversed)
        std::reverse(cut->begin(), cut->end());
    std::optional<double> value = IndicatorNumber::read(*cut);
    if (!value)
        return std::nullopt;
    if (conversion == Conversion::Scaled) {
        Q_ASSERT(decimals >= 1 && decimals <= 3);
        *value /= std::pow(10.0, decimals);
    }
    return Numbers::format(*value);
}

bool IndicatorCut::reaches(const QByteArray &frame) const { return cutOf(frame, start, length).has_value(); }

std::optional<TcpCut> TcpCut::load()
{
    const SqlResult r = Sql::run(QStringLiteral("select estart, eend from other order by ID limit 1"));
    if (!r.ok || r.isEmpty())
        return std::nullopt;
    TcpCut cut;
    cut.start = Stored::whole(r.first(QStringLiteral("estart")));
    cut.length = Stored::whole(r.first(QStringLiteral("eend")));
    if (cut.start < 1 || cut.length < 1)
        return std::nullopt;
    return cut;
}

std::optional<QString> TcpCut::reading(const QByteArray &frame) const
{
    std::optional<QString> cut = cutOf(frame, start, length);
    if (!cut || !IndicatorNumber::read(*cut))
        return std::nullopt;
    return cut;
}

bool TcpCut::reaches(const QByteArray &frame) const { return cutOf(frame, start, length).has_value(); }
