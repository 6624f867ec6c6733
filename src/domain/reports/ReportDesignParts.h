#pragma once

#include "domain/reports/ReportDesign.h"

// The parts from which the slip-report designs are built. They share their page header's frame,
// their page footer and their report footer; they differ in the title area, some widths, the
// label names, their columns and the captions written at run time.
namespace ReportDesignParts {

constexpr double reportWidth = 10545;
constexpr double rightRule = 10530;

ReportFont font(double size, bool bold = false);
ReportControl label(const QString &name, const QString &text, double left, double top, double width, double height,
                    ReportFont f = font(8.25), ReportAlign align = ReportAlign::Left);
ReportCaption caption(const char *label, CaptionSource source);

// One column: its head in the page header, its field in the detail and the rule at its left.
struct Column
{
    QString head;
    QString headCaption;
    double headLeft;
    double headWidth;
    QString field;
    double left;
    double width;
    double height;
    bool grows;
    double rule;
};

// The nine columns of the slip reports, with the names of the supplier and material heads.
QList<Column> standardColumns(const QString &supplierHead, const QString &materialHead);

struct Variant
{
    QString name;
    QString title;
    double companyWidth;
    QString addressLabel;
    double addressWidth;
    double headTop;   // the column heads' top; the head row's rules lie 15 above and 285 below it
    QString supplierHead;
    QString materialHead;
    double titleAreaTop;   // the rule over the title area
    QList<ReportControl> titleArea;
    double pageNumberLeft;
    QList<ReportCaption> captions;
    QList<Column> columns = {};   // none: the standard nine
};

ReportDesign build(const Variant &v);

// The date or slip range of one row: value, "TO", value.
QList<ReportControl> range(double valueTop, double toTop);

// A design whose title area has two rows: a caption (Label2) with the filter value (Label10)
// beside it from valueLeft, then a caption (Label19) with the range. The address is Label12.
Variant filterReport(const QString &name, const QString &title, const QString &supplierHead,
                     const QString &materialHead, const QString &filterCaption, double valueLeft,
                     const QString &rangeCaption, const QList<ReportCaption> &captions);
}
