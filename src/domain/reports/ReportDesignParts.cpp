/*
 * Builds the slip reports' designs from a Variant, with every position in twips. build lays out a
 * page header with company, address, the variant's title area and a row of column heads with rules
 * between them. It adds a detail row with one field per column, a page footer with the page
 * number, and a boxed report footer of four totals. standardColumns gives the nine columns used
 * when a variant has none of its own. filterReport fills a Variant for the reports that show a
 * filter value and a range.
 */
#include "domain/reports/ReportDesignParts.h"

namespace ReportDesignParts {
namespace {
using Kind = ReportControl::Kind;

// Each field is named "txt" plus its column, sits at top 0, and is centred in 8.25-point Arial.
ReportControl field(const QString &column, double left, double width, double height, bool grows)
{
    return ReportControl{
        Kind::Field, QStringLiteral("txt") + column, column, left, 0, width, height, font(8.25), ReportAlign::Centre,
        grows};
}
}

ReportFont font(double size, bool bold) { return ReportFont{QStringLiteral("Arial"), size, bold}; }

ReportControl label(const QString &name, const QString &text, double left, double top, double width, double height,
                    ReportFont f, ReportAlign align)
{
    return ReportControl{Kind::Label, name, text, left, top, width, height, std::move(f), align, false};
}

ReportCaption caption(const char *label, CaptionSource source) { return {QString::fromLatin1(label), source}; }

// Vehicle, party, supplier and material wrap and grow. The number columns keep one line. The
// supplier and material heads take their label names from the caller.
QList<Column> standardColumns(const QString &supplierHead, const QString &materialHead)
{
    return {
        {QStringLiteral("Label3"), QStringLiteral("S No"), 15, 525, QStringLiteral("ID"), 0, 540, 240, false, 0},
        {QStringLiteral("Label4"), QStringLiteral("Vehicle"), 585, 1035, QStringLiteral("veh_no"), 570, 1110, 240, true,
         555},
        {QStringLiteral("Label5"), QStringLiteral("Party"), 1770, 1860, QStringLiteral("cust_name"), 1725, 1890, 480,
         true, 1695},
        {supplierHead, QStringLiteral("Supplier"), 3690, 2025, QStringLiteral("lname"), 3690, 2025, 435, true, 3645},
        {QStringLiteral("Label7"), QStringLiteral("Gross"), 5760, 795, QStringLiteral("gwt"), 5760, 795, 240, false,
         5730},
        {QStringLiteral("Label6"), QStringLiteral("Tare"), 6750, 510, QStringLiteral("twt"), 6660, 720, 240, false,
         6615},
        {QStringLiteral("Label8"), QStringLiteral("Net"), 7485, 435, QStringLiteral("nwt"), 7395, 630, 240, false,
         7395},
        {materialHead, QStringLiteral("Material"), 8100, 1050, QStringLiteral("product"), 8100, 1575, 435, true, 8040},
        {QStringLiteral("Label9"), QStringLiteral("Amount"), 9750, 735, QStringLiteral("charge"), 9735, 750, 240, false,
         9720},
    };
}

ReportDesign build(const Variant &v)
{
    ReportDesign d;
    d.name = v.name;
    d.title = v.title;
    d.width = reportWidth;

    // The column heads are 285 twips tall under headTop, and the page header ends beneath them.
    const double headBottom = v.headTop + 285;
    ReportSection &header = d.pageHeader;
    header.height = headBottom;
    header.controls << label(QStringLiteral("Label1"), QStringLiteral("WEIGHBRIDGE DEMO"), 45, 0, v.companyWidth, 435,
                             font(20.25, true), ReportAlign::Centre)
                    << label(v.addressLabel, QStringLiteral("ADDRESS"), 75, 435, v.addressWidth, 270, font(11.25),
                             ReportAlign::Centre)
                    << v.titleArea;
    const QList<Column> columns = v.columns.isEmpty() ? standardColumns(v.supplierHead, v.materialHead) : v.columns;
    for (const Column &c : columns)
        header.controls << label(c.head, c.headCaption, c.headLeft, v.headTop, c.headWidth, 240, font(8.25, true),
                                 ReportAlign::Centre);
    // These rules are a line across at the title area's top, two sides down to 15 twips above the
    // heads, a line across there, and a line under the heads.
    header.rules << ReportRule{0, v.titleAreaTop, reportWidth, v.titleAreaTop}
                 << ReportRule{0, v.titleAreaTop, 0, v.headTop - 15}
                 << ReportRule{rightRule, v.titleAreaTop, rightRule, v.headTop - 15}
                 << ReportRule{0, v.headTop - 15, reportWidth, v.headTop - 15}
                 << ReportRule{0, headBottom, reportWidth, headBottom};
    // A vertical rule stands at each column's rule position, plus one at rightRule, across the
    // head row only.
    for (const Column &c : columns)
        header.rules << ReportRule{c.rule, v.headTop, c.rule, v.headTop + 285};
    header.rules << ReportRule{rightRule, v.headTop, rightRule, v.headTop + 285};

    // BandedReport::rowHeight makes a row taller than 480 when a growing field wraps.
    d.detail.height = 480;
    for (const Column &c : columns)
        d.detail.controls << field(c.field, c.left, c.width, c.height, c.grows);

    d.pageFooter.height = 240;
    d.pageFooter.controls << label(QStringLiteral("Label20"), QStringLiteral("Page:"), 4605, 0, 465, 225)
                          << ReportControl{Kind::PageNumber,
                                           QStringLiteral("Label21"),
                                           QStringLiteral("%p"),
                                           v.pageNumberLeft,
                                           0,
                                           600,
                                           240,
                                           font(8.25),
                                           ReportAlign::Left,
                                           false};

    ReportSection &footer = d.reportFooter;
    footer.height = 1275;
    // Each total has a caption label at left and a Sum of its column at 1350 twips, one beneath
    // another.
    const struct
    {
        const char *caption;
        double captionTop;
        const char *sum;
        const char *column;
        double top;
        double width;
    } totals[] = {
        {"GROSS TOTAL:", 45, "Function4", "gwt", 45, 1620},
        {"TARE TOTAL:", 375, "Function5", "twt", 375, 1590},
        {"NET TOTAL:", 690, "Function6", "nwt", 690, 1605},
        {"AMT TOTAL:", 990, "Function7", "charge", 1005, 1605},
    };
    // The caption labels are named Label25 to Label28, in table order.
    int n = 25;
    for (const auto &t : totals) {
        footer.controls << label(QStringLiteral("Label%1").arg(n++), QString::fromLatin1(t.caption), 15, t.captionTop,
                                 1260, 240, font(8.25, true))
                        << ReportControl{Kind::Sum,
                                         QString::fromLatin1(t.sum),
                                         QString::fromLatin1(t.column),
                                         1350,
                                         t.top,
                                         t.width,
                                         240,
                                         font(8.25, true),
                                         ReportAlign::Left,
                                         false};
    }
    // A box around the whole footer, with its right side at rightRule.
    footer.rules << ReportRule{0, 0, reportWidth, 0} << ReportRule{0, 1275, reportWidth, 1275}
                 << ReportRule{0, 0, 0, 1275} << ReportRule{rightRule, 0, rightRule, 1275};

    d.captions = v.captions;
    return d;
}

// Label22 and Label24 are empty in the design and show run-time captions; the material report maps
// them to From and To.
QList<ReportControl> range(double valueTop, double toTop)
{
    return {label(QStringLiteral("Label22"), {}, 2970, valueTop, 1440, 240),
            label(QStringLiteral("Label23"), QStringLiteral("TO"), 4485, toTop, 375, 240),
            label(QStringLiteral("Label24"), {}, 5085, toTop, 1440, 240)};
}

// The filter value label runs from valueLeft to 6495. For example, a valueLeft of 2400 gives a
// label width of 4095. The range caption and range sit below it, at 1155 and 1170.
Variant filterReport(const QString &name, const QString &title, const QString &supplierHead,
                     const QString &materialHead, const QString &filterCaption, double valueLeft,
                     const QString &rangeCaption, const QList<ReportCaption> &captions)
{
    return Variant{name,
                   title,
                   10311,
                   QStringLiteral("Label12"),
                   10296,
                   1440,
                   supplierHead,
                   materialHead,
                   795,
                   QList<ReportControl>{label(QStringLiteral("Label2"), filterCaption, 90, 870, 2235, 195),
                                        label(QStringLiteral("Label10"), {}, valueLeft, 885, 6495 - valueLeft, 180),
                                        label(QStringLiteral("Label19"), rangeCaption, 90, 1155, 2775, 195)}
                       + range(1155, 1170),
                   5055,
                   captions};
}
}
