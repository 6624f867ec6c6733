#pragma once

#include "domain/devices/IndicatorCut.h"
#include "domain/devices/IndicatorFrames.h"
#include "domain/devices/SerialPortControl.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <optional>

// The weight indicator of the current weighbridge, on its serial port or over TCP. Every frame that
// holds a weight becomes a reading. Where the weight stands in a frame and how it is converted are read
// when the link opens, when it is given another weighbridge and when the settings are saved, never
// for a frame: a frame costs the database nothing. A reading is current only while such frames keep
// coming: a frame whose weight is no number, a silence of silenceLimitMs, a lost link or another
// weighbridge ends it. A link that could not be opened or was
// lost says which and why, and is made again by itself every retryEveryMs; each try that fails says
// why as it stands then, and the words go once the link is open. An open link that hears nothing for
// silenceLimitMs says that the indicator sends nothing and how often it must send; those words go
// with the first bytes.
class IndicatorLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int silenceLimitMs = 3000;
    static constexpr int retryEveryMs = SerialPortControl::reopenEveryMs;

    explicit IndicatorLink(QObject *parent = nullptr);
    ~IndicatorLink() override;

    void setWeighbridge(const QString &number);

    // The control panel saved the settings: every link reads its cut and conversion anew.
    static void settingsSaved();
    QString weighbridge() const { return m_weighbridge; }

    // Closes the port and opens it again with the port row of the weighbridge; with no such row
    // it reopens with the values it had. False when the port could not be opened.
    bool openSerial();
    void closeSerial();
    SerialPortControl &serialPort() { return m_serial; }

    // Host and port as the operator typed them. False (and nothing happens but an end to the tries
    // of the last address) for a port that is not a number from 1 to 65535, or an empty host. A link
    // that is connected, or being made to the same address, stays as it is.
    bool connectTcp(const QString &host, const QString &port);
    bool tcpConnected() const { return m_tcp.state() == QAbstractSocket::ConnectedState; }
    bool tcpBusy() const { return m_tcp.state() != QAbstractSocket::UnconnectedState; }
    void disconnectTcp();
    QTcpSocket &tcpSocket() { return m_tcp; }

    // Empty, or why the last link asked for could not be opened or was lost: "COM1 could not be
    // opened: ...", "COM1 was lost: ...", "192.168.1.5:8080 was lost: ...", or that it is open and
    // silent: "COM1 is open but the indicator sends nothing: ...".
    QString problem() const { return m_problem; }

    // Shorter waits than silenceLimitMs (for the reading and the link) and retryEveryMs, for tests.
    void setSilenceLimit(int ms);
    void setRetryInterval(int ms);

signals:
    void reading(const QString &text);
    // The indicator shows no weight now: what was read last is no longer the scale's.
    void noReading();
    void problemChanged(const QString &problem);

private:
    template <typename Cut>
    void takeNewest(const QList<QByteArray> &frames, const Cut &cut);
    void serialEvent();
    void serialLost();
    void tcpArrived();
    void tcpDropped();
    void makeTcpLink();
    void endReading();
    void linkOpened();
    void heard();
    void fellSilent();
    void setProblem(const QString &problem);
    void readSerialCut();

    static QList<IndicatorLink *> &links();

    SerialPortControl m_serial;
    QTcpSocket m_tcp;
    IndicatorFrames m_serialFrames;
    IndicatorFrames m_tcpFrames;
    QTimer m_silence;   // the reading's: restarted by every reading
    QTimer m_quiet;   // the open link's: restarted by every byte
    QTimer m_tcpRetry;
    QString m_weighbridge = QStringLiteral("1");
    std::optional<IndicatorCut> m_serialCut;   // none: unusable settings, no reading is taken
    std::optional<TcpCut> m_tcpCut;
    QString m_problem;
    bool m_sayingSilent = false;   // the words are the open link's silence
    // The TCP link asked for, kept while it is wanted: made again whenever it drops.
    QString m_tcpHost;
    quint16 m_tcpPort = 0;
    QString m_tcpAddress;   // host:port as typed, for the words on the screen
    bool m_tcpWanted = false;
    bool m_tcpHeld = false;   // connected since it was last made: a drop is a loss, not a refusal
};
