#pragma once

#include "domain/devices/SerialPortControl.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

// The text-mode AT dialogue with a GSM modem on its serial port. The waits let the program's other
// events run, so the modem's answer arrives while the caller waits; they are timed on a monotonic
// clock and bounded, so a modem that never stops talking ends the wait with an error.
class GsmModem : public QObject
{
    Q_OBJECT
public:
    explicit GsmModem(QObject *parent = nullptr);

    // 19200,N,8,1 on COMn, input as raw bytes. False with port().error() when it cannot be opened.
    bool open(int portNumber);
    void close();
    SerialPortControl &port() { return *m_port; }
    bool isWaiting() const { return m_waiting > 0; }

    void ModemSend(const QString &command);
    QString ModemReadAvailable();
    bool ModemWaitReply(QString &answer);
    bool ModemExpectOk(const QString &answer, bool show);
    bool ModemExpectEnding(const QString &answer, const QString &ending, bool show);
    void ModemReportError(const QString &answer, bool show);
    void ModemLog(const QString &text);
    void WaitSeconds(int seconds);

    static bool ModemIsOk(const QString &answer);
    static bool ModemIsError(const QString &answer);
    static bool ModemIsNetworkError(const QString &answer);
    static bool ModemIsAnyError(const QString &answer);
    static QString failureText(const QString &answer);

    // The length of one "second" of waiting; tests shorten it.
    void setSecond(std::chrono::milliseconds second) { m_second = second; }
    // Tests end each wait on the line's events instead of the clock, so that a busy machine cannot make
    // an answer miss its second: called as a wait of some seconds starts, it gives the test of its end.
    using WaitEnd = std::function<bool()>;
    void setWaitEnd(std::function<WaitEnd(int seconds)> start) { m_waitEnd = std::move(start); }
    QString modemRxBuffer;

signals:
    // One line for the modem log: date and time, a blank, the text.
    void logLine(const QString &line);

private:
    void received();

    SerialPortControl *m_port;   // a child, so that it is found by its name
    std::chrono::milliseconds m_second{1000};
    std::function<WaitEnd(int seconds)> m_waitEnd;
    int m_waiting = 0;
    bool m_endlessAnswer = false;
};
