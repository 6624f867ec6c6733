#pragma once

#include "platform/Result.h"

#include <QString>
#include <optional>

class PrintJob;

// One font of the ticket font row; a Null column leaves that property of the printer's font as it is.
struct TicketFont
{
    std::optional<QString> name;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<double> size;   // points

    void applyTo(PrintJob &job) const;   // name, bold, italic, size
};

// The first row of `printer`: heading (company name), address and body fonts.
struct TicketFonts
{
    TicketFont heading;
    TicketFont address;
    TicketFont body;

    static TicketFonts read();   // no row: every property left as it is

    enum class Kind { Body, Heading, Address };
    // Name, size in points, bold and italic of one font into row 1; the row is never made here.
    static Result<void> store(Kind kind, const QString &name, double size, bool bold, bool italic);
};
