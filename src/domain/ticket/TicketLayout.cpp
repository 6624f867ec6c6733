/*
 * Reads one settings row into a map keyed by lower-cased column name and turns its columns into
 * print positions on a PrintJob. Lookups lower-case the name too, so column case never matters.
 */
#include "domain/ticket/TicketLayout.h"

#include "db/Settings.h"
#include "platform/PrinterPage.h"

TicketLayout TicketLayout::plainPaper() { return read(Settings::row(Settings::plainTicket(), 1)); }

TicketLayout TicketLayout::preprinted() { return read(Settings::row(Settings::preprintedTicket(), 1)); }

TicketLayout TicketLayout::firstPreprinted() { return read(Settings::first(Settings::preprintedTicket())); }

TicketLayout TicketLayout::read(const Settings::Values &row)
{
    TicketLayout layout;
    // A failed read records its error, or a general text when the error is empty; any row that is
    // not ok leaves the map empty, so exists() is false and every at() gives none.
    if (row.failed())
        layout.m_error = row.error().isEmpty() ? QStringLiteral("The ticket layout could not be read.") : row.error();
    if (!row.ok())
        return layout;
    // The ID goes in first, so a column that is itself named id replaces it.
    layout.m_row.insert(QStringLiteral("id"), row.id());
    const QList<Settings::Column> &columns = row.table().columns;
    for (int c = 0; c < columns.size(); ++c)
        layout.m_row.insert(columns.at(c).name.toLower(), row.value(c));
    return layout;
}

std::optional<double> TicketLayout::stored(const QString &column) const
{
    const QVariant v = m_row.value(column.toLower());
    bool ok = false;
    const double d = v.toDouble(&ok);
    // A Null value or text that is not a number gives none.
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
