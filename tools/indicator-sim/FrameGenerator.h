#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// Frames as real weight indicators send them, and the ways a line garbles them.
namespace IndicatorSim {

enum class Format {
    StxSign,   // STX, sign, 7 right-justified characters, "KG", G/N, status, CR LF (15 bytes)
    Comma,   // "ST,GS,+0012340kg" CR LF
    StxStatus,   // STX, 3 status bytes, 6 weight digits, 6 tare digits, CR, checksum (18 bytes)
    XorCheck,   // STX, sign, 6 digits, decimals, XOR as two hex digits, ETX (12 bytes)
    Reversed   // "=", 7 display characters lowest first, sign (9 bytes)
};

bool parseFormat(const QString &name, Format *format);
QString formatNames();

// One frame of a weight; stable false marks the reading as in motion where the format can.
QByteArray frame(Format format, double weight, bool stable = true, int decimals = 0);

// Where the weight stands in a frame of the format, its sign with it (1-based start, length), for the
// port settings. The stx-status family carries its sign as a bit, which no cut reads.
struct Cut
{
    int start;
    int length;
};
Cut cutOf(Format format);

// Weights of a truck driving on: rising in steps, settling with noise of one division, holding.
QList<double> driveOn(double target, int frames, double division = 10, quint32 seed = 1);

// The same bytes cut at other places, as a serial driver may hand them over.
QList<QByteArray> splitAcrossReads(const QByteArray &stream, int pieceSize);
QByteArray garbage(int bytes, quint32 seed = 7);
}
