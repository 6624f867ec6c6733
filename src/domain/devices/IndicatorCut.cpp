/*
 * Turns the bytes of an indicator frame into a weight reading, for serial and TCP indicators.
 * forWeighbridge and load read the weight's place from the settings tables once and reject rows
 * that would give no usable cut. reading then cuts each frame with cutOf and parses the cut with
 * IndicatorNumber. The serial cut may reverse the characters or divide by its decimals, while the
 * TCP cut is returned as text once it parses.
 */
#include "domain/devices/IndicatorCut.h"

#include "db/Settings.h"
#include "domain/devices/IndicatorNumber.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {
// The cut of length characters from 1-based start; nullopt when the frame is too short for it,
// so that a frame split across reads never gives a part of its number.
std::optional<QString> cutOf(const QByteArray &frame, int start, int length)
{
    // start - 1 is widened before the sum, so adding a large length does not overflow int. For
    // example, start 3 with length 5 needs at least 2 + 5 = 7 bytes.
    if (start < 1 || length < 1 || qsizetype(start - 1) + length > frame.size())
        return std::nullopt;
    return QString::fromLatin1(frame.mid(start - 1, length));
}
}

std::optional<IndicatorCut> IndicatorCut::forWeighbridge(const QString &weighbridge)
{
    using Settings::Other;
    using Settings::Port;
    // Both rows are found by the trimmed weighbridge text, and a missing or failed read of either
    // gives no cut.
    const Settings::Values other = Settings::row<Other>(weighbridge.trimmed());
    const Settings::Values port = Settings::row<Port>(weighbridge.trimmed());
    if (!other.ok() || !port.ok())
        return std::nullopt;
    IndicatorCut cut;
    cut.start = port.whole(Port::startstring);
    // The endstring column is taken as the cut's length, and lenstr as the buffer threshold.
    cut.length = port.whole(Port::endstring);
    cut.threshold = port.whole(Port::lenstr);
    if (cut.start < 1 || cut.length < 1)
        return std::nullopt;
    // ton takes precedence over revstring. With neither set, the decimals column must be non-Null
    // and from 1 to 3, and the -1 fallback fails that range.
    if (other.on(Other::ton)) {
        cut.conversion = Conversion::AsSent;
    } else if (other.on(Other::revstring)) {
        cut.conversion = Conversion::Reversed;
    } else {
        cut.conversion = Conversion::Scaled;
        cut.decimals = other.whole(Other::nodecimal, -1);
        if (other.isNull(Other::nodecimal) || cut.decimals < 1 || cut.decimals > 3)
            return std::nullopt;
    }
    return cut;
}

std::optional<QString> IndicatorCut::reading(const QByteArray &frame) const
{
    std::optional<QString> cut = cutOf(frame, start, length);
    if (!cut)
        return std::nullopt;
    // Reversal comes before parsing, so the characters are read back to front.
    if (conversion == Conversion::Reversed)
        std::reverse(cut->begin(), cut->end());
    std::optional<double> value = IndicatorNumber::read(*cut);
    if (!value)
        return std::nullopt;
    // For example, cut "12345" with 2 decimals gives 12345 / 10² = 123.45.
    if (conversion == Conversion::Scaled) {
        Q_ASSERT(decimals >= 1 && decimals <= 3);
        *value /= std::pow(10.0, decimals);
    }
    return Numbers::format(*value);
}

bool IndicatorCut::reaches(const QByteArray &frame) const { return cutOf(frame, start, length).has_value(); }

std::optional<TcpCut> TcpCut::load()
{
    const Settings::Values other = Settings::first<Settings::Other>();
    if (!other.ok())
        return std::nullopt;
    TcpCut cut;
    cut.start = other.whole(Settings::Other::estart);
    cut.length = other.whole(Settings::Other::eend);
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
