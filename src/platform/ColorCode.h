#pragma once

#include <QColor>

// Stored colours are whole numbers: red + 256 x green + 65536 x blue, or a system colour with the top bit set.
namespace ColorCode {
inline constexpr qint64 yellow = 0x0000FFFF;
inline constexpr qint64 windowBackground = 0x80000005;
QColor toColor(qint64 code);
qint64 fromColor(const QColor &color);
}
