#pragma once

#include "domain/ticket/TicketCopies.h"
#include "domain/ticket/TicketView.h"

#include <functional>

// The ticket of the slip on the weighing screen, on the stationery that the settings choose.
// `screen` gives what the weighing screen shows; it is called once the copy count is settled.
namespace SlipTicket {
// The `p1` setting of the first settings row; a setting that cannot be read counts as on.
bool onPreprintedStationery();

// The Print button's ticket.
TicketOutcome forPrintCommand(const std::function<TicketView()> &screen);
// The unattended key's ticket (F8): one copy while RFID weighing is on, the body font alone,
// no vehicle type or axle table on plain paper, the first pre-printed layout row.
TicketOutcome forUnattendedKey(const std::function<TicketView()> &screen);
}
