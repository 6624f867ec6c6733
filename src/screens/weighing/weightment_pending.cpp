// The pending list: picking a slip for its second weighing, Remove, and the clock with the noon sweep.
#include "screens/weighing/weightment.h"

#include "domain/weighing/HeavierIsGross.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "platform/Numbers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {
double valueOf(const QLineEdit *box) { return Numbers::valueOr(box->text(), 0); }
QString today() { return DateText::shown(Clock::instance().today()); }
QString timeOfDay() { return DateText::time(Clock::instance().now().time()); }
}

bool weightment::MSHFlexGrid2_KeyPress(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Keys without a character (arrows, page keys) only move in the list.
    if (!enter && event->key() != Qt::Key_Escape && event->text().isEmpty())
        return false;
    MSHFlexGrid1->hide();
    bool consumed = false;
    if (enter) {
        const int row = MSHFlexGrid2->currentRow();
        const QTableWidgetItem *slip = row >= 0 ? MSHFlexGrid2->item(row, 0) : nullptr;
        if (!slip)
            return true;   // no pending slip under the cursor: nothing to pick
        if (Text1->text() == slip->text())
            Text1_Change();   // shown already, perhaps changed since: load it as stored
        else
            Text1->setText(slip->text());
        if (!pickPendingSlip())
            return false;   // axle weighing: the axle total is the gross, no capture
        consumed = true;
    }
    if (capturingTare)
        stampTareAgain();
    lockEntryAfterPick();
    return consumed;
}

bool weightment::pickPendingSlip()
{
    newSlip = false;
    editingSlip = true;
    if (Text32->isVisibleTo(this)) {
        Text3->setText(Text32->text());
        Text3->setEnabled(true);
        Text4->setEnabled(true);
        MSHFlexGrid2->hide();
        return false;
    }
    MSHFlexGrid2->hide();
    Text3->setEnabled(true);
    Text4->setEnabled(true);
    // The missing weight is captured; with neither weight stored, the tare capture is the one left running.
    captureMissingWeight(Text3, Text9, Text12, Command1, true);
    captureMissingWeight(Text4, Text10, Text13, Command2, false);
    return true;
}

void weightment::captureMissingWeight(QLineEdit *weight, QLineEdit *date, QLineEdit *time, QPushButton *caption,
                                      bool gross)
{
    if (valueOf(weight) != 0) {
        caption->setEnabled(false);
        weight->setEnabled(false);
        return;
    }
    capturingGross = gross;
    capturingTare = !gross;
    if (!Text14->text().isEmpty()) {
        weight->setText(Numbers::format(valueOf(Text14)));
        date->setText(today());
        time->setText(timeOfDay());
    }
    caption->setEnabled(true);
    weight->setFocus(Qt::OtherFocusReason);
}

void weightment::stampTareAgain()
{
    Text10->setText(today());
    Text13->setText(timeOfDay());
    WeighingTexts w{Text3->text(), Text9->text(), Text12->text(), Text4->text(), Text10->text(), Text13->text()};
    if (!HeavierIsGross::apply(w))
        return;
    Text3->setText(w.gross);
    Text4->setText(w.tare);
    Text9->setText(w.grossDate);
    Text10->setText(w.tareDate);
    Text12->setText(w.grossTime);
    Text13->setText(w.tareTime);
    capturingGross = true;
    capturingTare = false;
}

void weightment::lockEntryAfterPick()
{
    for (QLineEdit *box : {Text2, Text3, Text4, Text5, Text6, Text7, Text9, Text10, Text11, Text12, Text13, Text26,
                           Text27, Text25})
        box->setReadOnly(true);
    for (LockableComboBox *list : {Combo16, Combo17, Combo1, Combo13, Combo6, Combo5, Combo7, Combo4, Combo2, Combo8,
                                   Combo9, Combo10, Combo11, Combo12, Combo3})
        list->setLocked(true);
    Command14->setEnabled(false);
    // A running capture goes on into its box even when the box ends disabled.
    const bool noGross = valueOf(Text3) == 0;
    Command1->setEnabled(noGross);
    Text3->setEnabled(noGross);
    const bool noTare = valueOf(Text4) == 0;
    Command2->setEnabled(noTare);
    Text4->setEnabled(noTare);
}

void weightment::Command14_GotFocus()
{
    const SqlResult removed = Sql::run(QStringLiteral("update weight set noedit='complete' where ID=? and wb=?"),
                                       {qint64(valueOf(Text1)), Text23->text()});
    if (!removed.ok) {
        boxes().message(QStringLiteral("The slip could not be removed from pending: %1").arg(removed.error),
                        Dialogs::Icon::Critical);
        return;
    }
    editingSlip = false;
    if (removed.rowsAffected == 0) {
        boxes().message(QStringLiteral("Slip No. %1 is not stored on this weighbridge.").arg(Text1->text()));
        return;
    }
    boxes().message(QStringLiteral("Slip No. Removed From Pending"));
    QString error;
    if (!RefreshPendingList(&error))
        boxes().message(QStringLiteral("The pending list could not be read: %1").arg(error), Dialogs::Icon::Critical);
}

void weightment::Timer1_Timer()
{
    const QDateTime now = Clock::instance().now();
    Panel2->setText(DateText::shown(now.date()) + QStringLiteral("   ") + DateText::time(now.time()));
    if (m_noonSweep.due(now))
        sweepPending();
}

void weightment::sweepPending()
{
    // Not read (the connection may be closed for a backup): the next day's noon offers them again.
    const SqlResult pending = PendingSweep::readPending();
    if (!pending.ok)
        return;
    for (const PendingSweep::Offer &offer : PendingSweep::offers(pending, Clock::instance().today())) {
        if (!boxes().yesNo(PendingSweep::question(offer)))
            continue;
        const PendingSweep::Removal removal = PendingSweep::remove(offer);
        if (!removal.ok) {
            boxes().message(QStringLiteral("The slip could not be removed from pending: %1").arg(removal.error),
                            Dialogs::Icon::Critical);
            return;
        }
        if (!removal.removed)
            continue;   // its second weighing was saved meanwhile
        boxes().message(PendingSweep::removedMessage(offer));
        editingSlip = false;
    }
}
