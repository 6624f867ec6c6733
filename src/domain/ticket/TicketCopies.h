#pragma once

#include "domain/ticket/TicketFonts.h"

#include <functional>

class PrintJob;

// What came of one ticket's copies.
struct TicketOutcome
{
    int copies = 0;   // asked for
    int printed = 0;   // print jobs the printer took
    bool failed = false;
};

// Prints the copies, one print job each, every job starting in the given font (the printer keeps
// what was set before the first copy). When the printer is missing or refuses a job, the rest
// are not tried and one box tells the operator.
namespace TicketCopies {
inline const QString notPrinted = QStringLiteral("The ticket could not be printed. Please check the printer.");

TicketOutcome print(int copies, const TicketFont &startFont, const std::function<void(PrintJob &)> &drawCopy);
}
