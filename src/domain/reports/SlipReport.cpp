#include "domain/reports/SlipReport.h"

#include <QStringList>

namespace {
const QString byId = QStringLiteral("order by ID");

// The columns every preview design shows, found by name.
const QString previewColumns =
    QStringLiteral("ID, veh_no, cust_name, gwt, twt, nwt, lname, product, charge");

const QList<ReportTotal> chargeAndCount{{QStringLiteral("sum(charge)"), QStringLiteral("charge")},
                                        {QStringLiteral("count(*)"), QStringLiteral("ctnt")}};
}

std::optional<ReportRows> SlipReport::grid(const ReportFilter &filter, QString *error) const
{
    return ReportRows::read(filter.select(gridColumns, byId), filter.values(), error, gridDates);
}

SqlResult SlipReport::readTotals(const ReportFilter &filter) const
{
    QStringList columns;
    for (const ReportTotal &t : totals)
        columns << t.expression + QStringLiteral(" as ") + t.name;
    return Sql::run(filter.select(columns.join(QStringLiteral(", "))), filter.values());
}

std::optional<ReportRows> SlipReport::previewRows(const ReportFilter &filter, QString *error) const
{
    return ReportRows::read(filter.select(previewColumns, byId), filter.values(), error);
}

namespace SlipReports {

const SlipReport &partywise()
{
    static const SlipReport report{
        QStringLiteral("ID as \"Slip\", veh_no, cust_name as \"Party\", gwt as \"Gross\", gwtdate, gwttime, "
                       "twt as \"Tare\", twtdate, twttime, nwt as \"Net\", product, charge"),
        {{QStringLiteral("sum(charge)"), QStringLiteral("charge")},
         {QStringLiteral("sum(gwt)"), QStringLiteral("gwt")},
         {QStringLiteral("sum(twt)"), QStringLiteral("twt")},
         {QStringLiteral("sum(nwt)"), QStringLiteral("nwt")},
         {QStringLiteral("count(*)"), QStringLiteral("ctnt")}},
        previewColumns,
        &ReportDesigns::partywise(),
        ExportMember{QStringLiteral("Partywise"), 29, true, true, false}};
    return report;
}

const SlipReport &datewise()
{
    static const SlipReport report{
        QStringLiteral("ID as \"Slip No\", veh_no as \"Vehicle No\", cust_name as \"Party\", gwt as \"Gross wt\", "
                       "gwtdate, gwttime, twt as \"Tare wt\", twtdate, twttime, nwt as \"Net\", product, charge"),
        chargeAndCount,
        previewColumns,
        &ReportDesigns::datewise(),
        ExportMember{QStringLiteral("Datewise"), 29, true, false, true}};
    return report;
}
}

ReportHeading ReportHeading::read()
{
    ReportHeading heading;
    const SqlResult r = Sql::run(QStringLiteral("select company, addr from other order by ID limit 1"));
    heading.ok = r.ok;
    heading.error = r.error;
    heading.company = Stored::text(r.first(QStringLiteral("company")), QStringLiteral("Weighbridge Demo"));
    heading.address = Stored::text(r.first(QStringLiteral("addr")), QStringLiteral("Address Not Available"));
    return heading;
}
