/*
 * RecordingSpeaker installs a maker, so every voice the station creates appends what it says to
 * spoken. FakeSendmail writes a shell script named sendmail into a temporary folder put first on
 * PATH. The script stores each message it reads there as a mail file.
 */
#include "support/Recorders.h"

#include <QDir>
#include <QFile>

namespace {
class ListeningVoice : public Speaker
{
public:
    explicit ListeningVoice(QStringList *spoken) : m_spoken(spoken) {}
    void speak(const QString &text) override { m_spoken->append(text); }

private:
    QStringList *m_spoken;
};
}

RecordingSpeaker::RecordingSpeaker()
{
    // The maker captures this, so the recorder must outlive every voice; voices counts the calls
    // to the maker.
    Speaker::installMaker([this] {
        ++voices;
        return std::make_unique<ListeningVoice>(&spoken);
    });
}

FakeSendmail::FakeSendmail(bool fails) : m_oldPath(qgetenv("PATH"))
{
    const QString script = m_dir.filePath(QStringLiteral("sendmail"));
    QFile f(script);
    f.open(QIODevice::WriteOnly);
    const QByteArray out = QFile::encodeName(m_dir.path());
    // n is the number of mail files already there, so messages are numbered 0, 1, 2 as they come.
    // Exit 75 is the failing status.
    f.write("#!/bin/sh\nn=$(ls " + out + " | grep -c '^mail') \ncat > " + out + "/mail$n.eml\n"
            + (fails ? "exit 75\n" : "exit 0\n"));
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Prepending makes this sendmail come before any other; the destructor restores the old PATH.
    qputenv("PATH", out + ":" + m_oldPath);
}

FakeSendmail::~FakeSendmail() { qputenv("PATH", m_oldPath); }

QList<QByteArray> FakeSendmail::messages() const
{
    QList<QByteArray> all;
    // The files are read in name order.
    const QStringList names = QDir(m_dir.path()).entryList({QStringLiteral("mail*.eml")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        all << f.readAll();
    }
    return all;
}
