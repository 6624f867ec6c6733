/*
 * Builds the customer master screen on top of NameAddressMaster, configured by a Kind that names
 * the customer table and the cust_name slip column. The constructor places each control at fixed
 * design coordinates and sets the keyboard order. It then calls finishDesign after all placement
 * is done. Saving, deleting and searching are handled by NameAddressMaster.
 */
#include "masters/cust_master.h"

#include "masters/MasterGrid.h"
#include "masters/MasterLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Fills the Kind that NameAddressMaster reads. It covers the screen and menu names, the table, the
// slip column that blocks deletion, and the messages shown for an empty selection and for a party
// already in use.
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
    // The supplier Kind leaves this unset, so only this screen has the transaction-type combo.
    k.hasTransaction = true;
    return k;
}
}

cust_master::cust_master(QWidget *parent) : NameAddressMaster(party(), parent)
{
    using MasterLayout::place;
    place(Label1, 2190, 0, 3255, 375);
    const QList<QLineEdit *> fields = boxes();
    // The label and its box go in rows 480 apart, starting at 360; for example, i = 2 places both
    // at top 1320.
    for (int i = 0; i < fields.size(); ++i) {
        const int top = 360 + 480 * i;
        place(Label2[i], 120, top, 1260, 255);
        place(fields.at(i), 1440, top, 4740, 405);
    }
    place(Label2[6], 120, 2880, 1260, 255);
    place(Combo1, 1440, 2880, 1215, 315);
    place(Command4, 1485, 3360, 855, 375);
    place(Command2, 2565, 3360, 855, 375);
    place(Command3, 3645, 3360, 855, 375);
    place(Command1, 4800, 3360, 1335, 375);
    place(Label3, 1440, 3840, 4695, 375);
    place(MSHFlexGrid1, 1440, 4320, 4695, 3975);
    place(Label2[5], 360, 8400, 1020, 375);
    place(Text6, 1440, 8400, 4740, 405);
    // The tab order starts at Save and the grid and ends at the search box and combo, so keyboard
    // focus follows this list rather than the order of placement.
    MasterLayout::setTabOrder(this, {Command1, MSHFlexGrid1, Text1, Text2, Text3, Text4, Text5, Command4, Command2,
                                     Command3, Text6, Combo1});
    finishDesign();
}
