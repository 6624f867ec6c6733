/*
 * Turns a port table row into serial line values, with fallbacks for Null columns. It applies them
 * to a SerialPortControl by closing it, setting the port number, threshold, RTS and line text, and
 * then opening it. When the row is missing or unreadable, reopenRow closes the port and reopens it
 * with its current values.
 */
#include "domain/devices/PortSettings.h"

#include "db/Settings.h"
#include "domain/devices/SerialPortControl.h"

PortSettings PortSettings::fromRow(const Settings::Values &row)
{
    using Settings::Port;
    PortSettings s;
    s.portNumber = row.whole(Port::portno, 1);
    s.receiveThreshold = row.whole(Port::rth, 8);
    // RTS is on for a Null column as well as a set one.
    s.rts = row.isNull(Port::rtse) || row.on(Port::rtse);
    s.line = row.text(Port::Setting, QStringLiteral("9600,N,8,1"));
    return s;
}

std::optional<PortSettings> PortSettings::forRow(int id)
{
    const Settings::Values row = Settings::row<Settings::Port>(id);
    if (!row.ok())
        return std::nullopt;
    return fromRow(row);
}

bool PortSettings::reopen(SerialPortControl &port) const
{
    if (port.PortOpen())
        port.setPortOpen(false);
    port.setCommPort(portNumber);
    port.setRThreshold(receiveThreshold);
    port.setRTSEnable(rts);
    port.setSettings(line);
    return port.setPortOpen(true);
}

bool PortSettings::reopenRow(int id, SerialPortControl &port)
{
    if (const std::optional<PortSettings> settings = forRow(id))
        return settings->reopen(port);
    port.setPortOpen(false);
    return port.setPortOpen(true);
}
