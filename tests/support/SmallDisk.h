#pragma once

#include <QString>
#include <QStringList>

// A small disk of its own (tmpfs) mounted on a folder while it lives, holding copies of the files
// the folder held; the folder's own files are back when it goes. It can be filled as a site's disk
// fills: no block left, or no file that can be made; or made read-only, as the system remounts a
// disk that fails. Mounting needs root: problem() says why not.
class SmallDisk
{
public:
    explicit SmallDisk(const QString &folder);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Why it is not mounted; empty when it is.
    QString problem() const { return m_problem; }
    // Every block taken, but `bytesLeft` (whole pages); a file can still be made.
    bool fillBytes(qint64 bytesLeft = 0);
    // Every file entry taken; bytes are left.
    bool fillFiles();
    // The filling taken away again.
    void free();
    // Mounted again, read-only or for writing.
    bool setReadOnly(bool readOnly);

private:
    QString m_folder;
    QString m_problem;
    QStringList m_filling;
};
