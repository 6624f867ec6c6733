#pragma once

#include "platform/Result.h"
#include <QByteArray>
#include <QImage>

#include <QString>

// A camera picture kept with a slip: written in the format its file name says, read back by what
// the file holds, so a picture loads whatever its name.
namespace CameraSnapshot {
// What the save dialog proposes and offers.
QString proposedName();
QString dialogFilter();

// "bmp" for ".bmp", for a name without a suffix and for a suffix that names no picture format;
// else the format of the suffix ("jpg" for ".jpg").
QByteArray formatFor(const QString &path);

// The full path a chosen name is written to.
QString fullPath(const QString &path);
// Replaces the file at fullPath(path); when writing fails, a file that was there stays as it was.
// Never one of the station's own files (Database::ownFileAt).
Result<void> save(const QImage &picture, const QString &path);

// Null when the file is missing, holds no picture, or is one of the station's own files.
QImage load(const QString &path);
}
