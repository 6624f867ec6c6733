#pragma once

#include "domain/ticket/TicketView.h"

#include <QList>
#include <QString>

// One caption-and-value item of a ticket. Its positions are the layout columns stem + left/top
// (caption, plain paper only) and stem + dataleft/datatop (value).
struct TicketItem
{
    QString stem;
    QString caption;
    QString value;
};

// The items that the screen's view puts on a ticket, in print order: the always-printed ones and
// the optional ones whose box is visible. Both stationeries print the same items.
QList<TicketItem> ticketItems(const TicketView &view, bool withVehicleType = true);
