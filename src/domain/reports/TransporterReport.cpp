#include "domain/reports/ReportDesignParts.h"
#include "domain/reports/SlipReport.h"

namespace ReportDesigns {

const ReportDesign &transporter()
{
    using namespace ReportDesignParts;
    static const ReportDesign design = build(Variant{
        QStringLiteral("DataReport1"),
        QStringLiteral("Transporter Report"),
        10311,
        QStringLiteral("Label12"),
        10296,
        1440,
        QStringLiteral("Label18"),
        QStringLiteral("Label16"),
        795,
        filterAndRange(QStringLiteral("TRANSPORTER NAME:"), 2400, QStringLiteral(" REPORT FROM:")),
        5055,
        {caption("Label22", CaptionSource::From), caption("Label24", CaptionSource::To),
         caption("Label10", CaptionSource::Filter), caption("Label1", CaptionSource::Company),
         caption("Label12", CaptionSource::Address), caption("Label18", CaptionSource::SupplierCaption),
         caption("Label5", CaptionSource::PartyCaption), caption("Label16", CaptionSource::MaterialCaption),
         caption("Label9", CaptionSource::ChargeCaption)}});
    return design;
}
}

namespace SlipReports {

const SlipReport &transporter()
{
    static const SlipReport report{captionedGridColumns(),
                                   weightTotals(),
                                   QStringLiteral("ID, lno, lname, veh_no, cust_name, gwt, twt, nwt, product, charge"),
                                   &ReportDesigns::transporter(),
                                   ExportMember{QStringLiteral("Transporter"), 29, true, false, true},
                                   captionedGridTitles()};
    return report;
}
}
