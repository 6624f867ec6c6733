/*
 * Sets up the supplier version of NameAddressMaster. supplier() fills a Kind with the screen and
 * menu names, the table rname, the slip column lname, and the messages shown when no supplier is
 * picked or a supplier in use can't be deleted. The constructor places the shared controls and the
 * title, sets the tab order, and then calls finishDesign.
 */
#include "screens/masters/royname.h"

#include "screens/masters/MasterGrid.h"
#include "screens/masters/MasterLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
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
    placeSharedControls({480, 1800, 600, 3240, 480});
    MasterLayout::place(Label1, 1950, 0, 4095, 435);
    // Delete, Close and Cancel Update are used with the mouse only.
    MasterLayout::setTabOrder(this, {Text1, Text2, Text3, Text4, Text5, Command4, MSHFlexGrid1, Text6});
    // finishDesign is called last, after every control has been placed and ordered.
    finishDesign();
}
