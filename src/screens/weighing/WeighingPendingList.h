#pragma once

#include "domain/weighing/PendingSlips.h"
#include "domain/weighing/PendingSweep.h"
#include "platform/Result.h"
#include "screens/weighing/ScreenWeightBoxes.h"

#include <QObject>
#include <functional>

class QDateTime;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class LiveReading;
class SlipMode;

// The pending list of the weighing screen: the slips that wait for their second weighing, Enter on
// one to complete it, Remove, and the daily noon offer to take off the slips that waited too long.
class WeighingPendingList : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QTableWidget *grid;   // MSHFlexGrid2
        QPushButton *remove;   // Command14
        QTableWidget *vehicleNumbers;   // MSHFlexGrid1, hidden when a slip is picked
        QLineEdit *slipNo;   // Text1
        const QLineEdit *weighbridge;   // Text23
        WeightBoxControls weights;
        QLabel *status;   // Label44: the last save's words go with the slip picked
        QPushButton *grossCaption;   // Command1
        QPushButton *tareCaption;   // Command2
        const QLineEdit *axleTotal;   // Text32, shown in axle weighing
    };
    // `reloadSlip` shows the slip in Text1 again as stored; `lockEntry` makes the entry read-only but
    // for a missing weight. The screen is the parent; its visibility decides whether axles count.
    // The missing weight of a picked slip is taken from the live reading only while the scale holds it.
    WeighingPendingList(const Controls &controls, SlipMode &mode, WeightCapture::Capture &capturing,
                        const LiveReading &liveReading, std::function<void()> reloadSlip,
                        std::function<void()> lockEntry, QWidget *screen);

    // The pending slips of the weighbridge in Text23 into the grid; fails when the read fails.
    Result<void> refresh();
    // The same, telling the operator in a box when the read fails; false then.
    bool refreshOrSay();
    // After a slip was stored: the list as a read would give it, read again only when it must be.
    bool slipStored(const SlipValues &stored);
    // A clock tick: at the first tick past noon each day, the slips that waited too long are offered.
    void sweepWhenDue(const QDateTime &now);

private:
    bool pendingEvent(QObject *watched, QEvent *event);
    bool MSHFlexGrid2_KeyPress(QKeyEvent *event);
    bool pickPendingSlip();
    void captureMissingWeight(WeightCapture::Side side, QPushButton *caption);
    void stampTareAgain();
    void Command14_GotFocus();
    void sweepPending();

    Controls c;
    SlipMode &m_mode;
    WeightCapture::Capture &m_capturing;
    const LiveReading &m_liveReading;
    std::function<void()> m_reloadSlip;
    std::function<void()> m_lockEntry;
    QWidget *m_screen;
    PendingSlips m_pending;
    PendingSweep::NoonTrigger m_noonSweep;
};
