/*
 * Prints the ticket on plain paper. Company and address come from the first settings row, and
 * fonts and layout are read once for all copies. Each copy then gets the heading, every item's
 * caption and value at its own layout columns, and the closing items. The copy count is settled
 * before the screen callback runs, so a declined prompt never reads the screen.
 */
#include "domain/ticket/PlainPaperTicket.h"

#include "db/Settings.h"
#include "domain/ticket/CopyCount.h"
#include "domain/ticket/TicketClosingItems.h"
#include "domain/ticket/TicketItems.h"
#include "domain/ticket/TicketLayout.h"
#include "platform/PrinterPage.h"

TicketOutcome PlainPaperTicket::print(const std::function<TicketView()> &screen) const
{
    // Taken before the prompt: nothing that runs while it is open can change them.
    QString company;
    QString address;
    // When the settings row cannot be read, company and address stay empty rather than taking the
    // class defaults.
    if (const Settings::Values other = Settings::first<Settings::Other>(); other.ok()) {
        company = other.text(Settings::Other::company, defaultCompany);
        address = other.text(Settings::Other::addr, defaultAddress);
    }
    const TicketFonts fonts = TicketFonts::read();

    const int copies = CopyCount::oneWithRfidElseAsk(CopyCount::slipPrompt);
    // A declined prompt gives an outcome of zero copies, with nothing printed and no message.
    if (copies < 1)
        return {};
    const TicketLayout layout = TicketLayout::plainPaper();
    const TicketView view = screen();
    const QList<TicketItem> items = ticketItems(view, m_options.vehicleType);

    // With heading fonts each copy switches fonts itself, so the job starts with an empty font
    // that changes nothing; otherwise the body font set at the start stays in force for the whole
    // copy.
    const TicketFont startFont = m_options.headingFonts ? TicketFont() : fonts.body;
    return TicketCopies::print(copies, startFont, [&](PrintJob &job) {
        if (m_options.headingFonts)
            fonts.heading.applyTo(job);
        layout.printAt(job, QStringLiteral("weighleft"), QStringLiteral("weightop"), company);
        if (m_options.headingFonts)
            fonts.address.applyTo(job);
        layout.printAt(job, QStringLiteral("addrleft"), QStringLiteral("addrtop"), address);
        if (m_options.headingFonts)
            fonts.body.applyTo(job);
        for (const TicketItem &item : items) {
            layout.printAt(job, item.stem + QStringLiteral("left"), item.stem + QStringLiteral("top"), item.caption);
            layout.printAt(job, item.stem + QStringLiteral("dataleft"), item.stem + QStringLiteral("datatop"),
                           item.value);
        }
        TicketClosingItems::print(job, layout, view, true, m_options.axleTable);
    });
}
