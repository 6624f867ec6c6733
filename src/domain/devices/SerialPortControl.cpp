#include "domain/devices/SerialPortControl.h"

#include "domain/devices/ComPort.h"
#include "platform/ZipPackage.h"

#include <QFileInfo>

#include <termios.h>

SerialPortControl::SerialPortControl(QObject *parent) : QObject(parent)
{
    connect(&m_serial, &QSerialPort::readyRead, this, &SerialPortControl::dataArrived);
    connect(&m_serial, &QSerialPort::errorOccurred, this, &SerialPortControl::errorOccurred);
    connect(&m_reopen, &QTimer::timeout, this, &SerialPortControl::tryReopen);
}

SerialPortControl::~SerialPortControl() { m_serial.close(); }

void SerialPortControl::setCommPort(int number)
{
    if (m_serial.isOpen() || number == m_port)
        return;
    m_port = number;
    m_lost = false;   // another port was never open here
}

void SerialPortControl::setRTSEnable(bool on)
{
    m_rts = on;
    if (m_serial.isOpen())
        m_serial.setRequestToSend(on);   // may fail on a device without the line; not an error
}

void SerialPortControl::setDTREnable(bool on)
{
    m_dtr = on;
    if (m_serial.isOpen())
        m_serial.setDataTerminalReady(on);
}

bool SerialPortControl::parseSettings(const QString &text, LineSettings *out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    LineSettings s;
    s.baud = parts.at(0).trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        return false;
    const QString parity = parts.at(1).trimmed().toUpper();
    if (parity == QLatin1String("N"))
        s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("E"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("O"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("M"))
        s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("S"))
        s.parity = QSerialPort::SpaceParity;
    else
        return false;
    const int data = parts.at(2).trimmed().toInt(&ok);
    if (!ok || data < 5 || data > 8)
        return false;
    s.dataBits = static_cast<QSerialPort::DataBits>(data);
    const QString stop = parts.at(3).trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return false;
    *out = s;
    return true;
}

void SerialPortControl::setReopenInterval(int ms)
{
    m_reopen.setInterval(ms);
    if (ms <= 0)
        m_reopen.stop();
}

bool SerialPortControl::setPortOpen(bool open)
{
    m_error.clear();
    m_errorNumber = 0;
    if (!open) {
        m_reopen.stop();
        m_serial.close();
        m_lost = false;
        return true;
    }
    if (m_serial.isOpen())
        return true;
    LineSettings line;
    if (!parseSettings(m_settings, &line)) {
        failOpen(QStringLiteral("invalid port settings %1").arg(m_settings), QSerialPort::UnsupportedOperationError);
        return false;
    }
    // Resolve the link: QSerialPort takes a device path, not a name to look up.
    const QFileInfo device(ComPort::devicePath(m_port));
    m_serial.setPortName(device.isSymLink() ? device.symLinkTarget() : device.absoluteFilePath());
    if (!m_serial.open(QIODevice::ReadWrite)) {
        failOpen(m_serial.errorString(), m_serial.error());
        return false;
    }
    if (!m_serial.setBaudRate(line.baud) || !m_serial.setParity(line.parity) || !m_serial.setDataBits(line.dataBits)
        || !m_serial.setStopBits(line.stopBits)
        || !m_serial.setFlowControl(m_handshaking ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl)) {
        failOpen(m_serial.errorString(), m_serial.error());
        m_serial.close();
        return false;
    }
    m_serial.setRequestToSend(m_rts);
    m_serial.setDataTerminalReady(m_dtr);
    m_serial.clearError();
    ++m_opening;
    m_lost = false;
    return true;
}

void SerialPortControl::failOpen(const QString &why, int errorNumber)
{
    if (!m_lost)
        m_error = QStringLiteral("COM%1 could not be opened: %2").arg(m_port).arg(why);
    else if (why.isEmpty())
        m_error = QStringLiteral("COM%1 was lost: it could not be opened again").arg(m_port);
    else
        m_error = QStringLiteral("COM%1 was lost: it could not be opened again (%2)").arg(m_port).arg(why);
    m_errorNumber = errorNumber;
    if (m_reopen.interval() > 0 && !m_reopen.isActive())
        m_reopen.start();
}

QByteArray SerialPortControl::Input() { return m_serial.readAll(); }

void SerialPortControl::discardInput()
{
    if (m_serial.isOpen())
        m_serial.clear(QSerialPort::Input);
}

bool SerialPortControl::Output(const QByteArray &bytes)
{
    if (!m_serial.isOpen() || m_serial.write(bytes) != bytes.size())
        return false;
    m_serial.flush();   // hand the bytes to the device now, not at the next event loop turn
    return true;
}

bool SerialPortControl::flush() { return m_serial.isOpen() && m_serial.flush(); }

void SerialPortControl::dataArrived()
{
    if (m_serial.bytesAvailable() < qMax(1, m_threshold))
        return;
    m_lastEvent = Received;
    emit OnComm();
}

void SerialPortControl::errorOccurred(QSerialPort::SerialPortError error)
{
    // A device that is gone reports its read error again at every turn of the event loop while the
    // port stays open: it is closed instead, once this signal has returned to QSerialPort.
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) {
        if (!m_losing && m_serial.isOpen()) {
            m_losing = true;
            const int event = error == QSerialPort::ReadError ? ReceiveOverflow : ControlBlockError;
            QMetaObject::invokeMethod(
                this, [this, event, opening = m_opening] { loseDevice(event, opening); }, Qt::QueuedConnection);
        }
        return;
    }
    // Qt reports no line errors (break, framing, parity); what it does report is mapped to the
    // nearest comm event.
    switch (error) {
    case QSerialPort::WriteError: m_lastEvent = TransmitFull; break;
    case QSerialPort::TimeoutError: m_lastEvent = CtsTimeout; break;
    case QSerialPort::UnknownError: m_lastEvent = ControlBlockError; break;
    default: return;   // open and use errors are reported where they happen
    }
    emit OnComm();
}

void SerialPortControl::loseDevice(int event, quint64 opening)
{
    m_losing = false;
    if (!m_serial.isOpen() || opening != m_opening)
        return;   // closed meanwhile by its owner, or opened again
    // A read that met the end of a line that hung up leaves errno as it was, and QSerialPort's words
    // then name an older failure: the device is asked itself, and only its own failure is named.
    termios line{};
    const QString why = ::tcgetattr(int(m_serial.handle()), &line) == 0 ? QString() : systemError();
    m_serial.close();
    m_serial.clearError();
    m_lost = true;
    m_error = why.isEmpty() ? QStringLiteral("COM%1 was lost: the device is gone").arg(m_port)
                            : QStringLiteral("COM%1 was lost: the device is gone (%2)").arg(m_port).arg(why);
    m_errorNumber = QSerialPort::ResourceError;
    if (m_reopen.interval() > 0)
        m_reopen.start();
    // One comm event for the loss, as the port's users have always been told of errors.
    m_lastEvent = event;
    emit OnComm();
    emit lost();
}

void SerialPortControl::tryReopen()
{
    if (m_serial.isOpen()) {
        m_reopen.stop();
        return;
    }
    // A failed try keeps the timer going, and its reason is the one that holds now.
    if (!setPortOpen(true)) {
        emit retryFailed();
        return;
    }
    m_reopen.stop();
    emit reopened();
}
