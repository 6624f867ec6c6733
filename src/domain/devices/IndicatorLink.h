#pragma once

#include "domain/devices/IndicatorFrames.h"
#include "domain/devices/SerialPortControl.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <optional>

// The weight indicator of the current weighbridge, on its serial port or over TCP. Every frame that
// holds a weight becomes a reading; the settings are read anew for every event. A reading is current
// only while such frames keep coming: a frame whose weight has no number, a silence of
// silenceLimitMs, or another weighbridge ends it. A link that could not be opened says which and
// why until it is opened again or a weight arrives.
class IndicatorLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int silenceLimitMs = 3000;

    explicit IndicatorLink(QObject *parent = nullptr);

    void setWeighbridge(const QString &number);
    QString weighbridge() const { return m_weighbridge; }

    // Closes the port and opens it again with the port row of the weighbridge; with no such row
    // it reopens with the values it had. False when the port could not be opened.
    bool openSerial();
    void closeSerial();
    SerialPortControl &serialPort() { return m_serial; }

    // Host and port as the operator typed them. False (and nothing happens) for a port that is not
    // a number from 1 to 65535, or an empty host. A link that is connected stays as it is.
    bool connectTcp(const QString &host, const QString &port);
    bool tcpConnected() const { return m_tcp.state() == QAbstractSocket::ConnectedState; }
    bool tcpBusy() const { return m_tcp.state() != QAbstractSocket::UnconnectedState; }
    void disconnectTcp() { m_tcp.abort(); }
    QTcpSocket &tcpSocket() { return m_tcp; }

    // Empty, or why the last link asked for could not be opened: "COM1 could not be opened: ...".
    QString problem() const { return m_problem; }

    // A shorter wait than silenceLimitMs, for tests.
    void setSilenceLimit(int ms) { m_silence.setInterval(ms); }

signals:
    void reading(const QString &text);
    // The indicator shows no weight now: what was read last is no longer the scale's.
    void noReading();
    void problemChanged(const QString &problem);

private:
    template <typename Cut>
    void takeNewest(const QList<QByteArray> &frames, const Cut &cut);
    void serialEvent();
    void tcpArrived();
    void tcpFailed();
    void setProblem(const QString &problem);

    SerialPortControl m_serial;
    QTcpSocket m_tcp;
    IndicatorFrames m_serialFrames;
    IndicatorFrames m_tcpFrames;
    QTimer m_silence;
    QString m_weighbridge = QStringLiteral("1");
    QString m_problem;
    QString m_tcpAddress;   // host:port of the connection being made
};
