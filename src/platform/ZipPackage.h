#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

// The entries of a zip package (the container of a workbook) as they are stored: read from a file,
// one entry unpacked on demand, written again with some entries replaced and the others copied
// byte for byte. Only what workbooks use: stored and deflated entries, no zip64, no encryption.
class ZipPackage
{
public:
    bool read(const QString &path);
    QString error() const { return m_error; }

    bool contains(const QString &name) const { return find(name) >= 0; }
    bool extract(const QString &name, QByteArray *content);
    // Packed quickly: large entries are rewritten on every save.
    bool replace(const QString &name, const QByteArray &content);
    bool write(QIODevice &out);

private:
    struct Entry
    {
        QByteArray name;
        quint16 versionMadeBy = 20;
        quint16 flags = 0;
        quint16 method = 0;
        quint16 time = 0;
        quint16 date = 0;
        quint32 crc = 0;
        quint32 packedSize = 0;
        quint32 size = 0;
        quint32 externalAttributes = 0;
        QByteArray packed;   // as stored in the file
    };
    int find(const QString &name) const;

    QList<Entry> m_entries;
    QString m_error;
};
