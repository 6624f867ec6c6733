#pragma once

#include "domain/reports/ReportFilter.h"
#include "domain/reports/SlipReport.h"

#include <QDate>
#include <QTime>

namespace SlipReports {
// The slips of a shift: no grid, a preview only when some slip matches, and the workbook's first
// fifteen columns without the field captions.
const SlipReport &shift();
}

namespace ShiftReport {
// The slips of one weighbridge first weighed in a range of days whose gross weighing lies in a
// window of the time of day, both ends of each included. The window is one range within a day.
ReportFilter filter(const QDate &fromDay, const QDate &toDay, const QTime &fromTime, const QTime &toTime,
                    const QString &weighbridge);
// A time of the window as the preview shows it.
QString shown(const QTime &time);
}
