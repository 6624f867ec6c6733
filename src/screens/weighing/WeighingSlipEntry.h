#pragma once

#include "domain/weighing/SlipValues.h"
#include "platform/Numbers.h"
#include "screens/weighing/ScreenWeightBoxes.h"

#include <QObject>
#include <array>
#include <functional>

class LockableComboBox;
class PictureBox;
class QCheckBox;
class QDateTime;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class SlipMode;
namespace WeightCapture {
class WeightOrigins;
}

// Slip entry on the weighing screen: the focus highlight, Enter to the next field, the numeric boxes
// and the values that follow them (net, amount, barcode), the look-ups that answer the operator's
// choices, the slip loader, the CASH/DEBIT mark and the clock.
class WeighingSlipEntry : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QLineEdit *slipNo;   // Text1
        QLineEdit *weighbridge;   // Text23
        QLineEdit *vehicleNo;   // Text2
        LockableComboBox *party;   // Combo1
        LockableComboBox *supplier;   // Combo17
        LockableComboBox *vehicleType;   // Combo13
        LockableComboBox *material;   // Combo3
        QLineEdit *bags;   // Text27
        WeightBoxControls weights;
        QLineEdit *net;   // Text5
        QLineEdit *charge;   // Text8
        QLineEdit *pricePerTonne;   // Text28
        QLineEdit *amount;   // Text29
        QLineEdit *royaltyNo;   // Text11
        LockableComboBox *city;   // Combo16
        LockableComboBox *inOut;   // Combo6
        QLineEdit *challan;   // Text26
        LockableComboBox *transporter;   // Combo5
        LockableComboBox *source;   // Combo7
        LockableComboBox *destination;   // Combo4
        std::array<LockableComboBox *, 6> userFields;   // Combo2, Combo8 .. Combo12
        QPushButton *payment;   // Command18, CASH / DEBIT
        QLineEdit *picturePath;   // Text25
        const QLabel *operatorName;   // Label27
        const QLineEdit *mobile;   // Text24
        QCheckBox *cashEntry;   // Check1
        QLabel *balanceCaption;   // Label57
        QLabel *balance;   // Label58
        PictureBox *barcode;   // Picture1
        QTableWidget *vehicleNumbers;   // MSHFlexGrid1, earlier vehicle numbers
        const QLineEdit *tag;   // Text30, shown in unattended weighing
        QLabel *picture;   // Image1
        const QLineEdit *axleTotal;   // Text32, shown in axle weighing
        QPushButton *grossCaption;   // Command1
        QPushButton *tareCaption;   // Command2
        QPushButton *remove;   // Command14
        QLabel *clock;   // Panel2
    };
    // `focusNext` moves the screen's focus on as Tab would; `showAxles` shows the axles of the slip
    // shown. The screen is the parent; its visibility decides which optional boxes count.
    // `origins` learns that a stored slip wrote the weight boxes.
    WeighingSlipEntry(const Controls &controls, SlipMode &mode, WeightCapture::WeightOrigins &origins,
                      std::function<void()> focusNext, std::function<void()> showAxles, QWidget *screen);

    // The slip's boxes as they show it; a command parses them once (SlipTexts::parse).
    SlipTexts texts() const;
    // The CASH/DEBIT mark: "CASH" on green, any other caption on red.
    void setPaymentMark(const QString &caption);
    // The slip whose number is in Text1, of the weighbridge in Text23, shown as stored.
    void loadSlip();
    // Read-only but for a missing gross or tare, which can still be captured.
    void lockAfterPick();
    // The unlock password matched: every field of the slip can be corrected.
    void unlockForCorrection();
    void showClock(const QDateTime &now);

private slots:
    void Text1_Change();
    void Text3_Change();
    void Text4_Change();
    void Text5_Change();
    void Text8_Change();
    void Text28_Change();
    void Text29_Change();
    void Check1_Click(bool ticked);
    void Combo1_Click();
    void Combo13_Click();
    void Combo17_Click();
    void Command18_Click();
    void MSHFlexGrid1_Click();

private:
    bool entryEvent(QObject *watched, QEvent *event);
    bool fieldKeyPress(QWidget *box, QKeyEvent *event);
    void fieldFocus(QWidget *box, bool in);
    // A text the box cannot hold (no number, or beyond the ceiling of its kind) is refused with a box
    // and replaced by "0".
    bool numericCheck(QLineEdit *box, const char *name, Numbers::Kind kind);
    // The message, then the box holds a selected "0".
    void refuse(QLineEdit *box, const QString &message);
    void showAmount();
    void showStoredSlip(const SlipValues &slip);
    void showSlipPicture();
    void Text2_KeyUp(QKeyEvent *event);
    bool MSHFlexGrid1_KeyPress(QKeyEvent *event);
    void pickVehicle();

    Controls c;
    SlipMode &m_mode;
    WeightCapture::WeightOrigins &m_origins;
    std::function<void()> m_focusNext;
    std::function<void()> m_showAxles;
    QWidget *m_screen;
};
