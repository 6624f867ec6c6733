/*
 * Builds the item tables of the two ticket layout designers from plainRows. The plain-paper table
 * takes all 70 rows, fixes a few sizes and marks the user-field data boxes. The preprinted table
 * keeps the value boxes, those at odd indices up to 61, moves the date, time and operator column,
 * and appends four closing rows, giving 35 boxes. Both then pair each box, in order, with the next
 * two names of their layout's column list. Both also set where DesignerLayout::store splits its
 * two updates.
 */
#include "domain/ticket/DesignerItems.h"

#include "db/LayoutColumns.h"
#include "db/Settings.h"

namespace {
using Settings::MultiWeigh;
using Settings::Other;

// One designer box: its Picture1 index, its label number, its design caption, the switch it
// depends on, and its design place.
struct Row
{
    int index;
    int label;
    const char *caption;
    Settings::ColumnRef shownWhen;   // none: always
    double left, top;
};

// The plain-paper designer: caption box before data box for each item, then the single boxes.
const Row plainRows[] = {
    {0, 0, "Ticket/Slip No.", {}, 1920, 1800},
    {1, 32, "slip data12345", {}, 3720, 1800},
    {2, 1, "Vehicle/Truck No.", {}, 1920, 2520},
    {3, 33, "Veh no. Data", {}, 3720, 2520},
    {4, 2, "Customer", {}, 1920, 3120},
    {5, 34, "Customer Data", {}, 3720, 3120},
    {6, 3, "Supplier", {}, 1920, 3720},
    {7, 35, "Supplier Data", {}, 3720, 3720},
    {8, 4, "Vehicle Type", Other::vehtyp, 1920, 4320},
    {9, 36, "Veh Type Data", Other::vehtyp, 3720, 4320},
    {10, 5, "Material/Product", {}, 1920, 5040},
    {11, 37, "Product Data", {}, 3720, 5040},
    {12, 6, "Bags", Other::bags, 1920, 5640},
    {13, 38, "Bags Data", Other::bags, 3720, 5640},
    {14, 7, "Gross Weight", {}, 1920, 6240},
    {15, 39, "Gross wt Data", {}, 3720, 6240},
    {16, 8, "Tare Weight", {}, 1920, 6840},
    {17, 40, "Tare wt Data", {}, 3720, 6840},
    {18, 9, "Net Weight", {}, 1920, 7440},
    {19, 41, "Net wt Data", {}, 3720, 7440},
    {20, 10, "Charges", Other::usecharge, 1920, 8040},
    {21, 42, "Charge Data", Other::usecharge, 3720, 8040},
    {22, 11, "Price/ton", Other::usetot, 1920, 8640},
    {23, 43, "Price/ton Data", Other::usetot, 3720, 8640},
    {24, 12, "Amount", Other::usetot, 1920, 9240},
    {25, 44, "Amount Data", Other::usetot, 3720, 9240},
    {26, 13, "City", Other::royalty, 5640, 1800},
    {27, 45, "City Data", Other::royalty, 7560, 1800},
    {28, 14, "Royalty No", Other::royalty, 5640, 2520},
    {29, 46, "Royalty Data", Other::royalty, 7560, 2520},
    {30, 15, "IN/OUT", Other::inout, 5640, 3120},
    {31, 47, "IN OUT Data", Other::inout, 7560, 3120},
    {32, 16, "Challan No", Other::challan, 5640, 3720},
    {33, 48, "Challan Data", Other::challan, 7560, 3720},
    {34, 17, "Transporter", Other::transport, 5640, 4320},
    {35, 49, "Transporter Data", Other::transport, 7560, 4320},
    {36, 18, "Source", Other::source, 5640, 5040},
    {37, 50, "Source Data", Other::source, 7560, 5040},
    {38, 19, "Destination", Other::destination, 5640, 5640},
    {39, 51, "Destination Data", Other::destination, 7560, 5640},
    {40, 20, "Field 1", Other::adfield1, 5640, 6240},
    {41, 52, "Additional Field 1 Data", Other::adfield1, 7560, 6240},
    {42, 21, "Field2", Other::adfield2, 5640, 6840},
    {43, 53, "Additional Field 2 Data", Other::adfield2, 7560, 6840},
    {44, 22, "Field3", Other::adfield3, 5640, 7440},
    {45, 54, "Additional Field 3 Data", Other::adfield3, 7560, 7440},
    {46, 23, "Field4", Other::adfield4, 5640, 8040},
    {47, 55, "Additional Field 4 Data", Other::adfield4, 7560, 8040},
    {48, 24, "Field5", Other::adfield5, 5640, 8640},
    {49, 56, "Additional Field 5 Data", Other::adfield5, 7560, 8640},
    {50, 25, "Field 6", Other::adfield6, 5640, 9240},
    {51, 57, "Additional Field 6 Data", Other::adfield6, 7560, 9240},
    {52, 26, "Gross Date", {}, 9360, 1800},
    {53, 58, "Gross Dt 11/11/2017", {}, 9360, 2040},
    {54, 27, "Gross Time", {}, 9360, 2520},
    {55, 59, "Gross Time 11:49", {}, 9360, 2760},
    {56, 28, "Tare Date", {}, 9360, 3120},
    {57, 60, "Tare Dt 11/11/2017", {}, 9360, 3360},
    {58, 29, "Tare Time", {}, 9360, 3720},
    {59, 61, "Tare Time 11:49", {}, 9360, 3960},
    {60, 30, "Operator", {}, 9360, 4320},
    {61, 62, "Operator Data", {}, 9360, 4560},
    {62, 31, "Signature", {}, 9360, 5040},
    {63, 63, "Barcode", Other::barcode, 9360, 5640},
    {64, 65, "Webcam image", Other::camimg, 9360, 6240},
    {65, 66, "Weighbridge Name", {}, 4560, 0},
    {66, 67, "Weighbridge Address", {}, 4560, 480},
    {67, 69, "WB(Weighbridge No.)", MultiWeigh::multiweigh, 9360, 6840},
    {68, 68, "WB Data", MultiWeigh::multiweigh, 9360, 7200},
    {69, 70, "Axle Data", Other::axle, 9360, 7800},
};

// boxOf numbers the user fields from the index. For example, 41 gives (41-40)/2+1 = 1, 44 gives 3,
// and 51 gives 6.
constexpr int firstUserFieldBox = 40;   // boxes 40 to 51: caption and data box of user fields 1 to 6
constexpr int lastUserFieldBox = 51;
// Index 61 is the operator's value box. The preprinted designer drops the rows past it and uses
// its own closing rows.
constexpr int lastItemBox = 61;   // the caption-and-value items end with the operator

// Copies a row into a DesignerBox with the default sizes. Only boxes 40 to 51 get a user field.
DesignerBox boxOf(const Row &row)
{
    DesignerBox box;
    box.index = row.index;
    box.label = row.label;
    box.caption = QString::fromLatin1(row.caption);
    box.shownWhen = row.shownWhen;
    box.designLeft = row.left;
    box.designTop = row.top;
    if (row.index >= firstUserFieldBox && row.index <= lastUserFieldBox)
        box.userField = (row.index - firstUserFieldBox) / 2 + 1;
    return box;
}

// Top and left of the n-th box come from the n-th pair of the layout's column list.
void takeColumns(QList<DesignerBox> &boxes, const QStringList &columns)
{
    // The column list must hold a top and a left for every box: 140 names for the plain-paper
    // table and 70 for the preprinted one.
    Q_ASSERT(columns.size() == 2 * boxes.size());
    for (qsizetype n = 0; n < boxes.size(); ++n) {
        boxes[n].topColumn = columns.at(2 * n);
        boxes[n].leftColumn = columns.at(2 * n + 1);
    }
}
}

DesignerItems DesignerItems::plainPaper()
{
    DesignerItems items;
    items.table = &Settings::plainTicket();
    items.readLayout = &TicketLayout::plainPaper;
    for (const Row &row : plainRows) {
        // Box 0 is wider, and boxes 1 and 3 are narrower, than the 1695 default; each box's label
        // takes the same width.
        DesignerBox box = boxOf(row);
        if (box.index == 0)
            box.width = box.labelWidth = 1215;
        else if (box.index == 1 || box.index == 3)
            box.width = box.labelWidth = 1095;
        // Label 38 is the Bags value, at index 13. It gets a taller label.
        if (box.label == 38)
            box.labelHeight = 375;
        // Odd indices 41 to 51 are the data boxes of user fields 1 to 6. Their caption becomes the
        // field's name with "Data" appended directly.
        if (box.userField && box.index % 2 == 1)
            box.nameSuffix = QStringLiteral("Data");
        items.boxes << box;
    }
    takeColumns(items.boxes, LayoutColumns::plainTicket());
    // The first update writes slots 0 to 39 and the second slots 40 to 69.
    items.firstStatementBoxes = 40;   // boxes 0 to 39
    return items;
}

DesignerItems DesignerItems::preprinted()
{
    // The value boxes of the plain-paper designer, but for the column of dates, times and operator,
    // which stands further right; then the barcode, camera, weighbridge and axle boxes.
    const QHash<int, QPair<double, double>> movedPlaces{
        {53, {9480, 1800}}, {55, {9480, 2520}}, {57, {9480, 3120}}, {59, {9480, 3840}}, {61, {9480, 4440}}};
    // These replace plain-paper rows 63 to 69, which the loop below skips, and carry their own
    // label numbers and places.
    const Row closingRows[] = {
        {63, 63, "Barcode", Other::barcode, 9480, 5160},
        {65, 0, "Webcam image", Other::camimg, 9480, 5880},
        {67, 1, "WB(Weighbridge No.)", MultiWeigh::multiweigh, 9480, 6600},
        {69, 2, "Axle Data", Other::axle, 9480, 7200},
    };

    DesignerItems items;
    items.table = &Settings::preprintedTicket();
    items.readLayout = &TicketLayout::preprinted;
    for (const Row &row : plainRows) {
        // Even indices are caption boxes, so only value boxes up to the operator are kept.
        if (row.index % 2 == 0 || row.index > lastItemBox)
            continue;
        DesignerBox box = boxOf(row);
        if (const auto moved = movedPlaces.constFind(row.index); moved != movedPlaces.constEnd()) {
            box.designLeft = moved->first;
            box.designTop = moved->second;
        }
        items.boxes << box;
    }
    for (const Row &row : closingRows)
        items.boxes << boxOf(row);
    for (DesignerBox &box : items.boxes) {
        // The weighbridge-number caption is wider in the stand-in font than in the design's.
        box.labelWidth = box.label == 33 ? 1335 : box.userField || box.index == 67 ? 1695 : 1575;
        // Boxes 1 and 3 are narrowed as in the plain-paper designer. Their labels keep the widths
        // set above.
        if (box.index == 1 || box.index == 3)
            box.width = 1095;
        if (box.label == 38)
            box.labelHeight = 375;
    }
    takeColumns(items.boxes, LayoutColumns::preprintedTicket());
    // Slots 0 to 19 hold indices 1, 3, …, 39, so those boxes are written first and the remaining
    // 15 second.
    items.firstStatementBoxes = 20;   // boxes 1 to 39
    return items;
}
