#pragma once

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

// One serial port as the screens use it: set the port number, receive threshold, RTS and the line
// settings ("9600,N,8,1"), then open. OnComm(received) fires on the UI thread once at least the
// threshold of bytes waits; Input() hands over everything that waits. A device that goes away (a
// USB-serial adapter pulled) closes the port at once; with a reopen interval the port is then tried
// again until the device is back.
class SerialPortControl : public QObject
{
    Q_OBJECT
public:
    // Comm events as serial drivers number them.
    enum Event {
        Received = 2,
        Break = 1001,
        CtsTimeout = 1002,
        DsrTimeout = 1003,
        Framing = 1004,
        Overrun = 1006,
        CarrierDetectTimeout = 1007,
        ReceiveOverflow = 1008,
        Parity = 1009,
        TransmitFull = 1010,
        ControlBlockError = 1011
    };

    explicit SerialPortControl(QObject *parent = nullptr);
    ~SerialPortControl() override;

    int CommPort() const { return m_port; }
    void setCommPort(int number);   // only while closed
    int RThreshold() const { return m_threshold; }
    void setRThreshold(int bytes) { m_threshold = bytes; }
    bool RTSEnable() const { return m_rts; }
    void setRTSEnable(bool on);
    bool DTREnable() const { return m_dtr; }
    void setDTREnable(bool on);
    bool Handshaking() const { return m_handshaking; }
    void setHandshaking(bool rtsCts) { m_handshaking = rtsCts; }   // applied when the port opens
    QString Settings() const { return m_settings; }
    void setSettings(const QString &settings) { m_settings = settings; }

    bool PortOpen() const { return m_serial.isOpen(); }
    // Opening may fail (no such port, in use, bad settings): the port stays closed and error() says
    // which port and why ("COM1 could not be opened: ...", or after a loss "COM1 was lost: it could
    // not be opened again (...)").
    bool setPortOpen(bool open);
    QString error() const { return m_error; }
    int errorNumber() const { return m_errorNumber; }   // QSerialPort's error of the failed open

    // Every couple of seconds, once a port that was asked to be open failed to open or was lost;
    // 0 (the start) leaves such a port closed. Closing the port ends the tries.
    static constexpr int reopenEveryMs = 2000;
    void setReopenInterval(int ms);

    int CommEvent() const { return m_lastEvent; }
    int InBufferCount() const { return int(m_serial.bytesAvailable()); }
    QByteArray Input();
    // Drops what waits unread, in the driver too: what came before a reading was wanted.
    void discardInput();
    bool Output(const QByteArray &bytes);
    bool flush();

    struct LineSettings
    {
        qint32 baud = 9600;
        QSerialPort::Parity parity = QSerialPort::NoParity;
        QSerialPort::DataBits dataBits = QSerialPort::Data8;
        QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    };
    static bool parseSettings(const QString &text, LineSettings *out);

signals:
    void OnComm();
    // The device went away: the port is closed and error() says so ("COM1 was lost: ...").
    void lost();
    // The port opened again by itself after a failed open or a loss.
    void reopened();
    // A try to open it again failed: error() says why, as it stands at this try.
    void retryFailed();

private:
    void dataArrived();
    void errorOccurred(QSerialPort::SerialPortError error);
    void failOpen(const QString &why, int errorNumber);
    void loseDevice(int event, quint64 opening);
    void tryReopen();

    QSerialPort m_serial;
    int m_port = 1;
    int m_threshold = 0;
    bool m_rts = false;
    bool m_dtr = false;
    bool m_handshaking = false;
    QString m_settings = QStringLiteral("9600,N,8,1");
    QString m_error;
    int m_errorNumber = 0;
    int m_lastEvent = 0;
    bool m_losing = false;   // a loss is being handled: the errors that follow it are the same one
    bool m_lost = false;   // lost, and not open since
    quint64 m_opening = 0;   // counts the opens, so that a loss is never taken for a later open's
    QTimer m_reopen;
};
