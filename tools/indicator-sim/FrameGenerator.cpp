/*
 * Builds the byte frames of five weight-indicator families from a weight, and the test material
 * around them: a truck's weight sequence, a byte stream cut into pieces, and random bytes. One
 * name table maps names to the enum, so parseFormat and formatNames always agree. frame lays each
 * family out in its own way, and cutOf gives the 1-based position of the sign and weight within
 * that layout. The random helpers take seeds, so the same arguments give the same output on every
 * run.
 */
#include "FrameGenerator.h"

#include <QRandomGenerator>
#include <cmath>

namespace IndicatorSim {

namespace {
constexpr char STX = 0x02;
constexpr char ETX = 0x03;

// Zero-pads on the left to width, e.g. digits(1234, 6) is "001234"; with truncation on, a longer
// number keeps only its first width characters.
QByteArray digits(qint64 value, int width) { return QByteArray::number(value).rightJustified(width, '0', true); }

struct Named
{
    const char *name;
    Format format;
};
constexpr Named names[] = {{"stx", Format::StxSign},
                           {"comma", Format::Comma},
                           {"stx-status", Format::StxStatus},
                           {"xor", Format::XorCheck},
                           {"reversed", Format::Reversed}};
}

bool parseFormat(const QString &name, Format *format)
{
    for (const Named &n : names)
        if (name == QLatin1String(n.name)) {
            *format = n.format;
            return true;
        }
    return false;
}

QString formatNames()
{
    QStringList list;
    for (const Named &n : names)
        list << QString::fromLatin1(n.name);
    return list.join(QStringLiteral(", "));
}

QByteArray frame(Format format, double weight, bool stable, int decimals)
{
    const bool negative = weight < 0;
    const double magnitude = std::fabs(weight);
    // scaled is the unsigned weight counted in the smallest shown unit, so 12.34 with decimals 2
    // gives 1234; shown is then "12.34", or "12340" for 12340 with decimals 0.
    const qint64 scaled = qRound64(magnitude * std::pow(10.0, decimals));
    QByteArray shown = decimals > 0 ? QByteArray::number(magnitude, 'f', decimals) : QByteArray::number(scaled);
    switch (format) {
    case Format::StxSign: {
        QByteArray f;
        f += STX;
        f += negative ? '-' : ' ';
        f += shown.rightJustified(7, ' ', true);
        f += "KG";
        f += 'G';
        f += stable ? ' ' : 'M';
        f += "\r\n";
        return f;
    }
    case Format::Comma: {
        QByteArray f = stable ? "ST,GS," : "US,GS,";
        f += negative ? '-' : '+';
        f += shown.rightJustified(7, '0', true);
        f += "kg\r\n";
        return f;
    }
    case Format::StxStatus: {
        QByteArray f;
        f += STX;
        f += char(0x20 | (decimals & 0x07) | 0x08);   // SWA: decimal position
        // Second status byte: 0x02 is set for a negative weight and 0x08 for a reading in motion.
        f += char(0x30 | (negative ? 0x02 : 0) | (stable ? 0 : 0x08));
        f += ' ';
        f += digits(scaled, 6);
        f += "000000";
        f += '\r';
        int sum = 0;
        for (char c : f)
            sum += uchar(c);
        // Picks the last byte so that the sum of every byte, STX included, is a multiple of 128; a
        // running sum of 300 gives 84.
        f += char((-sum) & 0x7F);
        return f;
    }
    case Format::XorCheck: {
        QByteArray body;
        body += negative ? '-' : '+';
        body += digits(scaled, 6);
        body += char('0' + qBound(0, decimals, 4));
        uchar x = 0;
        // The XOR covers the body only, not STX or ETX, and is written as two uppercase hex
        // digits, so 0x0A becomes "0A".
        for (char c : body)
            x ^= uchar(c);
        QByteArray f;
        f += STX;
        f += body;
        f += QByteArray::number(x, 16).toUpper().rightJustified(2, '0');
        f += ETX;
        return f;
    }
    case Format::Reversed: {
        QByteArray display = shown.rightJustified(7, '0', true);
        // 12340 becomes "0012340", reversed "0432100", and the frame "=04321000".
        std::reverse(display.begin(), display.end());
        return "=" + display + (negative ? "-" : "0");
    }
    }
    return {};
}

Cut cutOf(Format format)
{
    switch (format) {
    case Format::StxSign: return {2, 8};
    case Format::Comma: return {7, 8};
    case Format::StxStatus: return {5, 6};
    case Format::XorCheck: return {2, 7};
    case Format::Reversed: return {2, 8};   // the sign last: the reversed-string setting puts it first
    }
    // Reached only for a value outside the five enumerators.
    return {1, 1};
}

QList<double> driveOn(double target, int frames, double division, quint32 seed)
{
    QRandomGenerator random(seed);
    QList<double> weights;
    // With 40 frames there are 13 rising steps rounded to whole divisions (12340 at division 10
    // starts at 950), then noise of -1, 0 or +1 division up to index 26, and the exact target from
    // index 27. The result holds max(frames, 1) weights.
    const int rising = qMax(1, frames / 3);
    for (int i = 1; i <= rising; ++i)
        weights << std::round(target * i / rising / division) * division;
    for (int i = rising; i < frames; ++i) {
        const bool settled = i > frames * 2 / 3;
        const int noise = settled ? 0 : int(random.bounded(3)) - 1;
        weights << target + noise * division;
    }
    return weights;
}

QList<QByteArray> splitAcrossReads(const QByteArray &stream, int pieceSize)
{
    QList<QByteArray> pieces;
    // pieceSize must be positive; the last piece holds whatever remains, so 18 bytes in fives
    // become 5, 5, 5 and 3.
    for (qsizetype i = 0; i < stream.size(); i += pieceSize)
        pieces << stream.mid(i, pieceSize);
    return pieces;
}

QByteArray garbage(int bytes, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray g;
    for (int i = 0; i < bytes; ++i)
        g += char(random.bounded(256));
    return g;
}
}
