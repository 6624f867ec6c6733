#include "domain/ticket/SlipTicket.h"

#include "db/Sql.h"
#include "domain/ticket/PlainPaperTicket.h"
#include "domain/ticket/PreprintedTicket.h"

namespace SlipTicket {

bool onPreprintedStationery()
{
    const SqlResult r = Sql::run(QStringLiteral("select p1 from other order by ID limit 1"));
    if (!r.ok || r.isEmpty())
        return true;
    return Stored::isTrue(r.first(QStringLiteral("p1")));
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
