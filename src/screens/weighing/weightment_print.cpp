// The Print button: the slip saved as Save saves it, its ticket printed, then the steps that follow
// a save.
#include "screens/weighing/weightment.h"

#include "domain/ticket/SlipTicket.h"
#include "domain/ticket/TicketView.h"
#include "platform/LockableComboBox.h"
#include "platform/PictureBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

namespace {
QString cellText(const QTableWidgetItem *item) { return item ? item->text() : QString(); }

// The grid as the ticket's axle table: its titles and one line per axle. A row with a cell missing
// keeps its place but cannot be printed, so it is handed on short.
AxleTable axleTableOf(const QTableWidget *grid, const QString &total)
{
    AxleTable table;
    if (grid->columnCount() >= 3) {
        table.titles.clear();
        for (int c = 0; c < 3; ++c)
            table.titles << cellText(grid->horizontalHeaderItem(c));
    }
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3 && grid->item(r, c); ++c)
            cells << grid->item(r, c)->text();
        table.rows << cells;
    }
    table.total = total;
    return table;
}
}

void weightment::Command8_Click()
{
    saveSlip(SaveOptions::printCommand(), [this](const SlipValues &slip) {
        SlipTicket::forPrintCommand([this, &slip] { return ticketView(slip); });
        setFocus();   // after the last copy, as the unattended key's ticket does
    });
}

TicketView weightment::ticketView(const SlipValues &slip) const
{
    const auto shown = [this](const QWidget *box) { return box->isVisibleTo(this); };

    TicketView v;
    v.slip = slip;

    TicketCaptions &c = v.captions;
    c.slipNo = Label1->text();
    c.vehicleNo = Label4->text();
    c.gross = Command1->text();
    c.tare = Command2->text();
    c.net = Command3->text();
    c.grossDateTime = Label12->text();
    c.tareDateTime = Label13->text();
    c.party = Label2->text();
    c.inOut = Label38->text();
    c.challan = Label36->text();
    c.transporter = Label39->text();
    c.bags = Label41->text();
    c.source = Label37->text();
    c.destination = Label40->text();
    c.royaltyNo = Label8->text();
    c.charge = Label11->text();
    c.supplier = Label18->text();
    c.vehicleType = Label59->text();
    c.material = Label3->text();
    c.pricePerTonne = Label46->text();
    c.amount = Label45->text();
    const QLabel *userFieldLabels[6] = {Label56, Label55, Label54, Label53, Label52, Label51};
    for (int i = 0; i < 6; ++i)
        c.userFields[i] = userFieldLabels[i]->text();
    c.weighbridge = Label19->text();

    TicketShownBoxes &s = v.shown;
    s.inOut = shown(Combo6);
    s.challan = shown(Text26);
    s.transporter = shown(Combo5);
    s.bags = shown(Text27);
    s.source = shown(Combo7);
    s.destination = shown(Combo4);
    s.royaltyNo = shown(Text11);
    s.charge = shown(Text8);
    s.supplier = shown(Combo17);
    s.vehicleType = shown(Combo13);
    s.pricePerTonne = shown(Text28);
    s.amount = shown(Text29);
    const QWidget *userFieldBoxes[6] = {Combo2, Combo8, Combo9, Combo10, Combo11, Combo12};
    for (int i = 0; i < 6; ++i)
        s.userFields[i] = shown(userFieldBoxes[i]);
    s.weighbridge = shown(Text23);

    if (shown(Picture1))
        v.barcode = Picture1->picture();
    if (shown(Image1))
        v.camera = Image1->pixmap().toImage();   // null while it shows no picture
    if (shown(Text32))
        v.axles = axleTableOf(MSHFlexGrid3, Text32->text());
    return v;
}
