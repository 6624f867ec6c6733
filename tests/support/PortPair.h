#pragma once

#include <QProcess>
#include <QString>

// Two linked pseudo-terminals made by socat: the station opens ports/COM<n> in the program folder,
// the test talks through the other end. Unplugging kills socat, so that the station's end goes away
// as a pulled USB-serial adapter does while its name stays; plugging in makes the pair again under
// the same names.
class PortPair
{
public:
    // Links <programFolder>/ports/COM<number> to one end.
    PortPair(const QString &programFolder, int number);
    ~PortPair();
    bool isReady() const { return m_ready; }
    QString stationEnd() const { return m_stationEnd; }
    QString testEnd() const { return m_testEnd; }
    // Writes bytes from the device's side.
    bool send(const QByteArray &bytes);
    // Reads what the station wrote to the device (waits up to timeoutMs for something).
    QByteArray receive(int timeoutMs = 2000);
    void unplug();
    bool plugIn();

private:
    QProcess m_socat;
    QString m_dir;
    QString m_stationEnd;
    QString m_testEnd;
    int m_fd = -1;
    bool m_ready = false;
};
