/*
 * Builds the slip-report designs from ReportDesignParts variants. Each function keeps its design
 * in a function-local static, so build runs once, on the first call, and every later call returns
 * a reference to that same design. The Variant fields are filled by position, in the struct's
 * order. No design gives columns, so each keeps the default, the standard nine. Datewise and
 * slipwise share rangeReport, supplier uses filterReport, and partywise and shift spell their
 * title areas out in full.
 */
#include "domain/reports/ReportDesign.h"
#include "domain/reports/ReportDesignParts.h"

namespace {
using namespace ReportDesignParts;

// A title area of one row: the heading in Label19 from left 630, then the range with its values at
// top 1257 and "TO" at 1272. The address goes in Label10. At run time the captions fill the
// company, address, from, to and charge labels. The widths, the title-area rule and the
// page-number position come from the caller.
Variant rangeReport(const QString &name, const QString &title, const QString &heading, double companyWidth,
                    double addressWidth, double titleAreaTop, double pageNumberLeft)
{
    return Variant{name,
                   title,
                   companyWidth,
                   QStringLiteral("Label10"),
                   addressWidth,
                   1530,
                   QStringLiteral("Label13"),
                   QStringLiteral("Label2"),
                   titleAreaTop,
                   QList<ReportControl>{label(QStringLiteral("Label19"), heading, 630, 1257, 2235, 195)}
                       + range(1257, 1272),
                   pageNumberLeft,
                   {caption("Label1", CaptionSource::Company), caption("Label10", CaptionSource::Address),
                    caption("Label22", CaptionSource::From), caption("Label24", CaptionSource::To),
                    caption("Label9", CaptionSource::ChargeCaption)}};
}
}

namespace ReportDesigns {

const ReportDesign &partywise()
{
    // Here the filter value takes Label10, so the address moves to Label12. Label11 holds "FROM"
    // beside the range. At run time Label19 and Label5 also get captions, along with the range,
    // filter, company, address and charge labels.
    static const ReportDesign design = build(Variant{
        QStringLiteral("DataReport4"),
        QStringLiteral("Party Report"),
        10248,
        QStringLiteral("Label12"),
        10233,
        1530,
        QStringLiteral("Label13"),
        QStringLiteral("Label2"),
        960,
        QList<ReportControl>{label(QStringLiteral("Label19"), QStringLiteral("PARTY REPORT:"), 630, 972, 2235, 195),
                             label(QStringLiteral("Label10"), {}, 3024, 987, 4740, 213),
                             label(QStringLiteral("Label11"), QStringLiteral("FROM"), 2355, 1272, 555, 240)}
            + range(1257, 1272),
        5055,
        {caption("Label19", CaptionSource::Title), caption("Label5", CaptionSource::PartyFromTitle),
         caption("Label22", CaptionSource::From), caption("Label24", CaptionSource::To),
         caption("Label10", CaptionSource::Filter), caption("Label1", CaptionSource::Company),
         caption("Label12", CaptionSource::Address), caption("Label9", CaptionSource::ChargeCaption)}});
    return design;
}

const ReportDesign &datewise()
{
    // Narrower than the other designs: company width 9711, address 9696, the title-area rule at
    // 1215 and the page number at 5040.
    static const ReportDesign design = build(
        rangeReport(QStringLiteral("DataReport6"), QStringLiteral("Datewise Report"),
                    QStringLiteral("DATEWISE REPORT FROM:"), 9711, 9696, 1215, 5040));
    return design;
}

const ReportDesign &slipwise()
{
    // A lambda, because one field changes after rangeReport: the supplier head is Label11 instead
    // of Label13.
    static const ReportDesign design = [] {
        Variant v = rangeReport(QStringLiteral("DataReport3"), QStringLiteral("Slipwise Report"),
                                QStringLiteral("SLIPWISE REPORT FROM:"), 10233, 10218, 1230, 5055);
        v.supplierHead = QStringLiteral("Label11");
        return build(v);
    }();
    return design;
}

const ReportDesign &supplier()
{
    // The filter row reads "SUPPLIER NAME:", with its value from left 1350. The second row is
    // "REPORT FROM:" with the range. Here the material head is Label11.
    static const ReportDesign design = build(
        filterReport(QStringLiteral("DataReport7"), QStringLiteral("Supplier Report"), QStringLiteral("Label13"),
                     QStringLiteral("Label11"), QStringLiteral("SUPPLIER NAME:"), 1350, QStringLiteral("REPORT FROM:"),
                     {caption("Label22", CaptionSource::From), caption("Label24", CaptionSource::To),
                      caption("Label10", CaptionSource::Filter), caption("Label1", CaptionSource::Company),
                      caption("Label12", CaptionSource::Address), caption("Label5", CaptionSource::PartyCaption),
                      caption("Label9", CaptionSource::ChargeCaption)}));
    return design;
}
}

namespace ReportDesigns {

// The shift report: the day range and the time window on one line of the title area.
const ReportDesign &shift()
{
    // All eight title-area controls share top 1257. The day range is in Label22 and Label24, and
    // the time window in Label11 and Label14; each pair is split by a "TO" label. Label12 holds
    // "TIME FROM:", so the address is Label10. No charge caption is set.
    static const ReportDesign design = build(
        Variant{QStringLiteral("DataReport9"),
                QStringLiteral("Shift Report"),
                10233,
                QStringLiteral("Label10"),
                10218,
                1530,
                QStringLiteral("Label13"),
                QStringLiteral("Label2"),
                1215,
                QList<ReportControl>{
                    label(QStringLiteral("Label19"), QStringLiteral("SHIFT REPORT FROM:"), 90, 1257, 1950, 240),
                    label(QStringLiteral("Label22"), {}, 2085, 1257, 1440, 240),
                    label(QStringLiteral("Label23"), QStringLiteral("TO"), 3570, 1257, 375, 240),
                    label(QStringLiteral("Label24"), {}, 3990, 1257, 1440, 240),
                    label(QStringLiteral("Label12"), QStringLiteral("TIME FROM:"), 5610, 1257, 1200, 240),
                    label(QStringLiteral("Label11"), {}, 6855, 1257, 1080, 240),
                    label(QStringLiteral("Label15"), QStringLiteral("TO"), 7980, 1257, 375, 240),
                    label(QStringLiteral("Label14"), {}, 8400, 1257, 1080, 240)},
                5055,
                {caption("Label22", CaptionSource::From), caption("Label24", CaptionSource::To),
                 caption("Label11", CaptionSource::FromTime), caption("Label14", CaptionSource::ToTime),
                 caption("Label1", CaptionSource::Company), caption("Label10", CaptionSource::Address)}});
    return design;
}
}
