/*
 * Maps each of the three ticket fonts to its four columns of the printer settings table. The first
 * row is read into optional font properties, and one font at a time is written back to row 1.
 */
#include "domain/ticket/TicketFonts.h"

#include "db/Settings.h"
#include "platform/PrinterPage.h"

namespace {
using Settings::Printer;

// The four columns of one font.
struct FontColumns
{
    Printer name, size, bold, italic;
};

FontColumns columnsOf(TicketFonts::Kind kind)
{
    switch (kind) {
    case TicketFonts::Kind::Heading: return {Printer::hfoname, Printer::hfosize, Printer::hfobold, Printer::hfoitalic};
    case TicketFonts::Kind::Address:
        return {Printer::addfoname, Printer::addfosize, Printer::addfobold, Printer::addfoitalic};
    // Body breaks out so that the return after the switch also covers any value outside the enum.
    case TicketFonts::Kind::Body: break;
    }
    return {Printer::foname, Printer::fosize, Printer::fobold, Printer::foitalic};
}

TicketFont fontOf(const Settings::Values &row, TicketFonts::Kind kind)
{
    const FontColumns c = columnsOf(kind);
    TicketFont font;
    // A Null column leaves the property empty, so applyTo leaves the printer's current value for
    // it.
    if (!row.isNull(c.name))
        font.name = row.text(c.name);
    if (!row.isNull(c.bold))
        font.bold = row.on(c.bold);
    if (!row.isNull(c.italic))
        font.italic = row.on(c.italic);
    // The stored size passes through float, so for example 10.3 becomes float's nearest value
    // rather than exactly 10.3.
    if (!row.isNull(c.size))
        font.size = double(float(row.number(c.size)));
    return font;
}
}

void TicketFont::applyTo(PrintJob &job) const
{
    if (name)
        job.setFontName(*name);
    if (bold)
        job.setFontBold(*bold);
    if (italic)
        job.setFontItalic(*italic);
    if (size)
        job.setFontSize(*size);
}

TicketFonts TicketFonts::read()
{
    const Settings::Values row = Settings::first<Settings::Printer>();
    if (!row.ok())
        return {};
    return {fontOf(row, Kind::Heading), fontOf(row, Kind::Address), fontOf(row, Kind::Body)};
}

Result<void> TicketFonts::store(Kind kind, const QString &name, double size, bool bold, bool italic)
{
    const FontColumns c = columnsOf(kind);
    Settings::Change change = Settings::Change::of<Settings::Printer>();
    change.set(c.name, name);
    change.set(c.size, size);
    change.set(c.bold, bold);
    change.set(c.italic, italic);
    // Only row 1 is updated; any row count other than one means that row is absent, since nothing
    // here inserts it.
    const SqlResult r = change.run(1);
    if (!r.ok)
        return Failure{r.error};
    if (r.rowsAffected != 1)
        return Failure{QStringLiteral("The ticket font row is missing.")};
    return {};
}
