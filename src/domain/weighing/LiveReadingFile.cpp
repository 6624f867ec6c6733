#include "domain/weighing/LiveReadingFile.h"

#include <QDir>
#include <QSaveFile>

namespace LiveReadingFile {

QString path() { return QDir::current().filePath(QStringLiteral("weight.txt")); }

bool write(const QString &reading)
{
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reading.toLatin1() + "\r\n");
    return file.commit();
}
}
