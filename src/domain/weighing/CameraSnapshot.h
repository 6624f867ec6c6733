#pragma once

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

struct Saved
{
    bool ok = false;
    QString path;   // the full path written
    QString error;
};
// Replaces a file of that name; when writing fails, a file that was there stays as it was.
Saved save(const QImage &picture, const QString &path);

// Null when the file is missing or holds no picture.
QImage load(const QString &path);
}
