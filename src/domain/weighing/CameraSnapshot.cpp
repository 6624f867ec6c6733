#include "domain/weighing/CameraSnapshot.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace CameraSnapshot {
QString proposedName() { return QStringLiteral("Webcam1"); }

QString dialogFilter() { return QStringLiteral("Bitmap (*.bmp);;jpg (*.jpg)"); }

QByteArray formatFor(const QString &path)
{
    QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix))
        return suffix;
    return QByteArrayLiteral("bmp");
}

Saved save(const QImage &picture, const QString &path)
{
    Saved s;
    s.path = QFileInfo(path).absoluteFilePath();
    if (picture.isNull()) {
        s.error = QStringLiteral("There is no picture to save.");
        return s;
    }
    QSaveFile file(s.path);
    if (!file.open(QIODevice::WriteOnly)) {
        s.error = file.errorString();
        return s;
    }
    QImageWriter writer(&file, formatFor(path));
    if (!writer.write(picture)) {
        s.error = writer.errorString();
        file.cancelWriting();
        return s;
    }
    if (!file.commit()) {
        s.error = file.errorString();
        return s;
    }
    s.ok = true;
    return s;
}

QImage load(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}
}
