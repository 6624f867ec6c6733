// The slip as the weighing screen's boxes show it.
#include "weighing/weightment.h"

#include "platform/LockableComboBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Copies each box's text into a SlipValues as it stands, with no parsing or checks, so edits not
// yet saved are included. The payment comes from Command18's caption and the operator's name from
// Label27.
SlipValues weightment::currentSlip() const
{
    SlipValues s;
    s.slipNo = Text1->text();
    s.weighbridge = Text23->text();
    s.vehicleNo = Text2->text();
    s.party = Combo1->currentText();
    s.supplier = Combo17->currentText();
    s.vehicleType = Combo13->currentText();
    s.material = Combo3->currentText();
    s.gross = Text3->text();
    s.grossMode = Text6->text();
    s.grossDate = Text9->text();
    s.grossTime = Text12->text();
    s.tare = Text4->text();
    s.tareMode = Text7->text();
    s.tareDate = Text10->text();
    s.tareTime = Text13->text();
    s.net = Text5->text();
    s.charge = Text8->text();
    s.pricePerTonne = Text28->text();
    s.amount = Text29->text();
    s.royaltyNo = Text11->text();
    s.city = Combo16->currentText();
    s.inOut = Combo6->currentText();
    s.challan = Text26->text();
    s.transporter = Combo5->currentText();
    s.source = Combo7->currentText();
    s.destination = Combo4->currentText();
    s.bags = Text27->text();
    // This is the order showStoredSlip fills them in, Combo2 then Combo8 to Combo12, so a slip
    // shown and read back keeps each value in its own field.
    s.userFields = {Combo2->currentText(), Combo8->currentText(),  Combo9->currentText(),
                    Combo10->currentText(), Combo11->currentText(), Combo12->currentText()};
    s.picturePath = Text25->text();
    s.payment = Command18->text();
    s.operatorName = Label27->text();
    s.mobile = Text24->text();
    return s;
}
