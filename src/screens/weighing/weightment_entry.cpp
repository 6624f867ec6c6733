// Slip entry on the weighing screen: the focus highlight, Enter to the next field, the numeric boxes
// and the values that follow them (net, amount, barcode).
#include "screens/weighing/weightment.h"

#include "domain/weighing/Code39.h"
#include "domain/weighing/DerivedValues.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "platform/Numbers.h"
#include "platform/PictureBox.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/weighing/EventHook.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

namespace {
struct FieldBehaviour
{
    const char *name;
    bool highlight;
    bool selectAll;
    bool enterMovesOn;
};

// Text3 and Text4 are left out: their focus and keys belong to the weight capture.
const FieldBehaviour fieldBehaviours[] = {
    {"Text1", true, true, false},   {"Text2", true, false, true},   {"Text5", true, false, false},
    {"Text6", true, false, false},  {"Text7", true, false, false},  {"Text8", true, true, true},
    {"Text9", true, false, false},  {"Text10", true, false, false}, {"Text11", true, false, true},
    {"Text12", true, false, false}, {"Text13", true, false, false}, {"Text14", true, false, false},
    {"Text23", false, true, false}, {"Text24", true, false, true},  {"Text26", true, false, true},
    {"Text27", true, false, true},  {"Text28", true, true, true},   {"Text29", true, true, false},
    {"Combo1", true, false, true},  {"Combo2", true, false, true},  {"Combo8", true, false, true},
    {"Combo9", true, false, true},  {"Combo10", true, false, true}, {"Combo11", true, false, true},
    {"Combo12", true, false, true}, {"Combo3", true, false, true},  {"Combo4", true, false, true},
    {"Combo5", true, false, true},  {"Combo6", true, false, true},  {"Combo7", true, false, true},
    {"Combo13", false, false, true}, {"Combo16", true, false, true}, {"Combo17", true, false, true},
};

const FieldBehaviour *behaviourOf(const QObject *box)
{
    for (const FieldBehaviour &f : fieldBehaviours)
        if (box->objectName() == QLatin1String(f.name))
            return &f;
    return nullptr;
}

bool isEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }
}

void weightment::connectSlipEntry()
{
    connect(Text1, &QLineEdit::textChanged, this, &weightment::Text1_Change);
    connect(Text3, &QLineEdit::textChanged, this, &weightment::Text3_Change);
    connect(Text4, &QLineEdit::textChanged, this, &weightment::Text4_Change);
    connect(Text5, &QLineEdit::textChanged, this, &weightment::Text5_Change);
    connect(Text8, &QLineEdit::textChanged, this, &weightment::Text8_Change);
    connect(Text28, &QLineEdit::textChanged, this, &weightment::Text28_Change);
    connect(Text29, &QLineEdit::textChanged, this, &weightment::Text29_Change);
    connect(Check1, &QCheckBox::clicked, this, &weightment::Check1_Click);
    connect(Combo1, &QComboBox::activated, this, &weightment::Combo1_Click);
    connect(Combo13, &QComboBox::activated, this, &weightment::Combo13_Click);
    connect(Combo17, &QComboBox::activated, this, &weightment::Combo17_Click);
    connect(Command18, &QPushButton::clicked, this, &weightment::Command18_Click);
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, &weightment::MSHFlexGrid1_Click);
    connect(Timer1, &QTimer::timeout, this, &weightment::Timer1_Timer);

    Panel2 = new QLabel(StatusBar1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    StatusBar1->addPermanentWidget(Panel2);

    // Made before the screen's key preview is installed, so the preview sees every key first.
    auto *events = new EventHook(this, [this](QObject *watched, QEvent *event) {
        return slipEntryEvent(watched, event);
    });
    for (const FieldBehaviour &f : fieldBehaviours)
        events->watch(control(QString::fromLatin1(f.name)));
    for (QWidget *w : {static_cast<QWidget *>(MSHFlexGrid1), static_cast<QWidget *>(MSHFlexGrid2),
                       static_cast<QWidget *>(Command14)})
        events->watch(w);
}

bool weightment::slipEntryEvent(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == MSHFlexGrid1)
            return MSHFlexGrid1_KeyPress(key);
        if (watched == MSHFlexGrid2)
            return MSHFlexGrid2_KeyPress(key);
        return fieldKeyPress(widget, key);
    }
    case QEvent::KeyRelease:
        if (watched == Text2)
            Text2_KeyUp(static_cast<QKeyEvent *>(event));
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // A box or list coming up and going again is no move of the operator's.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (watched == Command14) {
            if (event->type() == QEvent::FocusIn)
                Command14_GotFocus();
        } else {
            fieldFocus(widget, event->type() == QEvent::FocusIn);
        }
        return false;
    }
    default:
        return false;
    }
}

void weightment::fieldFocus(QWidget *box, bool in)
{
    const FieldBehaviour *f = behaviourOf(box);
    if (!f)
        return;
    auto *text = qobject_cast<QLineEdit *>(box);
    auto *list = qobject_cast<QComboBox *>(box);
    if (f->highlight) {
        if (text)
            in ? HighlightTextBox(text) : UnhighlightTextBox(text);
        else if (list)
            in ? HighlightComboBox(list) : UnhighlightComboBox(list);
    }
    if (in && f->selectAll && text)
        SelectAllText(text);
    if (!in && box == Combo1) {
        Label57->hide();
        Label58->hide();
    }
}

bool weightment::fieldKeyPress(QWidget *box, QKeyEvent *event)
{
    if (!isEnter(event))
        return false;
    if (box == Text23) {
        // The key goes on to the box as well.
        (newSlip ? static_cast<QWidget *>(Text2) : static_cast<QWidget *>(Text1))->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const FieldBehaviour *f = behaviourOf(box);
    if (!f || !f->enterMovesOn)
        return false;
    focusNextChild();
    return true;
}

bool weightment::numericCheck(QLineEdit *box)
{
    if (Numbers::isNumber(box->text()))
        return true;
    boxes().message(QStringLiteral("Enter Numeric Values"));
    // The "0" runs this box's change handling again, which carries the values on.
    box->setText(QStringLiteral("0"));
    return false;
}

void weightment::Text3_Change()
{
    if (Picture1->isVisibleTo(this))
        DrawCode39(Text3->text(), Picture1);
    if (!numericCheck(Text3))
        return;
    Text5->setText(DerivedValues::netAfterGrossChange(Text3->text(), Text4->text()));
}

void weightment::Text4_Change()
{
    if (!numericCheck(Text4))
        return;
    Text5->setText(DerivedValues::netAfterTareChange(Text3->text(), Text4->text()));
}

void weightment::Text5_Change() { showAmount(); }

void weightment::Text8_Change() { numericCheck(Text8); }

void weightment::Text28_Change()
{
    if (numericCheck(Text28))
        showAmount();
}

void weightment::Text29_Change() { numericCheck(Text29); }

void weightment::showAmount()
{
    const std::optional<QString> amount = DerivedValues::amount(Text5->text(), Text28->text());
    if (!amount) {
        // Beyond what an amount can hold: refused as a typed non-number would be.
        boxes().message(QStringLiteral("Enter Numeric Values"));
        Text29->setText(QStringLiteral("0"));
        return;
    }
    Text29->setText(*amount);
}

void weightment::setPaymentMark(const QString &caption)
{
    Command18->setText(caption);
    const QColor face = caption == QLatin1String("CASH") ? QColor(0, 255, 0) : QColor(255, 0, 0);
    QPalette p = Command18->palette();
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::Window, face);
    Command18->setPalette(p);
}

SlipTexts weightment::slipTexts() const
{
    SlipTexts v;
    v.slipNo = Text1->text();
    v.weighbridge = Text23->text();
    v.vehicleNo = Text2->text();
    v.party = Combo1->currentText();
    v.supplier = Combo17->currentText();
    v.vehicleType = Combo13->currentText();
    v.material = Combo3->currentText();
    v.gross = Text3->text();
    v.grossMode = Text6->text();
    v.grossDate = Text9->text();
    v.grossTime = Text12->text();
    v.tare = Text4->text();
    v.tareMode = Text7->text();
    v.tareDate = Text10->text();
    v.tareTime = Text13->text();
    v.net = Text5->text();
    v.charge = Text8->text();
    v.pricePerTonne = Text28->text();
    v.amount = Text29->text();
    v.royaltyNo = Text11->text();
    v.city = Combo16->currentText();
    v.inOut = Combo6->currentText();
    v.challan = Text26->text();
    v.transporter = Combo5->currentText();
    v.source = Combo7->currentText();
    v.destination = Combo4->currentText();
    v.bags = Text27->text();
    const LockableComboBox *userFields[6] = {Combo2, Combo8, Combo9, Combo10, Combo11, Combo12};
    for (int i = 0; i < 6; ++i)
        v.userFields[i] = userFields[i]->currentText();
    v.picturePath = Text25->text();
    v.payment = Command18->text();
    v.operatorName = Label27->text();
    v.mobile = Text24->text();
    return v;
}
