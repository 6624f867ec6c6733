/*
 * Builds the royalty report: a ten-column banded preview design and two slip-report definitions
 * that use it. royaltyColumns turns a table of heads, captions, fields and positions into Column
 * values. ReportDesigns::royalty builds the design on its first call and keeps it in a
 * function-local static. SlipReports::royalty points at that design. royaltyPrinted copies
 * royalty, then swaps in the Print button's grid statement and drops the captioned titles. The
 * copy in royaltyPrinted means royalty's statics are set up before the printed variant exists.
 */
#include "domain/reports/ReportDesignParts.h"
#include "domain/reports/SlipReport.h"

namespace {
using namespace ReportDesignParts;

// Ten columns over the report's width: the royalty number stands between supplier and gross.
QList<Column> royaltyColumns()
{
    // One row per column: head label, caption, field, the rule's position, width, field height,
    // and whether the field grows with its text.
    const struct
    {
        const char *head;
        const char *caption;
        const char *field;
        double rule;
        double width;
        double height;
        bool grows;
    } columns[] = {
        {"Label2", "SLIP", "ID", 0, 540, 240, false},
        {"Label3", "VEHICLE", "veh_no", 540, 1080, 240, true},
        {"Label4", "PARTY", "cust_name", 1620, 1560, 480, true},
        {"Label11", "SUPPLIER", "lname", 3180, 1440, 435, true},
        {"Label10", "ROYALTY NO.", "lno", 4620, 1260, 240, true},
        {"Label7", "GROSS", "gwt", 5880, 780, 240, false},
        {"Label6", "TARE", "twt", 6660, 720, 240, false},
        {"Label8", "NET", "nwt", 7380, 720, 240, false},
        {"Label16", "MATERIAL", "product", 8100, 1440, 435, true},
        {"Label9", "Amount", "charge", 9540, 990, 240, false},
    };
    // Each caption box and field box starts 15 past its rule and is 30 narrower than the column,
    // with the rule itself passed last. For example, SLIP (rule 0, width 540) gives left 15 and
    // width 510, and PARTY (rule 1620, width 1560) gives left 1635 and width 1530.
    QList<Column> list;
    for (const auto &c : columns)
        list << Column{QString::fromLatin1(c.head),
                       QString::fromLatin1(c.caption),
                       c.rule + 15,
                       c.width - 30,
                       QString::fromLatin1(c.field),
                       c.rule + 15,
                       c.width - 30,
                       c.height,
                       c.grows,
                       c.rule};
    return list;
}

// The royalty preview also reads the weighing dates and times, which the file-level preview list
// of the other slip reports leaves out.
const QString royaltyPreviewColumns = QStringLiteral(
    "ID, lno, lname, veh_no, cust_name, gwt, gwtdate, gwttime, twt, twtdate, twttime, nwt, product, charge");
}

namespace ReportDesigns {

const ReportDesign &royalty()
{
    // Built once on the first call; later calls return the same design, so SlipReport can hold a
    // pointer to it. The caption list ties each named label to the value it is filled with at
    // preview time.
    static const ReportDesign design = build(Variant{
        QStringLiteral("DataReport5"),
        QStringLiteral("Royalty Datewise Report"),
        10233,
        QStringLiteral("Label12"),
        10218,
        1530,
        {},
        {},
        1215,
        QList<ReportControl>{label(QStringLiteral("Label19"), QStringLiteral("REPORT FROM:"), 90, 1257, 2775, 195)}
            + range(1257, 1272),
        5055,
        {caption("Label19", CaptionSource::Title), caption("Label22", CaptionSource::From),
         caption("Label24", CaptionSource::To), caption("Label1", CaptionSource::Company),
         caption("Label12", CaptionSource::Address), caption("Label11", CaptionSource::SupplierCaption),
         caption("Label10", CaptionSource::RoyaltyCaption), caption("Label4", CaptionSource::PartyCaption),
         caption("Label16", CaptionSource::MaterialCaption), caption("Label9", CaptionSource::ChargeCaption)},
        royaltyColumns()});
    return design;
}
}

namespace SlipReports {

// SQLite's trim removes spaces. A Null lno makes the comparison Null, so that row drops out. A
// value of spaces alone trims to '' and drops out too.
QString carriesRoyaltyNumber() { return QStringLiteral("trim(lno) <> ''"); }

const SlipReport &royalty()
{
    // The captioned grid with one total, the charge sum read under the name ctnt, and the design
    // returned by ReportDesigns::royalty.
    static const SlipReport report{captionedGridColumns(),
                                   {{QStringLiteral("sum(charge)"), QStringLiteral("ctnt")}},
                                   royaltyPreviewColumns,
                                   &ReportDesigns::royalty(),
                                   ExportMember{QStringLiteral("Royalty"), 29, true, true, false},
                                   ReportRows::standardDateColumns(),
                                   captionedGridTitles()};
    return report;
}

const SlipReport &royaltyPrinted()
{
    // Copies the royalty report so it keeps the same totals, preview, design and workbook; only
    // the grid changes.
    static const SlipReport report = [] {
        SlipReport printed = royalty();
        printed.gridColumns = QStringLiteral(
            "ID as \"SNo\", lno as \"RNo\", lname as \"RName\", lcity as \"village\", veh_no as \"Vehicle No\", "
            "gwt as \"Gross\", gwtdate, gwttime, twt as \"Tare\", twtdate, twttime, nwt as \"Net\", product, "
            "charge as \"Chrg\"");
        // With no captioned titles, the grid takes its titles from the aliases of the statement
        // above.
        printed.captionedTitles.clear();
        return printed;
    }();
    return report;
}
}
