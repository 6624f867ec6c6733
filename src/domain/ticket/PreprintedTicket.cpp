/*
 * Prints only the values of the pre-printed ticket at their data columns, then the closing items
 * without the operator and signature captions but with the axle table. The options choose the
 * layout row and whether RFID weighing skips the prompt.
 */
#include "domain/ticket/PreprintedTicket.h"

#include "domain/ticket/TicketClosingItems.h"
#include "domain/ticket/TicketItems.h"
#include "domain/ticket/TicketLayout.h"
#include "platform/PrinterPage.h"

TicketOutcome PreprintedTicket::print(const std::function<TicketView()> &screen) const
{
    // Font and layout are held from before the prompt to the last copy.
    const TicketFont body = TicketFonts::read().body;
    const TicketLayout layout = m_options.firstLayoutRow ? TicketLayout::firstPreprinted() : TicketLayout::preprinted();

    const int copies = m_options.oneCopyWithRfid ? CopyCount::oneWithRfidElseAsk(m_options.prompt)
                                                 : CopyCount::ask(m_options.prompt);
    // Returning here, before the screen callback runs, means a declined prompt neither reads the
    // screen nor prints.
    if (copies < 1)
        return {};
    const TicketView view = screen();
    const QList<TicketItem> items = ticketItems(view);

    return TicketCopies::print(copies, body, [&](PrintJob &job) {
        for (const TicketItem &item : items)
            layout.printAt(job, item.stem + QStringLiteral("dataleft"), item.stem + QStringLiteral("datatop"),
                           item.value);
        TicketClosingItems::print(job, layout, view, false, true);
    });
}
