// What a ticket takes from the weighing screen: the slip, the captions the user gave the fields,
// which optional boxes are shown, the barcode, the camera picture and the axle table.
#include "weighing/weightment.h"

#include "platform/LockableComboBox.h"
#include "platform/PictureBox.h"
#include "ticket/TicketView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

// Fills a TicketView from the screen as it stands: the slip from currentSlip, each field's caption
// from its label or button text, and whether each optional box is visible. The barcode, camera
// picture and axle table are copied only when their widgets are visible; otherwise they keep
// TicketView's defaults.
TicketView weightment::ticketView() const
{
    TicketView v;
    v.slip = currentSlip();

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
    // Label56 down to Label51 are paired by index with Combo2 and Combo8 to Combo12, both in the
    // slip and in the shown flags below.
    const QLabel *fieldLabels[6] = {Label56, Label55, Label54, Label53, Label52, Label51};
    for (int i = 0; i < 6; ++i)
        c.userFields[i] = fieldLabels[i]->text();
    c.weighbridge = Label19->text();

    // isVisibleTo(this) answers whether the box would show with the screen shown, so the result
    // does not depend on whether the screen itself is open.
    const auto shown = [this](const QWidget *w) { return w->isVisibleTo(this); };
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
    const QWidget *fieldBoxes[6] = {Combo2, Combo8, Combo9, Combo10, Combo11, Combo12};
    for (int i = 0; i < 6; ++i)
        s.userFields[i] = shown(fieldBoxes[i]);
    s.weighbridge = shown(Text23);

    if (shown(Picture1))
        v.barcode = Picture1->picture();
    if (shown(Image1))
        v.camera = Image1->pixmap().toImage();   // null while it shows no picture
    if (shown(Text32)) {
        AxleTable axles;
        // Titles are copied only up to the shorter of the grid's columns and the titles axles
        // holds; a column without a header item keeps its default.
        for (int col = 0; col < MSHFlexGrid3->columnCount() && col < axles.titles.size(); ++col)
            if (const QTableWidgetItem *title = MSHFlexGrid3->horizontalHeaderItem(col))
                axles.titles[col] = title->text();
        for (int row = 0; row < MSHFlexGrid3->rowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < MSHFlexGrid3->columnCount(); ++col) {
                const QTableWidgetItem *cell = MSHFlexGrid3->item(row, col);
                // A cell with no item gives an empty text, so every row has one entry per grid
                // column.
                cells << (cell ? cell->text() : QString());
            }
            axles.rows << cells;
        }
        axles.total = Text32->text();
        v.axles = axles;
    }
    return v;
}
