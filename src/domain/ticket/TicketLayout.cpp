#include "domain/ticket/TicketLayout.h"

#include "db/Sql.h"
#include "platform/PrinterPage.h"

TicketLayout TicketLayout::plainPaper() { return read(QStringLiteral("select * from ticket where ID = 1")); }

TicketLayout TicketLayout::preprinted() { return read(QStringLiteral("select * from preticket where ID = 1")); }

TicketLayout TicketLayout::firstPreprinted()
{
    return read(QStringLiteral("select * from preticket order by ID limit 1"));
}

TicketLayout TicketLayout::read(const QString &statement)
{
    TicketLayout layout;
    const SqlResult r = Sql::run(statement);
    if (!r.ok)
        layout.m_error = r.error.isEmpty() ? QStringLiteral("The ticket layout could not be read.") : r.error;
    if (!r.ok || r.isEmpty())
        return layout;
    for (int c = 0; c < r.columns.size(); ++c)
        layout.m_row.insert(r.columns.at(c).toLower(), r.value(0, c));
    return layout;
}

std::optional<double> TicketLayout::stored(const QString &column) const
{
    const QVariant v = m_row.value(column.toLower());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (v.isNull() || !ok)
        return std::nullopt;
    return d;
}

std::optional<double> TicketLayout::at(const QString &column) const
{
    if (const auto d = stored(column))
        return double(float(*d));   // the print position in single precision
    return std::nullopt;
}

void TicketLayout::moveTo(PrintJob &job, const QString &leftColumn, const QString &topColumn, double topOffset) const
{
    if (const auto left = at(leftColumn))
        job.CurrentX = *left;
    if (const auto top = at(topColumn))
        job.CurrentY = double(float(*top + topOffset));
}

void TicketLayout::printAt(PrintJob &job, const QString &leftColumn, const QString &topColumn, const QString &text,
                           double topOffset) const
{
    moveTo(job, leftColumn, topColumn, topOffset);
    job.Print(text);
}
