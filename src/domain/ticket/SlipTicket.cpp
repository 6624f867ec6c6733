/*
 * Chooses pre-printed or plain-paper stationery from the first settings row, then prints that
 * ticket with either the print-command options or the unattended options. The setting is read
 * afresh on every call.
 */
#include "domain/ticket/SlipTicket.h"

#include "db/Settings.h"
#include "domain/ticket/PlainPaperTicket.h"
#include "domain/ticket/PreprintedTicket.h"

namespace SlipTicket {

bool onPreprintedStationery()
{
    const Settings::Values other = Settings::first<Settings::Other>();
    // An unreadable settings row selects pre-printed stationery.
    if (!other.ok())
        return true;
    return other.on(Settings::Other::p1);
}

TicketOutcome forPrintCommand(const std::function<TicketView()> &screen)
{
    if (onPreprintedStationery())
        return PreprintedTicket(PreprintedTicket::Options::printCommand()).print(screen);
    return PlainPaperTicket(PlainPaperTicket::Options::printCommand()).print(screen);
}

TicketOutcome forUnattendedKey(const std::function<TicketView()> &screen)
{
    if (onPreprintedStationery())
        return PreprintedTicket(PreprintedTicket::Options::unattended()).print(screen);
    return PlainPaperTicket(PlainPaperTicket::Options::unattended()).print(screen);
}
}
