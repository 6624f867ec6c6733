// The slip loader: a slip number put into Text1 shows that slip of the current weighbridge.
#include "screens/weighing/weightment.h"

#include "domain/weighing/CameraSnapshot.h"
#include "domain/weighing/StoredSlip.h"
#include "platform/LockableComboBox.h"
#include "platform/Numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

void weightment::Text1_Change()
{
    // A read that fails leaves the screen as it was, as a number without a slip does.
    const StoredSlip::Loaded slip = StoredSlip::read(Numbers::valueOr(Text1->text(), 0), Text23->text());
    if (slip.found) {
        showStoredSlip(slip.values);
        showSlipPicture();
    }
    if (Text32->isVisibleTo(this))
        showSlipAxles(nullptr);
}

void weightment::showStoredSlip(const SlipValues &slip)
{
    const SlipTexts v = SlipTexts::shown(slip);
    // In this order: each box runs its own change handling, and the stored net and amount come after
    // the weights and the price, so they stand as stored.
    Combo1->setEditText(v.party);
    Combo3->setEditText(v.material);
    Text2->setText(v.vehicleNo);
    Combo13->setEditText(v.vehicleType);
    Text3->setText(v.gross);
    Text4->setText(v.tare);
    Text5->setText(v.net);
    Text8->setText(v.charge);
    Text6->setText(v.grossMode);
    Text7->setText(v.tareMode);
    Text11->setText(v.royaltyNo);
    Combo16->setEditText(v.city);
    Combo17->setEditText(v.supplier);
    Text9->setText(v.grossDate);
    Text12->setText(v.grossTime);
    Text10->setText(v.tareDate);
    Text13->setText(v.tareTime);
    Text25->setText(v.picturePath);
    Combo6->setEditText(v.inOut);
    Text26->setText(v.challan);
    Combo5->setEditText(v.transporter);
    Combo7->setEditText(v.source);
    Combo4->setEditText(v.destination);
    Text27->setText(v.bags);
    Text28->setText(v.pricePerTonne);
    Text29->setText(v.amount);
    LockableComboBox *const userFields[6] = {Combo2, Combo8, Combo9, Combo10, Combo11, Combo12};
    for (int i = 0; i < 6; ++i)
        userFields[i]->setEditText(v.userFields[i]);
    setPaymentMark(v.payment);
}

void weightment::showSlipPicture()
{
    // A slip whose picture cannot be read shows none, never the picture of the slip shown before.
    const QImage picture = Text25->text().isEmpty() ? QImage() : CameraSnapshot::load(Text25->text());
    if (picture.isNull())
        Image1->clear();
    else
        Image1->setPixmap(QPixmap::fromImage(picture));
}
