/*
 * Builds the ticket's items in print order: ten fixed items, then the optional items whose box the
 * screen shows, with material fixed among them and weighbridge last. Captions come from the
 * screen, and values from SlipTexts::shown of the saved slip.
 */
#include "domain/ticket/TicketItems.h"

namespace {
// Cut to a fixed length so that the screen's key hint, as in "Gross Weight(F1)", stays off the ticket.
QString weightCaption(const QString &caption, int length) { return caption.left(length) + QStringLiteral(" (kg)"); }
}

QList<TicketItem> ticketItems(const TicketView &view, bool withVehicleType)
{
    const SlipTexts s = SlipTexts::shown(view.slip);
    const TicketCaptions &c = view.captions;
    const TicketShownBoxes &shown = view.shown;
    const QString time = QStringLiteral("Time");

    // The cuts keep "Gross Weight", "Tare Weight" and "Net Weight", which then gain " (kg)". The
    // date captions keep four characters, so "Date/Time" prints as "Date".
    QList<TicketItem> items{
        {QStringLiteral("slip"), c.slipNo, s.slipNo},
        {QStringLiteral("vehno"), c.vehicleNo, s.vehicleNo},
        {QStringLiteral("gross"), weightCaption(c.gross, 12), s.gross},
        {QStringLiteral("tare"), weightCaption(c.tare, 11), s.tare},
        {QStringLiteral("net"), weightCaption(c.net, 10), s.net},
        {QStringLiteral("gdate"), c.grossDateTime.left(4), s.grossDate},
        {QStringLiteral("gtime"), time, s.grossTime},
        {QStringLiteral("tdate"), c.tareDateTime.left(4), s.tareDate},
        {QStringLiteral("ttime"), time, s.tareTime},
        {QStringLiteral("cust"), c.party, s.party},
    };
    // Items are only appended when visible, so each optional item keeps its fixed place in the
    // order.
    const auto optional = [&items](bool visible, const char *stem, const QString &caption, const QString &value) {
        if (visible)
            items.append({QString::fromLatin1(stem), caption, value});
    };
    optional(shown.inOut, "inout", c.inOut, s.inOut);
    optional(shown.challan, "ch", c.challan, s.challan);
    optional(shown.transporter, "trans", c.transporter, s.transporter);
    optional(shown.bags, "bag", c.bags, s.bags);
    optional(shown.source, "source", c.source, s.source);
    optional(shown.destination, "desti", c.destination, s.destination);
    optional(shown.royaltyNo, "roy", c.royaltyNo, s.royaltyNo);
    optional(shown.charge, "charge", c.charge, s.charge);
    optional(shown.supplier, "supp", c.supplier, s.supplier);
    // The vehicle type needs both the option and a shown box.
    optional(withVehicleType && shown.vehicleType, "vtype", c.vehicleType, s.vehicleType);
    items.append({QStringLiteral("product"), c.material, s.material});
    optional(shown.pricePerTonne, "pton", c.pricePerTonne, s.pricePerTonne);
    optional(shown.amount, "amt", c.amount, s.amount);
    // User fields print as field1 to field6 in array order; both arrays hold six entries, so at(i)
    // stays in range.
    for (int i = 0; i < 6; ++i)
        if (shown.userFields.at(i))
            items.append({QStringLiteral("field%1").arg(i + 1), c.userFields.at(i), s.userFields.at(i)});
    optional(shown.weighbridge, "wb", c.weighbridge, s.weighbridge);
    return items;
}
