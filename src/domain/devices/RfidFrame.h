#pragma once

#include <QByteArray>
#include <QString>

// A card reader's frame: the reader sends 13 bytes or more per card; the tag number stands at the
// front, padded with blanks.
namespace RfidFrame {
constexpr int shortest = 13;

// The first `length` characters of what waited, without the blanks around them.
inline QString tag(const QByteArray &input, int length) { return QString::fromLatin1(input).left(length).trimmed(); }
}
