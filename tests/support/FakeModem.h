#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QFile>
#include <QSocketNotifier>

class PortPair;

// A GSM modem on the far end of a port pair: answers each command from a table as it arrives.
class FakeModem : public QObject
{
    Q_OBJECT
public:
    explicit FakeModem(PortPair &pair);
    ~FakeModem() override;

    // The answer to a command that begins with the key (the longest key wins); unknown: silence.
    QMap<QByteArray, QByteArray> answers;
    QList<QByteArray> commands;   // what the station wrote, cut at CR and at Ctrl-Z
    QByteArray received;          // everything, as written

    // The usual answers of a modem that sends the message.
    void answerLikeAWorkingModem();

private:
    void readable();
    QByteArray answerTo(const QByteArray &command) const;

    int m_fd;
    QSocketNotifier *m_notifier;
    QByteArray m_partial;
};
