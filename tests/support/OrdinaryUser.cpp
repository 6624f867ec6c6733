/*
 * Saves the permissions of a folder and of everything under it. When run as root, it hands the
 * entries to nobody and switches the real and effective ids to nobody. The destructor takes root
 * back first, so that restoring the permissions and the chown back to root can succeed.
 */
#include "support/OrdinaryUser.h"

#include <QDirIterator>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace {
void handOver(const QStringList &paths, uid_t uid, gid_t gid)
{
    for (const QString &path : paths)
        if (::chown(QFile::encodeName(path).constData(), uid, gid) != 0)
            qFatal("cannot hand %s over", qPrintable(path));
}
}

OrdinaryUser::OrdinaryUser(const QString &folder, const QStringList &othersFiles)
{
    QStringList paths{folder};
    // Hidden entries and subfolders are included, after the folder itself.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths)
        m_kept << qMakePair(path, QFile::permissions(path));
    // A run that is not root keeps its own ids; only the permissions are put back later.
    if (::geteuid() != 0)
        return;
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        qFatal("there is no user nobody to run as");
    QStringList handed = paths;
    for (const QString &other : othersFiles)
        handed.removeAll(other);
    handOver(handed, nobody->pw_uid, nobody->pw_gid);
    // The saved ids stay root's, so that root can be taken back.
    if (::setresgid(nobody->pw_gid, nobody->pw_gid, 0) != 0 || ::setresuid(nobody->pw_uid, nobody->pw_uid, 0) != 0)
        qFatal("cannot act as nobody");
    m_switched = true;
}

OrdinaryUser::~OrdinaryUser()
{
    // The uid goes back to root first, which then allows the gid to follow.
    if (m_switched && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0))
        qFatal("cannot act as root again");
    for (const auto &[path, permissions] : m_kept)
        QFile::setPermissions(path, permissions);
    if (m_switched) {
        QStringList paths;
        for (const auto &kept : m_kept)
            paths << kept.first;
        handOver(paths, 0, 0);
    }
}
