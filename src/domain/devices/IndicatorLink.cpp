#include "domain/devices/IndicatorLink.h"

#include "domain/devices/IndicatorCut.h"
#include "domain/devices/PortSettings.h"

IndicatorLink::IndicatorLink(QObject *parent) : QObject(parent)
{
    m_serial.setObjectName(QStringLiteral("MSComm1"));
    m_tcp.setObjectName(QStringLiteral("Winsock1"));
    // Children as well, so that a screen that owns the link finds them by name.
    m_serial.setParent(this);
    m_tcp.setParent(this);
    connect(&m_serial, &SerialPortControl::OnComm, this, &IndicatorLink::serialEvent);
    connect(&m_tcp, &QTcpSocket::readyRead, this, &IndicatorLink::tcpArrived);
    connect(&m_tcp, &QTcpSocket::errorOccurred, this, &IndicatorLink::tcpFailed);
    connect(&m_tcp, &QTcpSocket::connected, this, [this] { m_tcpAddress.clear(); });
    connect(this, &IndicatorLink::reading, this, [this] { setProblem({}); });
    m_silence.setSingleShot(true);
    m_silence.setInterval(silenceLimitMs);
    connect(&m_silence, &QTimer::timeout, this, &IndicatorLink::noReading);
}

void IndicatorLink::setWeighbridge(const QString &number)
{
    // The weight shown belongs to the other weighbridge's scale.
    if (number != m_weighbridge) {
        m_silence.stop();
        emit noReading();
    }
    m_weighbridge = number;
}

bool IndicatorLink::openSerial()
{
    bool ok = false;
    const int row = m_weighbridge.trimmed().toInt(&ok);
    m_serialFrames.reset();
    bool opened = false;
    if (ok) {
        opened = PortSettings::reopenRow(row, m_serial);
    } else {
        m_serial.setPortOpen(false);
        opened = m_serial.setPortOpen(true);
    }
    setProblem(opened ? QString() : m_serial.error());
    return opened;
}

void IndicatorLink::closeSerial()
{
    m_serial.setPortOpen(false);
    m_serialFrames.reset();
}

bool IndicatorLink::connectTcp(const QString &host, const QString &port)
{
    if (tcpBusy())
        return false;
    if (host.trimmed().isEmpty())
        return false;
    const QString address = host.trimmed() + QLatin1Char(':') + port.trimmed();
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 65535) {
        setProblem(QStringLiteral("%1 could not be opened: the port must be a number from 1 to 65535").arg(address));
        return false;
    }
    setProblem({});
    m_tcpFrames.reset();
    m_tcpAddress = address;
    m_tcp.connectToHost(host.trimmed(), quint16(number));
    return true;
}

void IndicatorLink::tcpFailed()
{
    // Only a connection that is being made is reported; a link that drops later is the next one's.
    if (m_tcpAddress.isEmpty())
        return;
    setProblem(QStringLiteral("%1 could not be opened: %2").arg(m_tcpAddress, m_tcp.errorString()));
    m_tcpAddress.clear();
}

void IndicatorLink::setProblem(const QString &problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    emit problemChanged(problem);
}

template <typename Cut>
void IndicatorLink::takeNewest(const QList<QByteArray> &frames, const Cut &cut)
{
    // The newest frame that reaches the weight's place decides; a shorter one (a checksum after the
    // terminator, a frame still arriving) says nothing.
    for (auto it = frames.crbegin(); it != frames.crend(); ++it) {
        if (const std::optional<QString> r = cut.reading(*it)) {
            m_silence.start();
            emit reading(*r);
            return;
        }
        if (cut.reaches(*it)) {
            m_silence.stop();
            emit noReading();
            return;
        }
    }
}

void IndicatorLink::serialEvent()
{
    if (m_serial.CommEvent() != SerialPortControl::Received)
        return;
    const std::optional<IndicatorCut> cut = IndicatorCut::forWeighbridge(m_weighbridge);
    if (!cut) {
        m_serial.Input();   // unusable settings: nothing is read from these bytes
        return;
    }
    // Bytes that arrived while reading are read in the same event once they pass the threshold.
    QList<QByteArray> frames;
    bool read = false;
    for (int round = 0; round < 8 && m_serial.InBufferCount() > cut->threshold; ++round) {
        frames += m_serialFrames.push(m_serial.Input());
        read = true;
    }
    if (read)
        takeNewest(frames + QList<QByteArray>{m_serialFrames.begunFrame()}, *cut);
}

void IndicatorLink::tcpArrived()
{
    const QByteArray bytes = m_tcp.readAll();
    const std::optional<TcpCut> cut = TcpCut::load();
    if (!cut)
        return;
    takeNewest(m_tcpFrames.push(bytes) + QList<QByteArray>{m_tcpFrames.begunFrame()}, *cut);
}
