#pragma once

#include "db/Settings.h"
#include "domain/ticket/TicketLayout.h"

#include <QList>
#include <QString>

// One movable box of a ticket layout designer: the caption or the value of a ticket item.
// Places and sizes are twips from the top-left corner of the designer.
struct DesignerBox
{
    int index = 0;   // Picture1(index)
    int label = 0;   // Label1(label) inside it
    QString caption;   // the design caption
    // The Yes/No setting that must be true for the box to show (of the first `other` or `multiwe`
    // row); none: always shown.
    Settings::ColumnRef shownWhen;
    double designLeft = 0;
    double designTop = 0;
    double width = 1695;
    double height = 495;
    double labelWidth = 1695;
    double labelHeight = 255;
    QString topColumn;   // of the layout row
    QString leftColumn;
    int userField = 0;   // 1 to 6: captioned by that user field's name in `fld`
    QString nameSuffix;   // put after that name
};

// The item table of one designer: its boxes in index order and the layout row they are stored in.
struct DesignerItems
{
    const Settings::Table *table = nullptr;   // `ticket` or `preticket`, row ID 1
    TicketLayout (*readLayout)() = nullptr;
    QList<DesignerBox> boxes;
    int firstStatementBoxes = 0;   // the first of the two updates writes these boxes, the second the rest

    static DesignerItems plainPaper();   // Form6: 70 boxes, caption and value of each item
    static DesignerItems preprinted();   // Form13: 35 value boxes at the odd indices
};
