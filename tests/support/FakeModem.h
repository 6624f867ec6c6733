#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <functional>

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
    QByteArray received;   // everything, as written

    // Said at the start of every wait of the station, whatever it was sent: a modem that never stops talking.
    QByteArray chatter;

    // The usual answers of a modem that sends the message.
    void answerLikeAWorkingModem();
    // The station's waits for this modem end once the line is quiet, not after a time: this modem has read
    // every command the station sent, and the station has every byte this modem wrote. A machine under
    // load then cannot make an answer miss its second. A template, so that the support library needs
    // no link to the devices' layer.
    template <class Modem>
    void pace(Modem &modem)
    {
        connect(&modem, &Modem::logLine, this, &FakeModem::stationLogged);
        modem.setWaitEnd([this, &modem](int) { return waitEnd(modem.modemRxBuffer); });
        m_unpace = [paced = QPointer<Modem>(&modem)] {
            if (paced)
                paced->setWaitEnd({});
        };
    }

private:
    void readable();
    void write(const QByteArray &bytes);
    void stationLogged(const QString &line);
    std::function<bool()> waitEnd(const QString &stationBuffer);
    QByteArray answerTo(const QByteArray &command) const;

    int m_fd;
    QSocketNotifier *m_notifier;
    QByteArray m_partial;
    std::function<void()> m_unpace;
    int m_commandsSent = 0;   // by the paced station
    qsizetype m_written = 0;   // to the station
    qsizetype m_delivered = 0;   // of them, seen in the station's answer buffer
};
