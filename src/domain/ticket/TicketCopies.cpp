/*
 * Runs one print job per copy, applying the start font before drawing and counting each job that
 * EndDoc accepts. The first job that fails to start or end stops the loop and shows a single
 * message.
 */
#include "domain/ticket/TicketCopies.h"

#include "platform/Dialogs.h"
#include "platform/PrinterPage.h"

namespace TicketCopies {

TicketOutcome print(int copies, const TicketFont &startFont, const std::function<void(PrintJob &)> &drawCopy)
{
    TicketOutcome outcome;
    outcome.copies = copies;
    // A count below one skips the loop, so the outcome shows nothing printed, no failure and no
    // message.
    for (int copy = 1; copy <= copies; ++copy) {
        std::unique_ptr<PrintJob> job = Printer::instance().startJob();
        if (!job) {
            outcome.failed = true;
            break;
        }
        startFont.applyTo(*job);
        drawCopy(*job);
        if (!job->EndDoc()) {
            outcome.failed = true;
            break;
        }
        ++outcome.printed;
    }
    if (outcome.failed)
        boxes().message(notPrinted, Dialogs::Icon::Exclamation);
    return outcome;
}
}
