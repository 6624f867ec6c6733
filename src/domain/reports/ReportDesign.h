#pragma once

#include <QList>
#include <QString>

// A report design as data: sections of labels, fields, sums and rules placed in twips, as the
// banded renderer lays them out. Positions are relative to the section's top-left corner.
struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double size = 8.25;
    bool bold = false;

    bool operator==(const ReportFont &) const = default;
};

enum class ReportAlign { Left, Centre, Right };

struct ReportControl
{
    enum class Kind {
        Label,   // a fixed caption, which a run-time caption may replace (page header only)
        Field,   // one column of the current row, found by name
        Sum,   // the sum of one column over every row of the report
        PageNumber,   // the number of the page
    };
    Kind kind = Kind::Label;
    QString name;
    QString text;   // the caption, or the column of a field or sum
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    ReportFont font;
    ReportAlign align = ReportAlign::Left;
    bool grows = false;   // a field that takes as many lines as its text needs
};

struct ReportRule
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

struct ReportSection
{
    double height = 0;
    QList<ReportControl> controls;
    QList<ReportRule> rules;
};

// Where a run-time caption of the page header comes from.
enum class CaptionSource {
    Title,   // the screen's title label
    PartyFromTitle,   // the title without every occurrence of its last six characters
    From,   // the first day or slip number
    To,
    Filter,   // the party or supplier chosen
    Company,
    Address,
    PartyCaption,   // field caption of the party
    ChargeCaption,   // field caption of the charge
    FromTime,   // the first time of day of a window, as HH:mm:ss
    ToTime,
    SupplierCaption,   // field caption of the supplier
    MaterialCaption,   // field caption of the material
    RoyaltyCaption,   // field caption of the royalty registration number
};

struct ReportCaption
{
    QString label;   // a label of the page header, found without regard to case
    CaptionSource source;
};

struct ReportDesign
{
    QString name;   // "DataReport4"
    QString title;   // the preview window's title
    double width = 10545;
    ReportSection reportHeader;
    ReportSection pageHeader;   // on every page
    ReportSection detail;   // one a row
    ReportSection pageFooter;   // at the foot of every page
    ReportSection reportFooter;   // once, after the last row
    QList<ReportCaption> captions;   // written before every showing, in this order
};

// The designs of the slip reports' previews.
namespace ReportDesigns {
const ReportDesign &partywise();   // DataReport4
const ReportDesign &datewise();   // DataReport6
const ReportDesign &slipwise();   // DataReport3
const ReportDesign &supplier();   // DataReport7
const ReportDesign &shift();   // DataReport9
const ReportDesign &transporter();   // DataReport1
const ReportDesign &royalty();   // DataReport5
const ReportDesign &material();   // DataReport8
}
