// Look-ups that answer the operator's choices (party, vehicle type, supplier, vehicle number) and
// the cash marks of the slip.
#include "screens/weighing/weightment.h"

#include "screens/weighing/ResultGrid.h"

#include "db/Settings.h"
#include "domain/weighing/SlipLookups.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

// Every look-up below stops at this message on a failed read, so the steps after it are not done.
void weightment::lookupFailed(const QString &error)
{
    boxes().message(QStringLiteral("The look-up could not be read: %1").arg(error), Dialogs::Icon::Critical);
}

void weightment::Check1_Click(bool ticked) { slipMode.setCashEntry(ticked); }

void weightment::Command18_Click()
{
    // The button's caption toggles the mark: a caption of CASH sets DEBIT, and any other caption
    // sets CASH.
    setPaymentMark(Command18->text() == QLatin1String("CASH") ? QStringLiteral("DEBIT") : QStringLiteral("CASH"));
}

void weightment::Combo1_Click()
{
    const Settings::Values other = Settings::first<Settings::Other>();
    // A failed settings read stops the click before either look-up runs.
    if (other.failed()) {
        lookupFailed(other.error());
        return;
    }
    const QString party = Combo1->currentText();
    if (other.on(Settings::Other::chdb)) {
        const SlipLookups::Found payment = SlipLookups::partyPayment(party);
        if (!payment.ok) {
            lookupFailed(payment.error);
            return;
        }
        // With chdb on, the payment mark changes only when the party has one stored; otherwise the
        // current mark stays.
        if (payment.found)
            setPaymentMark(payment.value);
    }
    if (other.on(Settings::Other::usecredit)) {
        // The balance is reset to 0 first, so a party without a balance does not show the previous
        // party's.
        Label58->setText(QStringLiteral("0"));
        const SlipLookups::Found balance = SlipLookups::prepaidBalance(party);
        if (!balance.ok) {
            lookupFailed(balance.error);
            // A payment mark already set above stays when the balance read then fails.
            return;
        }
        // The balance labels are shown only when a balance is found and are never hidden here.
        if (balance.found) {
            Label57->show();
            Label58->show();
            Label58->setText(balance.value);
        }
    }
}

void weightment::Combo13_Click()
{
    // The charge of the gross on screen now; a later gross keeps it until the type is picked again.
    Text8->setText(QStringLiteral("0"));
    // A gross that is not a number is looked up as 0.
    const SlipLookups::Found rate = SlipLookups::rate(Combo13->currentText(), Numbers::valueOr(Text3->text(), 0));
    if (!rate.ok) {
        lookupFailed(rate.error);
        return;
    }
    if (rate.found)
        Text8->setText(rate.value);
}

void weightment::Combo17_Click()
{
    const SlipLookups::SupplierSlip last = SlipLookups::lastSlipOfSupplier(Combo17->currentText());
    if (!last.ok) {
        lookupFailed(last.error);
        return;
    }
    Text11->setText(last.royaltyNo);
    Combo16->setEditText(last.city);
}

void weightment::Text2_KeyUp(QKeyEvent *event)
{
    // An empty vehicle number runs no look-up and leaves the list as it was.
    if (Text2->text().isEmpty())
        return;
    const Settings::Values other = Settings::first<Settings::Other>();
    if (other.failed()) {
        lookupFailed(other.error());
        return;
    }
    // Suggestions come only with autotare on.
    if (!other.on(Settings::Other::autotare))
        return;
    const SqlResult numbers = SlipLookups::vehicleNumbersStartingWith(Text2->text());
    if (!numbers.ok) {
        lookupFailed(numbers.error);
        return;
    }
    if (numbers.isEmpty()) {
        MSHFlexGrid1->hide();
        return;
    }
    fillGrid(MSHFlexGrid1, numbers);
    // A filled list is shown only for a new slip. Outside new-slip mode, and without a visible tag
    // box, it keeps its current visibility.
    if (Text30->isVisibleTo(this)) {
        MSHFlexGrid1->hide();   // unattended weighing fills the vehicle from the tag
    } else if (slipMode.isNew()) {
        MSHFlexGrid1->show();
        MSHFlexGrid1->raise();
        MSHFlexGrid1->setColumnWidth(0, Twips::toPixels(2000));
    }
    // Escape hides the list only after it has been filled.
    if (event->key() == Qt::Key_Escape)
        MSHFlexGrid1->hide();
}

void weightment::pickVehicle()
{
    // With no current cell, the first row and column are picked.
    const int row = qMax(0, MSHFlexGrid1->currentRow());
    const int column = qMax(0, MSHFlexGrid1->currentColumn());
    const QTableWidgetItem *cell = MSHFlexGrid1->item(row, column);
    if (!cell)
        return;
    Text2->setText(cell->text());
    const SlipLookups::Found tare = SlipLookups::rememberedTare(Text2->text());
    if (!tare.ok) {
        lookupFailed(tare.error);
        return;
    }
    // No date or time with it: the operator still confirms the tare before the slip is saved.
    if (tare.found)
        Text4->setText(tare.value);
}

void weightment::MSHFlexGrid1_Click()
{
    pickVehicle();
    // On from the vehicle number, as Tab would go.
    Text2->setFocus(Qt::OtherFocusReason);
    // Focus is set on the vehicle number first, so focusNextChild lands on the control after it.
    focusNextChild();
    MSHFlexGrid1->hide();
}

bool weightment::MSHFlexGrid1_KeyPress(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keys without a character (arrows, page keys) move in the list.
    if (!enter && event->key() != Qt::Key_Escape && event->text().isEmpty())
        return false;
    pickVehicle();
    if (enter)
        Combo1->setFocus(Qt::OtherFocusReason);
    MSHFlexGrid1->hide();
    return true;
}
