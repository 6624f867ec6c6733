#pragma once

#include "domain/ticket/CopyCount.h"
#include "domain/ticket/TicketCopies.h"
#include "domain/ticket/TicketView.h"

#include <functional>

// The ticket on pre-printed stationery: the stationery carries heading and captions, so only the
// values are printed, at the positions of the pre-printed layout, in the body font, then the
// closing items.
class PreprintedTicket
{
public:
    struct Options
    {
        bool firstLayoutRow = false;   // the first layout row whatever its ID, not row 1
        bool oneCopyWithRfid = false;   // no prompt while RFID weighing is on
        QString prompt = CopyCount::slipsPrompt;

        static Options printCommand() { return {}; }
        static Options unattended() { return {true, true, CopyCount::slipPrompt}; }
    };

    explicit PreprintedTicket(Options options = Options::printCommand()) : m_options(std::move(options)) {}

    // Settles the copy count, then takes the screen's view and prints the copies.
    TicketOutcome print(const std::function<TicketView()> &screen) const;

private:
    Options m_options;
};
