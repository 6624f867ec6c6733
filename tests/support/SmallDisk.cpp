/*
 * Mounts a small tmpfs over a test folder so that tests can run the station against a disk that is
 * full, out of file entries or read-only. The constructor copies the folder's files into memory,
 * mounts over the folder and writes the copies back, and the destructor detaches the mount so the
 * folder's own files show again. The fill methods record every file they make in m_filling, which
 * free() removes. setReadOnly() remounts with the same options, so the size and entry limits hold
 * across remounts.
 */
#include "support/SmallDisk.h"

#include "platform/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
// The tmpfs limits: 16 MiB of blocks and 64 file entries, which the fill methods exhaust. They are
// used again on every remount.
const char *const options = "size=16m,nr_inodes=64";

struct KeptFile
{
    QString name;
    QByteArray bytes;
    QFileDevice::Permissions permissions;
};
}

SmallDisk::SmallDisk(const QString &folder) : m_folder(folder)
{
    if (::geteuid() != 0) {
        m_problem = QStringLiteral("mounting a disk of its own needs root");
        return;
    }
    // Read before mounting, because the mount hides whatever the folder held. Only plain and
    // hidden files are kept; subfolders are not.
    QList<KeptFile> kept;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile in(file.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.absoluteFilePath()));
        kept.append({file.fileName(), in.readAll(), file.permissions()});
    }
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options) != 0) {
        m_problem = QStringLiteral("tmpfs could not be mounted: %1").arg(systemError());
        return;
    }
    for (const KeptFile &file : std::as_const(kept)) {
        QFile out(QDir(folder).filePath(file.name));
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size()
            || !out.setPermissions(file.permissions))
            qFatal("cannot copy %s onto the small disk", qPrintable(file.name));
    }
}

// Only a successful mount is undone: m_problem is empty exactly when the constructor got through
// the mount.
SmallDisk::~SmallDisk()
{
    // Detached even while a file on it is still open: nothing stays mounted after the test.
    if (m_problem.isEmpty() && ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH) != 0)
        qFatal("cannot unmount %s", qPrintable(m_folder));
}

bool SmallDisk::fillBytes(qint64 bytesLeft)
{
    const QString path = QDir(m_folder).filePath(QStringLiteral("filling"));
    m_filling << path;
    // Writes one file of 64 KiB chunks until a write fails. If it failed because the disk is full,
    // the file is cut back by `bytesLeft` so that many bytes are free again. For example, with 16
    // MiB written and `bytesLeft` 8192, two 4 KiB pages are handed back.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const QByteArray chunk(qsizetype(64) * 1024, 'f');
    off_t written = 0;
    for (ssize_t n = 0; (n = ::write(fd, chunk.constData(), size_t(chunk.size()))) > 0;)
        written += n;
    // errno still holds the failing write's error here, since nothing between the loop and this
    // test sets it.
    const bool full = errno == ENOSPC && ::ftruncate(fd, written - off_t(bytesLeft)) == 0;
    ::close(fd);
    return full;
}

bool SmallDisk::fillFiles()
{
    for (int n = 0;; ++n) {
        const QString path = QDir(m_folder).filePath(QStringLiteral("filling-%1").arg(n));
        // O_EXCL makes each name a new, empty file, so only file entries are used up, never
        // blocks. The loop ends at the first failure, which counts as success only when it is
        // ENOSPC.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return errno == ENOSPC;
        ::close(fd);
        m_filling << path;
    }
}

void SmallDisk::free()
{
    for (const QString &path : std::as_const(m_filling))
        QFile::remove(path);
    m_filling.clear();
}

bool SmallDisk::setReadOnly(bool readOnly)
{
    // Leaving out MS_RDONLY on a remount makes the disk writable again.
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", flags, options) == 0;
}
