#include "domain/devices/IndicatorLink.h"

#include "domain/devices/PortSettings.h"

QList<IndicatorLink *> &IndicatorLink::links()
{
    static QList<IndicatorLink *> live;
    return live;
}

void IndicatorLink::settingsSaved()
{
    for (IndicatorLink *link : std::as_const(links())) {
        link->readSerialCut();
        link->m_tcpCut = TcpCut::load();
    }
}

IndicatorLink::IndicatorLink(QObject *parent) : QObject(parent)
{
    links().append(this);
    m_serial.setObjectName(QStringLiteral("MSComm1"));
    m_tcp.setObjectName(QStringLiteral("Winsock1"));
    // Children as well, so that a screen that owns the link finds them by name.
    m_serial.setParent(this);
    m_tcp.setParent(this);
    connect(&m_serial, &SerialPortControl::OnComm, this, &IndicatorLink::serialEvent);
    connect(&m_serial, &SerialPortControl::lost, this, &IndicatorLink::serialLost);
    connect(&m_serial, &SerialPortControl::reopened, this, [this] {
        readSerialCut();
        m_serialFrames.reset();
        linkOpened();
    });
    connect(&m_serial, &SerialPortControl::retryFailed, this, [this] { setProblem(m_serial.error()); });
    m_serial.setReopenInterval(retryEveryMs);
    connect(&m_tcp, &QTcpSocket::readyRead, this, &IndicatorLink::tcpArrived);
    connect(&m_tcp, &QTcpSocket::errorOccurred, this, &IndicatorLink::tcpDropped);
    connect(&m_tcp, &QTcpSocket::disconnected, this, &IndicatorLink::tcpDropped);
    connect(&m_tcp, &QTcpSocket::connected, this, [this] {
        m_tcpCut = TcpCut::load();
        m_tcpHeld = true;
        linkOpened();
    });
    // Whichever link brought it, a weight leaves nothing to say.
    connect(this, &IndicatorLink::reading, this, [this] { setProblem({}); });
    m_silence.setSingleShot(true);
    m_silence.setInterval(silenceLimitMs);
    connect(&m_silence, &QTimer::timeout, this, &IndicatorLink::noReading);
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(silenceLimitMs);
    connect(&m_quiet, &QTimer::timeout, this, &IndicatorLink::fellSilent);
    m_tcpRetry.setSingleShot(true);
    m_tcpRetry.setInterval(retryEveryMs);
    connect(&m_tcpRetry, &QTimer::timeout, this, &IndicatorLink::makeTcpLink);
}

IndicatorLink::~IndicatorLink()
{
    // Let go while every member is alive: a socket closed by its own destructor still signals here.
    disconnectTcp();
    closeSerial();
    links().removeOne(this);
}

void IndicatorLink::setSilenceLimit(int ms)
{
    m_silence.setInterval(ms);
    m_quiet.setInterval(ms);
}

void IndicatorLink::setRetryInterval(int ms)
{
    m_serial.setReopenInterval(ms);
    m_tcpRetry.setInterval(ms);
}

void IndicatorLink::endReading()
{
    // What was read last is no weight of a scale that cannot be heard.
    m_silence.stop();
    emit noReading();
}

void IndicatorLink::setWeighbridge(const QString &number)
{
    if (number == m_weighbridge)
        return;
    // The weight shown belongs to the other weighbridge's scale, and so does where its frames hold it.
    endReading();
    m_weighbridge = number;
    readSerialCut();
}

bool IndicatorLink::openSerial()
{
    bool ok = false;
    const int row = m_weighbridge.trimmed().toInt(&ok);
    readSerialCut();
    m_serialFrames.reset();
    bool opened = false;
    if (ok) {
        opened = PortSettings::reopenRow(row, m_serial);
    } else {
        m_serial.setPortOpen(false);
        opened = m_serial.setPortOpen(true);
    }
    if (opened)
        linkOpened();
    else
        setProblem(m_serial.error());
    return opened;
}

void IndicatorLink::readSerialCut() { m_serialCut = IndicatorCut::forWeighbridge(m_weighbridge); }

void IndicatorLink::closeSerial()
{
    m_serial.setPortOpen(false);
    m_serialFrames.reset();
}

void IndicatorLink::serialLost()
{
    m_serialFrames.reset();
    setProblem(m_serial.error());
    endReading();
}

bool IndicatorLink::connectTcp(const QString &host, const QString &port)
{
    const QString address = host.trimmed() + QLatin1Char(':') + port.trimmed();
    if (tcpConnected() || (tcpBusy() && m_tcpWanted && address == m_tcpAddress))
        return false;
    // The operator's newest answer is the link wanted: the tries of an older one end.
    disconnectTcp();
    if (host.trimmed().isEmpty())
        return false;
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 65535) {
        setProblem(QStringLiteral("%1 could not be opened: the port must be a number from 1 to 65535").arg(address));
        return false;
    }
    setProblem({});
    m_tcpHost = host.trimmed();
    m_tcpPort = quint16(number);
    m_tcpAddress = address;
    m_tcpWanted = true;
    makeTcpLink();
    return true;
}

void IndicatorLink::disconnectTcp()
{
    m_tcpWanted = false;
    m_tcpRetry.stop();
    m_tcp.abort();
}

void IndicatorLink::makeTcpLink()
{
    if (!m_tcpWanted || tcpBusy())
        return;
    m_tcpHeld = false;
    m_tcpFrames.reset();
    m_tcp.connectToHost(m_tcpHost, m_tcpPort);
}

void IndicatorLink::tcpDropped()
{
    // A drop reports an error and then disconnects: one drop, one try a little later.
    if (!m_tcpWanted || m_tcpRetry.isActive())
        return;
    const QString why = m_tcp.errorString();
    setProblem((m_tcpHeld ? QStringLiteral("%1 was lost: %2") : QStringLiteral("%1 could not be opened: %2"))
                   .arg(m_tcpAddress, why));
    m_tcpHeld = false;
    m_tcpRetry.start();
    m_tcp.abort();
    endReading();
}

void IndicatorLink::linkOpened()
{
    // The failure is over: what holds now is whether the indicator is heard.
    setProblem({});
    m_quiet.start();
}

void IndicatorLink::heard()
{
    m_quiet.start();
    if (m_sayingSilent)
        setProblem({});
}

void IndicatorLink::fellSilent()
{
    // The link in use: one that is closed or lost meanwhile keeps its own words.
    QString link;
    if (m_tcpWanted && tcpConnected())
        link = m_tcpAddress;
    else if (!m_tcpWanted && m_serial.PortOpen())
        link = QStringLiteral("COM%1").arg(m_serial.CommPort());
    else
        return;
    // A reading that has not lapsed yet lapses with the link's silence, never after its words.
    if (m_silence.isActive())
        endReading();
    // Once a second: a frame or two lost to noise still keeps the reading from lapsing, so that a
    // weight that holds can turn steady.
    setProblem(
        QStringLiteral("%1 is open but the indicator sends nothing: it must send continuously, at least once a second")
            .arg(link));
    m_sayingSilent = true;
}

void IndicatorLink::setProblem(const QString &problem)
{
    m_sayingSilent = false;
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
            endReading();
            return;
        }
    }
}

void IndicatorLink::serialEvent()
{
    if (m_serial.CommEvent() != SerialPortControl::Received)
        return;
    heard();
    const std::optional<IndicatorCut> &cut = m_serialCut;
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
    if (!bytes.isEmpty())
        heard();
    if (!m_tcpCut)
        return;
    takeNewest(m_tcpFrames.push(bytes) + QList<QByteArray>{m_tcpFrames.begunFrame()}, *m_tcpCut);
}
