#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The station's short-date format: dates are stored ISO (yyyy-MM-dd) and shown in this format.
// It is the application's own setting; the machine's settings are never changed.
class DateFormat
{
public:
    virtual ~DateFormat() = default;
    virtual bool setShortDate(const QString &pattern) = 0;
    virtual QString shortDate() const = 0;

    static DateFormat &instance();
    static void install(DateFormat *format);   // nullptr restores the station's own
};

class StationDateFormat : public DateFormat
{
public:
    bool setShortDate(const QString &pattern) override;
    QString shortDate() const override { return m_pattern; }

private:
    QString m_pattern = QStringLiteral("dd/MM/yyyy");
};

// The one date and time form of the station.
namespace DateText {
QString stored(const QDate &date);   // yyyy-MM-dd
QDate fromStored(const QString &text);
QString shown(const QDate &date);   // the short-date format
QDate fromShown(const QString &text);
QString storedToShown(const QString &storedDate);   // empty stays empty
QString shownToStored(const QString &shownDate);   // empty if not a date
QString time(const QTime &time);   // HH:mm, 24-hour
QString timeWithSeconds(const QTime &time);   // HH:mm:ss, 24-hour, where a time keeps its seconds
QTime fromTime(const QString &text);
}
