#pragma once

#include <QString>

// weight.txt in the current folder: the live reading for whatever else watches the scale.
namespace LiveReadingFile {
QString path();
// One line, the reading and CR LF; the file is replaced whole so that no reader sees half of it.
// False when it cannot be written.
bool write(const QString &reading);
}
