#pragma once

#include "db/Settings.h"

#include <QString>
#include <optional>

class SerialPortControl;

// A row of the port table as a serial port is opened with it; Null columns take their fallbacks.
struct PortSettings
{
    int portNumber = 1;
    int receiveThreshold = 8;
    bool rts = true;
    QString line = QStringLiteral("9600,N,8,1");

    static PortSettings fromRow(const Settings::Values &row);
    // nullopt when no row has that ID or the read fails.
    static std::optional<PortSettings> forRow(int id);
    // Closes the port if it is open, sets its line values, opens it. False when it could not be opened.
    bool reopen(SerialPortControl &port) const;
    // The same with row id; without that row the port is reopened with the values it had.
    static bool reopenRow(int id, SerialPortControl &port);
};
