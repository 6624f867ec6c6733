#include "domain/devices/ComPort.h"

#include "db/StationFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace ComPort {

QString devicePath(int number)
{
    QString link = QDir(StationFiles::portsFolder()).filePath(QStringLiteral("COM%1").arg(number));
    if (QFileInfo(link).isSymLink() || QFileInfo::exists(link))
        return link;
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

bool exists(int number)
{
    if (number < 1)
        return false;
    const QByteArray path = QFile::encodeName(devicePath(number));
    // Non-blocking and without becoming the controlling terminal: a probe must not wait or take the line.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
}
