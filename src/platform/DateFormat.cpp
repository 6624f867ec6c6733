/*
 * Keeps the station's short-date pattern and converts between QDate or QTime and text. Dates are
 * stored as yyyy-MM-dd and shown in the pattern of DateFormat::instance(), which is a test's
 * installed format when one is set. Invalid dates and times give empty text, and unparseable text
 * gives an invalid date or time.
 */
#include "platform/DateFormat.h"

namespace {
DateFormat *installed = nullptr;
const QString isoPattern = QStringLiteral("yyyy-MM-dd");
const QString timePattern = QStringLiteral("HH:mm");
}

bool StationDateFormat::setShortDate(const QString &pattern)
{
    // A pattern that cannot carry day, month and year would lose dates.
    if (!pattern.contains(QLatin1Char('d')) || !pattern.contains(QLatin1Char('M'))
        || !pattern.contains(QLatin1Char('y')))
        return false;
    // A rejected pattern, such as "MM/yyyy", returns false and leaves the previous pattern in
    // place.
    m_pattern = pattern;
    return true;
}

DateFormat &DateFormat::instance()
{
    static StationDateFormat station;
    return installed ? *installed : static_cast<DateFormat &>(station);
}

void DateFormat::install(DateFormat *format) { installed = format; }

namespace DateText {
QString stored(const QDate &date) { return date.isValid() ? date.toString(isoPattern) : QString(); }

QDate fromStored(const QString &text) { return QDate::fromString(text.trimmed(), isoPattern); }

QString shown(const QDate &date)
{
    return date.isValid() ? date.toString(DateFormat::instance().shortDate()) : QString();
}

// The text must match the current short-date pattern exactly, so changing the pattern changes what
// this accepts.
QDate fromShown(const QString &text) { return QDate::fromString(text.trimmed(), DateFormat::instance().shortDate()); }

// An empty or malformed stored text yields an invalid date, which shown turns into an empty
// string.
QString storedToShown(const QString &storedDate) { return shown(fromStored(storedDate)); }

QString shownToStored(const QString &shownDate) { return stored(fromShown(shownDate)); }

QString time(const QTime &t) { return t.isValid() ? t.toString(timePattern) : QString(); }

QString timeWithSeconds(const QTime &t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }

// Only HH:mm parses, so a time written with seconds by timeWithSeconds comes back invalid here.
QTime fromTime(const QString &text) { return QTime::fromString(text.trimmed(), timePattern); }
}
