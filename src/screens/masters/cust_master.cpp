/*
 * Sets up NameAddressMaster as the customer master. party() supplies the table, the slip column,
 * the messages and the transaction combo. The constructor places the shared controls with this
 * screen's offsets, adds the title and the transaction row, sets the Tab order and calls
 * finishDesign last.
 */
#include "screens/masters/cust_master.h"

#include "screens/masters/MasterGrid.h"
#include "screens/masters/MasterLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
NameAddressMaster::Kind party()
{
    NameAddressMaster::Kind k;
    k.screen = QStringLiteral("cust_master");
    k.windowCaption = QStringLiteral("CUSTOMER MASTER");
    k.title = QStringLiteral("Details of Customer");
    k.menuItem = QStringLiteral("Customer");
    k.table = QStringLiteral("customer");
    k.slipColumn = QStringLiteral("cust_name");
    k.emptyValueMessage = QStringLiteral("Please select party from the list");
    k.inUseMessage = QStringLiteral("Caonnot Delete Customer Name Transactions already done for the party");
    k.hasTransaction = true;
    return k;
}
}

cust_master::cust_master(QWidget *parent) : NameAddressMaster(party(), parent)
{
    // The title is as tall as its font needs, the rows below it.
    placeSharedControls({120, 1440, 480, 3360, 360});
    MasterLayout::place(Label1, 2190, 0, 3735, 435);
    MasterLayout::place(Label2[6], 120, 2880, 1260, 255);
    MasterLayout::place(Combo1, 1440, 2880, 1215, 315);
    // Tab starts at Cancel Update, which Qt skips while it is hidden. Combo1 comes last, after the
    // search box.
    MasterLayout::setTabOrder(this,
                              {Command1, MSHFlexGrid1, Text1, Text2, Text3, Text4, Text5, Command4, Command2, Command3,
                               Text6, Combo1});
    finishDesign();
}
