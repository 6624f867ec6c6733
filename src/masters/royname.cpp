/*
 * Builds the supplier master screen from NameAddressMaster, configured by a Kind for the rname
 * table whose names appear in the lname slip column. As on the customer screen, the constructor
 * places controls at fixed coordinates and sets the tab order before finishDesign. This screen has
 * no transaction-type combo, so the buttons sit one row higher.
 */
#include "masters/royname.h"

#include "masters/MasterGrid.h"
#include "masters/MasterLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// No window caption and no hasTransaction are set here, so both keep the defaults of Kind.
NameAddressMaster::Kind supplier()
{
    NameAddressMaster::Kind k;
    k.screen = QStringLiteral("royname");
    k.title = QStringLiteral("Details of Supplier");
    k.menuItem = QStringLiteral("rname");
    k.table = QStringLiteral("rname");
    k.slipColumn = QStringLiteral("lname");
    k.emptyValueMessage = QStringLiteral("Please select Supplier from the list");
    k.inUseMessage = QStringLiteral("Caonnot Delete rname Name Transactions already done for the Supplier");
    return k;
}
}

royname::royname(QWidget *parent) : NameAddressMaster(supplier(), parent)
{
    using MasterLayout::place;
    place(Label1, 1950, 0, 4095, 375);
    const QList<QLineEdit *> fields = boxes();
    // The rows start at 600, 480 apart and further right than on the customer screen; for example,
    // i = 1 gives top 1080.
    for (int i = 0; i < fields.size(); ++i) {
        const int top = 600 + 480 * i;
        place(Label2[i], 480, top, 1260, 255);
        place(fields.at(i), 1800, top, 4740, 405);
    }
    // The buttons sit in one row at 3240, above the hint label and the grid at 3840 and 4320.
    place(Command4, 1845, 3240, 855, 375);
    place(Command2, 2925, 3240, 855, 375);
    place(Command3, 4005, 3240, 855, 375);
    place(Command1, 5160, 3240, 1335, 375);
    place(Label3, 1800, 3840, 4695, 375);
    place(MSHFlexGrid1, 1800, 4320, 4695, 3975);
    place(Label2[5], 480, 8400, 1020, 375);
    place(Text6, 1800, 8400, 4740, 405);
    // Delete, Close and Cancel Update are used with the mouse only.
    MasterLayout::setTabOrder(this, {Text1, Text2, Text3, Text4, Text5, Command4, MSHFlexGrid1, Text6});
    finishDesign();
}
