/*
 * Defines the shift report's slip-report entry and the filter that narrows slips to a range of
 * days and a time-of-day window. shown formats the window's ends with seconds, both for the bound
 * values and for the preview.
 */
#include "domain/reports/ShiftReport.h"

#include "platform/DateFormat.h"

namespace SlipReports {

const SlipReport &shift()
{
    // No grid statement and no totals: the shift report is a preview over the shift design plus a
    // fifteen-column workbook.
    static const SlipReport report{{},
                                   {},
                                   QStringLiteral("ID, veh_no, cust_name, gwt, twt, nwt, lname, product, charge"),
                                   &ReportDesigns::shift(),
                                   ExportMember{QStringLiteral("Shift"), 15, false, false, true}};
    return report;
}
}

namespace ShiftReport {

QString shown(const QTime &time) { return DateText::timeWithSeconds(time); }

ReportFilter filter(const QDate &fromDay, const QDate &toDay, const QTime &fromTime, const QTime &toTime,
                    const QString &weighbridge)
{
    // Slip times are stored HH:mm; time() gives them seconds, so both ends compare as times of a day.
    return ReportFilter()
        .slipDays(fromDay, toDay)
        .condition(QStringLiteral("time(gwttime) between ? and ?"), {shown(fromTime), shown(toTime)})
        .weighbridge(weighbridge);
}
}
