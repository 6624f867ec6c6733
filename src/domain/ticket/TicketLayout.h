#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class PrintJob;
namespace Settings {
class Values;
}

// One stored ticket layout row, held by the ticket from the moment it is read to its last copy.
// Positions are twips from the top-left corner of the printable area, used as stored.
class TicketLayout
{
public:
    static TicketLayout plainPaper();   // the `ticket` row whose ID is 1
    static TicketLayout preprinted();   // the `preticket` row whose ID is 1
    static TicketLayout firstPreprinted();   // the first `preticket` row, whatever its ID

    // None when the column is Null or missing, or there is no row.
    std::optional<double> at(const QString &column) const;
    // The same, as stored (the designers keep it so); at() is single precision, as printed.
    std::optional<double> stored(const QString &column) const;
    bool exists() const { return !m_row.isEmpty(); }
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // Left, then top (plus the offset); a Null column leaves that coordinate where it is.
    void moveTo(PrintJob &job, const QString &leftColumn, const QString &topColumn, double topOffset = 0) const;
    void printAt(PrintJob &job, const QString &leftColumn, const QString &topColumn, const QString &text,
                 double topOffset = 0) const;

private:
    static TicketLayout read(const Settings::Values &row);
    QHash<QString, QVariant> m_row;   // by lower-case column name
    QString m_error;   // the statement failed
};
