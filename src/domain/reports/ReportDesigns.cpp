#include "domain/reports/ReportDesign.h"

// The four slip-report designs share their page header's frame, their detail, their page footer
// and their report footer; they differ in the title area, some widths, some label names and the
// captions written at run time.
namespace {
using Kind = ReportControl::Kind;

constexpr double reportWidth = 10545;
constexpr double rightRule = 10530;

ReportFont font(double size, bool bold = false) { return ReportFont{QStringLiteral("Arial"), size, bold}; }

ReportControl label(const QString &name, const QString &text, double left, double top, double width, double height,
                    ReportFont f = font(8.25), ReportAlign align = ReportAlign::Left)
{
    return ReportControl{Kind::Label, name, text, left, top, width, height, std::move(f), align, false};
}

ReportControl field(const QString &column, double left, double width, double height, bool grows)
{
    return ReportControl{Kind::Field,  QStringLiteral("txt") + column, column, left, 0, width, height, font(8.25),
                         ReportAlign::Centre, grows};
}

struct Variant
{
    QString name;
    QString title;
    double companyWidth;
    QString addressLabel;
    double addressWidth;
    double headTop;          // the column heads' top; the head row's rules lie 15 above and 285 below it
    QString supplierHead;
    QString materialHead;
    double titleAreaTop;     // the rule over the title area
    QList<ReportControl> titleArea;
    double pageNumberLeft;
    QList<ReportCaption> captions;
};

ReportDesign build(const Variant &v)
{
    ReportDesign d;
    d.name = v.name;
    d.title = v.title;
    d.width = reportWidth;

    const double headBottom = v.headTop + 285;
    ReportSection &header = d.pageHeader;
    header.height = headBottom;
    header.controls << label(QStringLiteral("Label1"), QStringLiteral("WEIGHBRIDGE DEMO"), 45, 0, v.companyWidth, 435,
                             font(20.25, true), ReportAlign::Centre)
                    << label(v.addressLabel, QStringLiteral("ADDRESS"), 75, 435, v.addressWidth, 270, font(11.25),
                             ReportAlign::Centre)
                    << v.titleArea;
    const struct
    {
        QString name;
        const char *caption;
        double left;
        double width;
    } heads[] = {
        {QStringLiteral("Label3"), "S No", 15, 525},      {QStringLiteral("Label4"), "Vehicle", 585, 1035},
        {QStringLiteral("Label5"), "Party", 1770, 1860},  {v.supplierHead, "Supplier", 3690, 2025},
        {QStringLiteral("Label7"), "Gross", 5760, 795},   {QStringLiteral("Label6"), "Tare", 6750, 510},
        {QStringLiteral("Label8"), "Net", 7485, 435},     {v.materialHead, "Material", 8100, 1050},
        {QStringLiteral("Label9"), "Amount", 9750, 735},
    };
    for (const auto &h : heads)
        header.controls << label(h.name, QString::fromLatin1(h.caption), h.left, v.headTop, h.width, 240,
                                 font(8.25, true), ReportAlign::Centre);
    header.rules << ReportRule{0, v.titleAreaTop, reportWidth, v.titleAreaTop}
                 << ReportRule{0, v.titleAreaTop, 0, v.headTop - 15}
                 << ReportRule{rightRule, v.titleAreaTop, rightRule, v.headTop - 15}
                 << ReportRule{0, v.headTop - 15, reportWidth, v.headTop - 15}
                 << ReportRule{0, headBottom, reportWidth, headBottom};
    for (double x : {0.0, 555.0, 1695.0, 3645.0, 5730.0, 6615.0, 7395.0, 8040.0, 9720.0, rightRule})
        header.rules << ReportRule{x, v.headTop, x, v.headTop + 285};

    d.detail.height = 480;
    d.detail.controls << field(QStringLiteral("ID"), 0, 540, 240, false)
                      << field(QStringLiteral("veh_no"), 570, 1110, 240, true)
                      << field(QStringLiteral("cust_name"), 1725, 1890, 480, true)
                      << field(QStringLiteral("lname"), 3690, 2025, 435, true)
                      << field(QStringLiteral("gwt"), 5760, 795, 240, false)
                      << field(QStringLiteral("twt"), 6660, 720, 240, false)
                      << field(QStringLiteral("nwt"), 7395, 630, 240, false)
                      << field(QStringLiteral("product"), 8100, 1575, 435, true)
                      << field(QStringLiteral("charge"), 9735, 750, 240, false);

    d.pageFooter.height = 240;
    d.pageFooter.controls << label(QStringLiteral("Label20"), QStringLiteral("Page:"), 4605, 0, 465, 225)
                          << ReportControl{Kind::PageNumber, QStringLiteral("Label21"), QStringLiteral("%p"),
                                           v.pageNumberLeft, 0, 600, 240, font(8.25), ReportAlign::Left, false};

    ReportSection &footer = d.reportFooter;
    footer.height = 1275;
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
    int n = 25;
    for (const auto &t : totals) {
        footer.controls << label(QStringLiteral("Label%1").arg(n++), QString::fromLatin1(t.caption), 15, t.captionTop,
                                 1260, 240, font(8.25, true))
                        << ReportControl{Kind::Sum, QString::fromLatin1(t.sum), QString::fromLatin1(t.column), 1350,
                                         t.top, t.width, 240, font(8.25, true), ReportAlign::Left, false};
    }
    footer.rules << ReportRule{0, 0, reportWidth, 0} << ReportRule{0, 1275, reportWidth, 1275}
                 << ReportRule{0, 0, 0, 1275} << ReportRule{rightRule, 0, rightRule, 1275};

    d.captions = v.captions;
    return d;
}

// The date or slip range of one row: "FROM" value, "TO", value.
QList<ReportControl> range(double valueTop, double toTop)
{
    return {label(QStringLiteral("Label22"), {}, 2970, valueTop, 1440, 240),
            label(QStringLiteral("Label23"), QStringLiteral("TO"), 4485, toTop, 375, 240),
            label(QStringLiteral("Label24"), {}, 5085, toTop, 1440, 240)};
}

ReportCaption caption(const char *label, CaptionSource source) { return {QString::fromLatin1(label), source}; }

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
                   QList<ReportControl>{label(QStringLiteral("Label19"), heading, 630, 1257, 2235, 195)} + range(1257, 1272),
                   pageNumberLeft,
                   {caption("Label1", CaptionSource::Company), caption("Label10", CaptionSource::Address),
                    caption("Label22", CaptionSource::From), caption("Label24", CaptionSource::To),
                    caption("Label9", CaptionSource::ChargeCaption)}};
}
}

namespace ReportDesigns {

const ReportDesign &partywise()
{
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
    static const ReportDesign design = build(rangeReport(QStringLiteral("DataReport6"), QStringLiteral("Datewise Report"),
                                                         QStringLiteral("DATEWISE REPORT FROM:"), 9711, 9696, 1215, 5040));
    return design;
}

const ReportDesign &slipwise()
{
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
    static const ReportDesign design = build(Variant{
        QStringLiteral("DataReport7"),
        QStringLiteral("Supplier Report"),
        10311,
        QStringLiteral("Label12"),
        10296,
        1440,
        QStringLiteral("Label13"),
        QStringLiteral("Label11"),
        795,
        QList<ReportControl>{label(QStringLiteral("Label2"), QStringLiteral("SUPPLIER NAME:"), 90, 870, 2235, 195),
                             label(QStringLiteral("Label10"), {}, 1350, 885, 5145, 180),
                             label(QStringLiteral("Label19"), QStringLiteral("REPORT FROM:"), 90, 1155, 2775, 195),
                             label(QStringLiteral("Label22"), {}, 2970, 1155, 1440, 240),
                             label(QStringLiteral("Label23"), QStringLiteral("TO"), 4485, 1170, 375, 240),
                             label(QStringLiteral("Label24"), {}, 5085, 1170, 1440, 240)},
        5055,
        {caption("Label22", CaptionSource::From), caption("Label24", CaptionSource::To),
         caption("Label10", CaptionSource::Filter), caption("Label1", CaptionSource::Company),
         caption("Label12", CaptionSource::Address), caption("Label5", CaptionSource::PartyCaption),
         caption("Label9", CaptionSource::ChargeCaption)}});
    return design;
}
}

namespace ReportDesigns {

// The shift report: the day range and the time window on one line of the title area.
const ReportDesign &shift()
{
    static const ReportDesign design = build(Variant{
        QStringLiteral("DataReport9"),
        QStringLiteral("Shift Report"),
        10233,
        QStringLiteral("Label10"),
        10218,
        1530,
        QStringLiteral("Label13"),
        QStringLiteral("Label2"),
        1215,
        QList<ReportControl>{label(QStringLiteral("Label19"), QStringLiteral("SHIFT REPORT FROM:"), 90, 1257, 1950, 240),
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
