/*
 * Ties the slip boxes of the weighing screen to their behaviour. The constructor connects change
 * and click signals to handlers, and one event hook routes key and focus events of the fields
 * named in a behaviour table. Edits cascade through Qt's textChanged signals from box to box: a
 * checked gross or tare rewrites net, and net or a checked price rewrites the amount. Picks in the
 * lists and key-ups in the vehicle number run database look-ups that fill the charge, payment
 * mark, balance, royalty number, city or tare; a failed look-up shows a critical box and stops
 * there. A change of slip number reads the stored slip and writes every box in a fixed order, so
 * the cascades end with the stored values. SlipMode and WeightOrigins are held by reference and
 * shared with the rest of the screen.
 */
#include "screens/weighing/WeighingSlipEntry.h"

#include "db/Settings.h"
#include "domain/weighing/CameraSnapshot.h"
#include "domain/weighing/Code39.h"
#include "domain/weighing/DerivedValues.h"
#include "domain/weighing/SlipLookups.h"
#include "domain/weighing/SlipMode.h"
#include "domain/weighing/StoredSlip.h"
#include "domain/weighing/WeightOrigins.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "platform/Numbers.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/weighing/EventHook.h"
#include "screens/weighing/ResultGrid.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

namespace {
// One row per watched field, keyed by its object name. highlight colours the field while it has
// focus, selectAll selects a line edit's text on focus in, and enterMovesOn makes Enter move focus
// as Tab would and swallows the key.
struct FieldBehaviour
{
    // Compared with QObject::objectName, so it must match the name the widget carries on the
    // screen exactly.
    const char *name;
    bool highlight;
    bool selectAll;
    bool enterMovesOn;
};

// Text3 and Text4 are left out: their focus and keys belong to the weight capture.
const FieldBehaviour fieldBehaviours[] = {
    {"Text1", true, true, false},    {"Text2", true, false, true},   {"Text5", true, false, false},
    {"Text6", true, false, false},   {"Text7", true, false, false},  {"Text8", true, true, true},
    {"Text9", true, false, false},   {"Text10", true, false, false}, {"Text11", true, false, true},
    {"Text12", true, false, false},  {"Text13", true, false, false}, {"Text14", true, false, false},
    {"Text23", false, true, false},  {"Text24", true, false, true},  {"Text26", true, false, true},
    {"Text27", true, false, true},   {"Text28", true, true, true},   {"Text29", true, true, false},
    {"Combo1", true, false, true},   {"Combo2", true, false, true},  {"Combo8", true, false, true},
    {"Combo9", true, false, true},   {"Combo10", true, false, true}, {"Combo11", true, false, true},
    {"Combo12", true, false, true},  {"Combo3", true, false, true},  {"Combo4", true, false, true},
    {"Combo5", true, false, true},   {"Combo6", true, false, true},  {"Combo7", true, false, true},
    {"Combo13", false, false, true}, {"Combo16", true, false, true}, {"Combo17", true, false, true},
};

// Linear search of the table by object name. It returns null for any widget without a row, such as
// the vehicle number list, and both callers then leave the event alone.
const FieldBehaviour *behaviourOf(const QObject *box)
{
    for (const FieldBehaviour &f : fieldBehaviours)
        if (box->objectName() == QLatin1String(f.name))
            return &f;
    return nullptr;
}

// Both the main Return key and the keypad Enter count.
bool isEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// Callers return right after this, so no box is written from a failed read.
void lookupFailed(const QString &error)
{
    boxes().message(QStringLiteral("The look-up could not be read: %1").arg(error), Dialogs::Icon::Critical);
}
}

// Text3 and Text4 get only their change signals here. The list handlers use activated, which Qt
// emits for an operator's pick but not for setEditText, so showStoredSlip can fill the lists
// without starting look-ups.
WeighingSlipEntry::WeighingSlipEntry(const Controls &controls, SlipMode &mode, WeightCapture::WeightOrigins &origins,
                                     std::function<void()> focusNext, std::function<void()> showAxles, QWidget *screen)
    : QObject(screen), c(controls), m_mode(mode), m_origins(origins), m_focusNext(std::move(focusNext)),
      m_showAxles(std::move(showAxles)), m_screen(screen)
{
    connect(c.slipNo, &QLineEdit::textChanged, this, &WeighingSlipEntry::Text1_Change);
    connect(c.weights.gross, &QLineEdit::textChanged, this, &WeighingSlipEntry::Text3_Change);
    connect(c.weights.tare, &QLineEdit::textChanged, this, &WeighingSlipEntry::Text4_Change);
    connect(c.net, &QLineEdit::textChanged, this, &WeighingSlipEntry::Text5_Change);
    connect(c.charge, &QLineEdit::textChanged, this, &WeighingSlipEntry::Text8_Change);
    connect(c.pricePerTonne, &QLineEdit::textChanged, this, &WeighingSlipEntry::Text28_Change);
    connect(c.amount, &QLineEdit::textChanged, this, &WeighingSlipEntry::Text29_Change);
    connect(c.cashEntry, &QCheckBox::clicked, this, &WeighingSlipEntry::Check1_Click);
    connect(c.party, &QComboBox::activated, this, &WeighingSlipEntry::Combo1_Click);
    connect(c.vehicleType, &QComboBox::activated, this, &WeighingSlipEntry::Combo13_Click);
    connect(c.supplier, &QComboBox::activated, this, &WeighingSlipEntry::Combo17_Click);
    connect(c.payment, &QPushButton::clicked, this, &WeighingSlipEntry::Command18_Click);
    // A mouse click in the list picks a vehicle; keys reach the list through the event hook
    // instead.
    connect(c.vehicleNumbers, &QTableWidget::cellClicked, this, &WeighingSlipEntry::MSHFlexGrid1_Click);

    // Every event of the watched widgets is routed to entryEvent.
    auto *events = new EventHook(this, [this](QObject *watched, QEvent *event) { return entryEvent(watched, event); });
    // Widgets are found under the screen by object name, so renaming a widget without changing its
    // table row drops its behaviour.
    for (const FieldBehaviour &f : fieldBehaviours)
        events->watch(m_screen->findChild<QWidget *>(QString::fromLatin1(f.name)));
    events->watch(c.vehicleNumbers);
}

// Returns true only when a key was consumed, either by the vehicle list or by an Enter that moved
// focus on; focus events and all other events are passed on.
bool WeighingSlipEntry::entryEvent(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The list is checked before the field table because it is watched but has no row of its
        // own.
        if (watched == c.vehicleNumbers)
            return MSHFlexGrid1_KeyPress(key);
        return fieldKeyPress(widget, key);
    }
    // Key release rather than key press, so the vehicle number box already holds the typed
    // character when the look-up reads it.
    case QEvent::KeyRelease:
        if (watched == c.vehicleNo)
            Text2_KeyUp(static_cast<QKeyEvent *>(event));
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // A box or list coming up and going again is no move of the operator's.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // For example, a message box opening over a focused field gives it a FocusOut with
        // ActiveWindowFocusReason, and the highlight is kept.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        fieldFocus(widget, event->type() == QEvent::FocusIn);
        return false;
    }
    default: return false;
    }
}

// Colouring applies to both line edits and lists, select-all only to line edits. Leaving the party
// list also hides the prepaid balance that Combo1_Click may have shown.
void WeighingSlipEntry::fieldFocus(QWidget *box, bool in)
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
    if (!in && box == c.party) {
        c.balanceCaption->hide();
        c.balance->hide();
    }
}

bool WeighingSlipEntry::fieldKeyPress(QWidget *box, QKeyEvent *event)
{
    if (!isEnter(event))
        return false;
    // Only Text23 is handled here. Enter goes to the vehicle number on a new slip and to the slip
    // number otherwise.
    if (box == c.weighbridge) {
        // The key goes on to the box as well.
        (m_mode.isNew() ? c.vehicleNo : c.slipNo)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const FieldBehaviour *f = behaviourOf(box);
    if (!f || !f->enterMovesOn)
        return false;
    // Returning true keeps Enter from also reaching the box that has just lost focus.
    m_focusNext();
    return true;
}

// Numbers::readBox builds the message from the name and the title. On failure, refuse writes "0",
// and that write runs this check again through the box's change signal; "0" passes it.
bool WeighingSlipEntry::numericCheck(QLineEdit *box, const char *name, Numbers::Kind kind)
{
    const Result<double> value = Numbers::readBox(box->text(), kind, QLatin1String(name),
                                                  QStringLiteral("Enter Numeric Values"));
    if (value.ok())
        return true;
    refuse(box, value.error());
    return false;
}

void WeighingSlipEntry::refuse(QLineEdit *box, const QString &message)
{
    boxes().message(message);
    // The "0" runs this box's change handling again, which carries the values on. Selected, it is
    // replaced by the next key instead of being typed around.
    box->setText(QStringLiteral("0"));
    box->selectAll();
}

// When it is shown, the barcode follows the gross text on every change, before the check. Net is
// rewritten only for a text that passes, and writing net then fires Text5_Change and so the
// amount.
void WeighingSlipEntry::Text3_Change()
{
    if (c.barcode->isVisibleTo(m_screen))
        DrawCode39(c.weights.gross->text(), c.barcode);
    if (!numericCheck(c.weights.gross, "gross weight", Numbers::Kind::Weight))
        return;
    c.net->setText(DerivedValues::netAfterGrossChange(c.weights.gross->text(), c.weights.tare->text()));
}

// Same path as the gross: a refused tare leaves net alone until the "0" written by refuse passes
// the check.
void WeighingSlipEntry::Text4_Change()
{
    if (!numericCheck(c.weights.tare, "tare weight", Numbers::Kind::Weight))
        return;
    c.net->setText(DerivedValues::netAfterTareChange(c.weights.gross->text(), c.weights.tare->text()));
}

// Net is not checked itself; every change of it, typed or derived, recomputes the amount.
void WeighingSlipEntry::Text5_Change() { showAmount(); }

// Charge and amount are only checked; nothing is derived from them.
void WeighingSlipEntry::Text8_Change() { numericCheck(c.charge, "charge", Numbers::Kind::Amount); }

// The amount follows only a price that passes the check.
void WeighingSlipEntry::Text28_Change()
{
    if (numericCheck(c.pricePerTonne, "price per tonne", Numbers::Kind::Rate))
        showAmount();
}

void WeighingSlipEntry::Text29_Change() { numericCheck(c.amount, "amount", Numbers::Kind::Amount); }

void WeighingSlipEntry::showAmount()
{
    // No value comes back when the result does not fit. The refusal then writes "0" into the
    // amount, and that passes Text29_Change's check.
    const std::optional<QString> amount = DerivedValues::amount(c.net->text(), c.pricePerTonne->text());
    if (!amount) {
        // Beyond what an amount can hold: refused as a typed non-number would be.
        refuse(c.amount, QStringLiteral("Enter Numeric Values"));
        return;
    }
    c.amount->setText(*amount);
}

void WeighingSlipEntry::setPaymentMark(const QString &caption)
{
    c.payment->setText(caption);
    // Only the exact caption "CASH" is green; an empty or lower-case caption is red.
    const QColor face = caption == QLatin1String("CASH") ? QColor(0, 255, 0) : QColor(255, 0, 0);
    QPalette p = c.payment->palette();
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::Window, face);
    c.payment->setPalette(p);
}

// Copies every box as shown, with no parsing; the six user fields keep their order in userFields.
SlipTexts WeighingSlipEntry::texts() const
{
    SlipTexts v;
    v.slipNo = c.slipNo->text();
    v.weighbridge = c.weighbridge->text();
    v.vehicleNo = c.vehicleNo->text();
    v.party = c.party->currentText();
    v.supplier = c.supplier->currentText();
    v.vehicleType = c.vehicleType->currentText();
    v.material = c.material->currentText();
    v.gross = c.weights.gross->text();
    v.grossMode = c.weights.grossMode->text();
    v.grossDate = c.weights.grossDate->text();
    v.grossTime = c.weights.grossTime->text();
    v.tare = c.weights.tare->text();
    v.tareMode = c.weights.tareMode->text();
    v.tareDate = c.weights.tareDate->text();
    v.tareTime = c.weights.tareTime->text();
    v.net = c.net->text();
    v.charge = c.charge->text();
    v.pricePerTonne = c.pricePerTonne->text();
    v.amount = c.amount->text();
    v.royaltyNo = c.royaltyNo->text();
    v.city = c.city->currentText();
    v.inOut = c.inOut->currentText();
    v.challan = c.challan->text();
    v.transporter = c.transporter->currentText();
    v.source = c.source->currentText();
    v.destination = c.destination->currentText();
    v.bags = c.bags->text();
    for (int i = 0; i < 6; ++i)
        v.userFields[i] = c.userFields[i]->currentText();
    v.picturePath = c.picturePath->text();
    v.payment = c.payment->text();
    v.operatorName = c.operatorName->text();
    v.mobile = c.mobile->text();
    return v;
}

// The lists unlocked here are city, supplier, party, in/out, transporter, source, destination and
// the six user fields; SlipMode is told last.
void WeighingSlipEntry::unlockForCorrection()
{
    // Every field of the slip can be corrected; the tare box is enabled but stays read-only.
    c.vehicleNo->setReadOnly(false);
    c.weights.gross->setReadOnly(false);
    c.weights.gross->setEnabled(true);
    c.weights.tare->setEnabled(true);
    for (QLineEdit *box : {c.net, c.weights.grossMode, c.weights.tareMode, c.charge, c.weights.grossDate,
                           c.weights.tareDate, c.royaltyNo, c.weights.grossTime, c.weights.tareTime})
        box->setReadOnly(false);
    for (LockableComboBox *list : {c.city, c.supplier, c.party})
        list->setLocked(false);
    c.remove->setEnabled(true);
    c.inOut->setLocked(false);
    c.challan->setReadOnly(false);
    for (LockableComboBox *list : {c.transporter, c.source, c.destination})
        list->setLocked(false);
    for (QLineEdit *box : {c.bags, c.picturePath, c.pricePerTonne, c.amount})
        box->setReadOnly(false);
    for (LockableComboBox *list : c.userFields)
        list->setLocked(false);
    m_mode.unlock();
}

// Every box and list is locked and the remove button is turned off. Then each weight box and its
// capture button are enabled only while its value reads as zero.
void WeighingSlipEntry::lockAfterPick()
{
    for (QLineEdit *box : {c.vehicleNo, c.weights.gross, c.weights.tare, c.net, c.weights.grossMode, c.weights.tareMode,
                           c.weights.grossDate, c.weights.tareDate, c.royaltyNo, c.weights.grossTime,
                           c.weights.tareTime, c.challan, c.bags, c.picturePath})
        box->setReadOnly(true);
    for (LockableComboBox *list :
         {c.city, c.supplier, c.party, c.vehicleType, c.inOut, c.transporter, c.source, c.destination})
        list->setLocked(true);
    for (LockableComboBox *list : c.userFields)
        list->setLocked(true);
    c.material->setLocked(true);
    c.remove->setEnabled(false);
    // A running capture goes on into its box even when the box ends disabled.
    const bool noGross = Numbers::valueOr(c.weights.gross->text(), 0) == 0;
    c.grossCaption->setEnabled(noGross);
    c.weights.gross->setEnabled(noGross);
    const bool noTare = Numbers::valueOr(c.weights.tare->text(), 0) == 0;
    c.tareCaption->setEnabled(noTare);
    c.weights.tare->setEnabled(noTare);
}

void WeighingSlipEntry::showClock(const QDateTime &now)
{
    // Date and time are separated by three spaces; their formats come from DateText.
    c.clock->setText(DateText::shown(now.date()) + QStringLiteral("   ") + DateText::time(now.time()));
}

// --- Look-ups ---

void WeighingSlipEntry::Check1_Click(bool ticked) { m_mode.setCashEntry(ticked); }

void WeighingSlipEntry::Command18_Click()
{
    // Any caption other than "CASH", including one never set, flips to "CASH".
    setPaymentMark(c.payment->text() == QLatin1String("CASH") ? QStringLiteral("DEBIT") : QStringLiteral("CASH"));
}

void WeighingSlipEntry::Combo1_Click()
{
    // The Other settings are read again on every pick. chdb turns on the party's payment mark and
    // usecredit the prepaid balance.
    const Settings::Values other = Settings::first<Settings::Other>();
    if (other.failed()) {
        lookupFailed(other.error());
        return;
    }
    const QString party = c.party->currentText();
    if (other.on(Settings::Other::chdb)) {
        const SlipLookups::Found payment = SlipLookups::partyPayment(party);
        if (!payment.ok()) {
            lookupFailed(payment.error());
            return;
        }
        // A Found carries two checks: ok() is the read, and the inner optional says whether the
        // party had a value.
        if (*payment)
            setPaymentMark(**payment);
    }
    if (other.on(Settings::Other::usecredit)) {
        // Reset before the look-up, so a failed read or a party without a balance leaves "0"
        // rather than the last party's figure. The caption and label are only shown, never hidden,
        // here.
        c.balance->setText(QStringLiteral("0"));
        const SlipLookups::Found balance = SlipLookups::prepaidBalance(party);
        if (!balance.ok()) {
            lookupFailed(balance.error());
            return;
        }
        if (*balance) {
            c.balanceCaption->show();
            c.balance->show();
            c.balance->setText(**balance);
        }
    }
}

void WeighingSlipEntry::Combo13_Click()
{
    // The charge of the gross on screen now; a later gross keeps it until the type is picked again.
    c.charge->setText(QStringLiteral("0"));
    // The rate depends on the vehicle type and on the gross read as a number, 0 when it does not
    // read as one. Writing the charge runs Text8_Change's check.
    const SlipLookups::Found rate = SlipLookups::rate(c.vehicleType->currentText(),
                                                      Numbers::valueOr(c.weights.gross->text(), 0));
    if (!rate.ok()) {
        lookupFailed(rate.error());
        return;
    }
    if (*rate)
        c.charge->setText(**rate);
}

void WeighingSlipEntry::Combo17_Click()
{
    const Result<std::optional<SlipLookups::SupplierSlip>> last = SlipLookups::lastSlipOfSupplier(
        c.supplier->currentText());
    if (!last.ok()) {
        lookupFailed(last.error());
        return;
    }
    // A supplier without slips empties both.
    const SlipLookups::SupplierSlip shown = last->value_or(SlipLookups::SupplierSlip{});
    // Both boxes are written even for an empty SupplierSlip, so the previous supplier's values do
    // not remain.
    c.royaltyNo->setText(shown.royaltyNo);
    c.city->setEditText(shown.city);
}

void WeighingSlipEntry::Text2_KeyUp(QKeyEvent *event)
{
    // Runs on every key release in the vehicle number, Escape included, but does nothing on an
    // empty box or with autotare off.
    if (c.vehicleNo->text().isEmpty())
        return;
    const Settings::Values other = Settings::first<Settings::Other>();
    if (other.failed()) {
        lookupFailed(other.error());
        return;
    }
    if (!other.on(Settings::Other::autotare))
        return;
    const SqlResult numbers = SlipLookups::vehicleNumbersStartingWith(c.vehicleNo->text());
    if (!numbers.ok) {
        lookupFailed(numbers.error);
        return;
    }
    if (numbers.isEmpty()) {
        c.vehicleNumbers->hide();
        return;
    }
    fillGrid(c.vehicleNumbers, numbers);
    if (c.tag->isVisibleTo(m_screen)) {
        c.vehicleNumbers->hide();   // unattended weighing fills the vehicle from the tag
    } else if (m_mode.isNew()) {
        c.vehicleNumbers->show();
        c.vehicleNumbers->raise();
        // Only the first column is widened.
        c.vehicleNumbers->setColumnWidth(0, Twips::toPixels(2000));
    }
    // Escape hides the list after it has been filled, so its contents still match the box.
    if (event->key() == Qt::Key_Escape)
        c.vehicleNumbers->hide();
}

void WeighingSlipEntry::pickVehicle()
{
    // currentRow and currentColumn are -1 when nothing is current, so they are clamped to 0. With
    // no selection the first cell, item(0, 0), is picked.
    const int row = qMax(0, c.vehicleNumbers->currentRow());
    const int column = qMax(0, c.vehicleNumbers->currentColumn());
    const QTableWidgetItem *cell = c.vehicleNumbers->item(row, column);
    if (!cell)
        return;
    // setText fires no key release, so picking does not run Text2_KeyUp and refill the list.
    c.vehicleNo->setText(cell->text());
    const SlipLookups::Found tare = SlipLookups::rememberedTare(c.vehicleNo->text());
    if (!tare.ok()) {
        lookupFailed(tare.error());
        return;
    }
    // No date or time with it: the operator still confirms the tare before the slip is saved.
    if (*tare)
        c.weights.tare->setText(**tare);
}

void WeighingSlipEntry::MSHFlexGrid1_Click()
{
    // Focus goes to the vehicle number first so that m_focusNext moves on from there rather than
    // from the list.
    pickVehicle();
    // On from the vehicle number, as Tab would go.
    c.vehicleNo->setFocus(Qt::OtherFocusReason);
    m_focusNext();
    c.vehicleNumbers->hide();
}

// Besides Enter, Escape and any key that types a character also pick the highlighted number, and
// the key is swallowed. Only Enter moves focus on, to the party list.
bool WeighingSlipEntry::MSHFlexGrid1_KeyPress(QKeyEvent *event)
{
    const bool enter = isEnter(event);
    // Keys without a character (arrows, page keys) move in the list.
    if (!enter && event->key() != Qt::Key_Escape && event->text().isEmpty())
        return false;
    pickVehicle();
    if (enter)
        c.party->setFocus(Qt::OtherFocusReason);
    c.vehicleNumbers->hide();
    return true;
}

// --- The slip loader ---

void WeighingSlipEntry::Text1_Change() { loadSlip(); }

void WeighingSlipEntry::loadSlip()
{
    // A read that fails leaves the screen as it was, as a number without a slip does.
    const Result<std::optional<SlipValues>> slip = StoredSlip::read(Numbers::valueOr(c.slipNo->text(), 0),
                                                                    c.weighbridge->text());
    if (slip.ok() && *slip) {
        showStoredSlip(**slip);
        showSlipPicture();
    }
    // Axles are shown whenever the axle total box is visible, whether or not a slip was found.
    if (c.axleTotal->isVisibleTo(m_screen))
        m_showAxles();
}

void WeighingSlipEntry::showStoredSlip(const SlipValues &slip)
{
    // SlipTexts::shown turns the stored values into the texts the boxes show.
    const SlipTexts v = SlipTexts::shown(slip);
    // In this order: each box runs its own change handling, and the stored net and amount come after
    // the weights and the price, so they stand as stored.
    c.party->setEditText(v.party);
    c.material->setEditText(v.material);
    c.vehicleNo->setText(v.vehicleNo);
    c.vehicleType->setEditText(v.vehicleType);
    c.weights.gross->setText(v.gross);
    c.weights.tare->setText(v.tare);
    m_origins.forget();   // also where a box showed the same text already
    c.net->setText(v.net);
    c.charge->setText(v.charge);
    c.weights.grossMode->setText(v.grossMode);
    c.weights.tareMode->setText(v.tareMode);
    c.royaltyNo->setText(v.royaltyNo);
    c.city->setEditText(v.city);
    c.supplier->setEditText(v.supplier);
    c.weights.grossDate->setText(v.grossDate);
    c.weights.grossTime->setText(v.grossTime);
    c.weights.tareDate->setText(v.tareDate);
    c.weights.tareTime->setText(v.tareTime);
    c.picturePath->setText(v.picturePath);
    c.inOut->setEditText(v.inOut);
    c.challan->setText(v.challan);
    c.transporter->setEditText(v.transporter);
    c.source->setEditText(v.source);
    c.destination->setEditText(v.destination);
    c.bags->setText(v.bags);
    c.pricePerTonne->setText(v.pricePerTonne);
    c.amount->setText(v.amount);
    for (int i = 0; i < 6; ++i)
        c.userFields[i]->setEditText(v.userFields[i]);
    // The mark is set last; a stored caption other than "CASH" shows red.
    setPaymentMark(v.payment);
}

void WeighingSlipEntry::showSlipPicture()
{
    // A slip whose picture cannot be read shows none, never the picture of the slip shown before.
    const QImage picture = c.picturePath->text().isEmpty() ? QImage() : CameraSnapshot::load(c.picturePath->text());
    if (picture.isNull())
        c.picture->clear();
    else
        c.picture->setPixmap(QPixmap::fromImage(picture));
}
