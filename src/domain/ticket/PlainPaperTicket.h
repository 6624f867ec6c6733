#pragma once

#include "domain/ticket/TicketCopies.h"
#include "domain/ticket/TicketView.h"

#include <functional>

// The ticket on plain paper: the company name and address as heading, then every item as a caption
// and a value at the positions of the plain-paper layout, in the ticket fonts, and the closing items.
class PlainPaperTicket
{
public:
    struct Options
    {
        bool headingFonts = true;   // company in the heading font, address in the address font
        bool vehicleType = true;
        bool axleTable = true;

        static Options printCommand() { return {}; }
        // The unattended key's ticket: everything in the body font, no vehicle type, no axle table.
        static Options unattended() { return {false, false, false}; }
    };

    static inline const QString defaultCompany = QStringLiteral("Weighbridge Demo");
    static inline const QString defaultAddress = QStringLiteral("Address Not Available");

    explicit PlainPaperTicket(Options options = Options::printCommand()) : m_options(options) {}

    // Settles the copy count (one while RFID weighing is on, else asked), then takes the screen's
    // view and prints the copies.
    TicketOutcome print(const std::function<TicketView()> &screen) const;

private:
    Options m_options;
};
