// Slip entry and the pending list on the weighing screen: the two parts made and wired, and the
// screen's entry points that hand over to them.
#include "screens/weighing/weightment.h"

#include "screens/weighing/WeighingAxles.h"
#include "screens/weighing/WeighingPendingList.h"
#include "screens/weighing/WeighingSlipEntry.h"

#include "platform/Clock.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

void weightment::connectSlipEntry()
{
    Panel2 = new QLabel(StatusBar1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    StatusBar1->addPermanentWidget(Panel2);

    // Made before the screen's key preview is installed, so the preview sees every key first.
    slipEntry = new WeighingSlipEntry(
        {Text1,     Text23,   Text2,
         Combo1,    Combo17,  Combo13,
         Combo3,    Text27,   weightBoxes(),
         Text5,     Text8,    Text28,
         Text29,    Text11,   Combo16,
         Combo6,    Text26,   Combo5,
         Combo7,    Combo4,   {Combo2, Combo8, Combo9, Combo10, Combo11, Combo12},
         Command18, Text25,   Label27,
         Text24,    Check1,   Label57,
         Label58,   Picture1, MSHFlexGrid1,
         Text30,    Image1,   Text32,
         Command1,  Command2, Command14,
         Panel2},
        slipMode, capturing.origins(), [this] { focusNextChild(); }, [this] { (void)axles->show(); }, this);
    pendingList = new WeighingPendingList(
        {MSHFlexGrid2, Command14, MSHFlexGrid1, Text1, Text23, weightBoxes(), Label44, Command1, Command2, Text32},
        slipMode, capturing, *liveReading, [this] { Text1_Change(); }, [this] { lockEntryAfterPick(); }, this);
    connect(Timer1, &QTimer::timeout, this, &weightment::Timer1_Timer);
}

SlipTexts weightment::slipTexts() const { return slipEntry->texts(); }

void weightment::setPaymentMark(const QString &caption) { slipEntry->setPaymentMark(caption); }

void weightment::unlockForCorrection() { slipEntry->unlockForCorrection(); }

void weightment::Text1_Change() { slipEntry->loadSlip(); }

void weightment::lockEntryAfterPick() { slipEntry->lockAfterPick(); }

Result<void> weightment::RefreshPendingList() { return pendingList->refresh(); }

void weightment::Timer1_Timer()
{
    const QDateTime now = Clock::instance().now();
    slipEntry->showClock(now);
    pendingList->sweepWhenDue(now);
}
