#include "domain/devices/PortSettings.h"

#include "db/Sql.h"
#include "domain/devices/SerialPortControl.h"

std::optional<PortSettings> PortSettings::forRow(int id)
{
    const SqlResult r = Sql::run(QStringLiteral("select portno, rth, rtse, Setting from port where ID = ?"), {id});
    if (!r.ok || r.isEmpty())
        return std::nullopt;
    PortSettings s;
    s.portNumber = Stored::whole(r.first(QStringLiteral("portno")), 1);
    s.receiveThreshold = Stored::whole(r.first(QStringLiteral("rth")), 8);
    s.rts = r.first(QStringLiteral("rtse")).isNull() || Stored::isTrue(r.first(QStringLiteral("rtse")));
    s.line = Stored::text(r.first(QStringLiteral("Setting")), QStringLiteral("9600,N,8,1"));
    return s;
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
