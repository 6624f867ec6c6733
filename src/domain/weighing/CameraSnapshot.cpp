/*
 * Saves and loads the camera pictures kept with slips. `save` turns away a null picture and any
 * path that resolves to one of the database's own files. It writes through QSaveFile, so the
 * target changes only on commit, in the format `formatFor` picks from the suffix. `load` applies
 * the same own-file check and then reads by content.
 */
#include "domain/weighing/CameraSnapshot.h"

#include "db/Database.h"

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
    // "Truck.JPG" gives "jpg" when the writer offers it, "truck.xyz" and "truck" give "bmp".
    if (!suffix.isEmpty() && QImageWriter::supportedImageFormats().contains(suffix))
        return suffix;
    return QByteArrayLiteral("bmp");
}

QString fullPath(const QString &path) { return QFileInfo(path).absoluteFilePath(); }

Result<void> save(const QImage &picture, const QString &path)
{
    if (picture.isNull())
        return Failure{QStringLiteral("There is no picture to save.")};
    // The check runs on the absolute path, so a relative name that resolves to a database file is
    // caught too.
    if (const QString own = Database::ownFileAt(fullPath(path)); !own.isEmpty())
        return Failure{QStringLiteral("it is %1. Choose another file for the picture.").arg(own)};
    QSaveFile file(fullPath(path));
    if (!file.open(QIODevice::WriteOnly))
        return Failure{file.errorString()};
    QImageWriter writer(&file, formatFor(path));
    if (!writer.write(picture)) {
        const QString error = writer.errorString();
        // The error is taken before cancelWriting, which drops the temporary file and leaves any
        // existing file untouched.
        file.cancelWriting();
        return Failure{error};
    }
    if (!file.commit())
        return Failure{file.errorString()};
    return {};
}

QImage load(const QString &path)
{
    // Only SQLite opens the database's files: a read of the station's own would drop its locks.
    if (!Database::ownFileAt(path).isEmpty())
        return {};
    QImageReader reader(path);
    // The format comes from the content, so a JPEG saved under a .bmp name still loads.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}
}
