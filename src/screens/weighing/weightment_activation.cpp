// The activation: each time the weighing screen becomes the active child window it sets itself up
// from the stored settings and starts a new slip. The key preview lives here too.
#include "screens/weighing/weightment.h"

#include "screens/weighing/WeighingAxles.h"
#include "screens/weighing/WeighingCapture.h"

#include "db/Settings.h"
#include "domain/app/UserLogin.h"
#include "domain/weighing/FieldCaptions.h"
#include "domain/weighing/PanelPositions.h"
#include "domain/weighing/SlipNumbers.h"
#include "domain/weighing/TabOrder.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "platform/Numbers.h"
#include "platform/PictureBox.h"
#include "platform/Speaker.h"
#include "platform/Twips.h"
#include "screens/app/LoginScreens.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {
// Shows each listed control in turn and never hides any, so one call covers a switch that brings
// several controls into view together.
void showAll(std::initializer_list<QWidget *> controls)
{
    for (QWidget *w : controls)
        w->show();
}

}

// Runs on each activation. It applies the colours, closes the login screens, makes the speaker and
// sets the short-date format, then runs the steps in order. The first step that returns false ends
// the activation, so the later steps and the indicator links run only once every earlier step has
// succeeded.
void weightment::Form_Activate()
{
    // Colours first, the input font only once the entry is unlocked (so not after a failed date format);
    // a missing colour row or a Null colour leaves the look as designed.
    using Settings::Colour;
    const Settings::Values colour = Settings::row<Colour>(1);
    if (!colour.isNull(Colour::color))
        ApplyBackColor(this, colour.number(Colour::color));
    if (!colour.isNull(Colour::txtcol))
        ApplyForeColor(this, colour.number(Colour::txtcol));

    LoginScreens::closeAll();
    // Assigning to the unique_ptr replaces, and so destroys, the speaker made by the previous
    // activation.
    speechVoice = Speaker::make();

    // When the date format cannot be set, nothing below runs and the entry keeps what it showed.
    if (!DateFormat::instance().setShortDate(QStringLiteral("dd/MM/yyyy"))) {
        boxes().message(QStringLiteral("Failed"));
        return;
    }
    // Evaluation stops at the first false. For example, when placePanels fails, no captions, user,
    // header or slip number are applied. Each failing step has already reported its error through
    // activationFailed.
    if (!applyTabOrder() || !placePanels() || !applyFieldCaptions() || !showLoggedInUser() || !showHeaderAndOptions()
        || !proposeNextSlip())
        return;
    // These three steps cannot fail, so they always run once proposeNextSlip has succeeded.
    unlockEntry();
    applyInputFont();
    clearEntry();
    if (!showOptionalItems())
        return;
    // This font is set after applyInputFont, so it is the one Text14 ends up with, whatever the
    // input font did to it.
    QFont live(QStringLiteral("Times New Roman"));
    live.setPointSizeF(55);
    live.setBold(true);
    live.setItalic(false);
    Text14->setFont(live);
    // The indicator's links are opened only after every step above has succeeded.
    openIndicatorLinks();
}

void weightment::activationFailed(const QString &error)
{
    // The screen keeps what it showed; the next activation tries again.
    boxes().message(QStringLiteral("The weighing screen could not be set up: %1").arg(error), Dialogs::Icon::Critical);
}

bool weightment::applyTabOrder()
{
    const Result<QList<TabOrder::Placement>> stored = TabOrder::read();
    if (!stored.ok()) {
        activationFailed(stored.error());
        return false;
    }
    // m_tabSequence is replaced by the reordered list, so the next activation reorders this result
    // rather than the design order.
    m_tabSequence = TabOrder::apply(m_tabSequence, *stored);
    // Each neighbouring pair of names is linked. For the names A, B and C the calls are
    // setTabOrder(A, B) and then setTabOrder(B, C).
    for (int i = 0; i + 1 < m_tabSequence.size(); ++i)
        QWidget::setTabOrder(control(m_tabSequence.at(i)), control(m_tabSequence.at(i + 1)));
    return true;
}

bool weightment::placePanels()
{
    const Result<PanelPositions::Positions> stored = PanelPositions::read();
    if (!stored.ok()) {
        activationFailed(stored.error());
        return false;
    }
    const QList<PictureBox *> panels = panelsInPairOrder();
    // The i-th stored position goes to the i-th panel of panelsInPairOrder, in twips. An empty
    // position leaves that panel where it is.
    for (int i = 0; i < panels.size(); ++i)
        if (const auto &at = stored->at(i))
            Twips::moveTo(panels.at(i), at->left, at->top);
    return true;
}

bool weightment::applyFieldCaptions()
{
    const Result<QStringList> stored = FieldCaptions::read();
    if (!stored.ok()) {
        activationFailed(stored.error());
        return false;
    }
    // The i-th stored caption row goes to targets[i]. Command1 to Command3 are buttons, so the
    // loop below sets their text through QPushButton rather than QLabel.
    QWidget *const targets[FieldCaptions::rows] = {Label1,  Label2,   Label18,  Label3,   Label4,  Label17,
                                                   Label8,  Command1, Command2, Command3, Label11, Label56,
                                                   Label55, Label54,  Label53,  Label52,  Label51};
    for (int i = 0; i < stored->size(); ++i) {
        if (auto *l = qobject_cast<QLabel *>(targets[i]))
            l->setText(stored->at(i));
        else if (auto *b = qobject_cast<QPushButton *>(targets[i]))
            b->setText(stored->at(i));
    }
    // The menu captions are read back from the labels just set, so the menus show the same words
    // as the screen. Label59 is not a target, so the vehicle-type menu takes whatever Label59
    // already shows.
    FieldMenuCaptions menus;
    menus.party = Label2->text();
    menus.material = Label3->text();
    menus.vehicleType = Label59->text();
    menus.supplier = Label18->text();
    // firstUserField is a row number counted from 1: user field i comes from index firstUserField
    // + i - 1 and is skipped when fewer rows were stored. With firstUserField 12 and 14 rows,
    // fields 0 to 2 are filled from rows 12 to 14, and fields 3 to 5 stay as FieldMenuCaptions
    // starts them.
    for (int i = 0; i < 6; ++i)
        if (FieldCaptions::firstUserField + i <= stored->size())
            menus.userFields[i] = stored->at(FieldCaptions::firstUserField + i - 1);
    MDIForm1::instance()->applyFieldCaptions(menus);
    return true;
}

bool weightment::showLoggedInUser()
{
    // Nobody logged in: no name to put on a slip, and the guarded menus stay hidden.
    const std::optional<LoggedInUser> user = UserLogin::loggedInUser();
    Label27->setText(user ? user->name : QString());
    // The rights menus are applied whether or not anyone is logged in, so this step always returns
    // true.
    MDIForm1::instance()->applyRightsMenus();
    return true;
}

bool weightment::showHeaderAndOptions()
{
    // The pending list is read for whatever weighbridge number Text23 holds at this moment.
    const Result<void> refreshed = RefreshPendingList();
    if (!refreshed.ok()) {
        activationFailed(refreshed.error());
        return false;
    }
    MSHFlexGrid2->setColumnWidth(0, Twips::toPixels(1000));
    MSHFlexGrid2->setColumnWidth(1, Twips::toPixels(1800));

    const Settings::Values other = Settings::first<Settings::Other>();
    const Settings::Values multiwe = Settings::first<Settings::MultiWeigh>();
    const Settings::Values smsset = Settings::first<Settings::Sms>();
    // All three rows are read before any of them is checked. The first failed one is reported, and
    // nothing of the header is shown.
    for (const Settings::Values *row : {&other, &multiwe, &smsset}) {
        if (row->failed()) {
            activationFailed(row->error());
            return false;
        }
    }
    Label7->setText(other.text(Settings::Other::company, QStringLiteral("Weighbridge Demo")));
    Label26->setText(other.text(Settings::Other::addr, QStringLiteral("Address Not Available")));
    if (MDIForm1 *main = MDIForm1::existing())
        main->setWindowTitle(Label7->text());
    // Royalty off hides its captions and boxes and the field panels Picture3[5] and Picture3[6].
    // Royalty on shows nothing here, so those controls keep their current visibility.
    if (other.isOff(Settings::Other::royalty)) {
        for (QWidget *w : {static_cast<QWidget *>(Label8), static_cast<QWidget *>(Label17),
                           static_cast<QWidget *>(Text11), static_cast<QWidget *>(Combo16)})
            w->hide();
        Picture3[5]->hide();
        Picture3[6]->hide();
    }
    if (other.on(Settings::Other::usecharge))
        showAll({Label11, Text8});
    // Here Text23 becomes visible, which makes proposeNextSlip focus it rather than the vehicle
    // number.
    if (multiwe.on(Settings::MultiWeigh::multiweigh)) {
        Label19->show();
        Text23->setEnabled(true);
        Text23->show();
        Text23->setFocus();
    }
    if (smsset.on(Settings::Sms::sms))
        showAll({Text24, Label34, txtLog, Label35});
    // The charge box is made editable whether or not usecharge showed it.
    Text8->setReadOnly(false);
    return true;
}

bool weightment::proposeNextSlip()
{
    // The proposed number depends on the weighbridge named in Text23; a failed read ends the
    // activation before clearEntry runs.
    const Result<qint64> next = SlipNumbers::next(Text23->text());
    if (!next.ok()) {
        activationFailed(next.error());
        return false;
    }
    Text1->setText(QString::number(*next));
    // isVisibleTo(this) judges visibility relative to the screen, so it holds even before the
    // screen itself is shown.
    if (Text23->isVisibleTo(this))
        Text23->setFocus();
    else
        Text2->setFocus();
    return true;
}

void weightment::unlockEntry()
{
    // The weights are locked again: a manual-entry key opens them for one slip only.
    Text3->setReadOnly(true);
    Text4->setReadOnly(true);
    Text2->setReadOnly(false);
    Text3->setEnabled(true);
    Text4->setEnabled(true);
    Text6->setReadOnly(false);
    Text7->setReadOnly(false);
    Text11->setReadOnly(false);
    // Only these five pick lists are unlocked; the other combos are not touched here.
    for (LockableComboBox *c : {Combo16, Combo17, Combo1, Combo3, Combo13})
        c->setLocked(false);
    Command1->setEnabled(true);
    Command2->setEnabled(true);
}

void weightment::applyInputFont()
{
    // A missing colour row or a Null font name leaves the fonts as they are.
    using Settings::Colour;
    // This is the same colour row 1 that Form_Activate reads. The size, bold and italic are used
    // only when a font name is stored.
    const Settings::Values font = Settings::row<Colour>(1);
    const QString name = font.text(Colour::foname);
    if (!name.isEmpty())
        ApplyInputFont(this, name, font.number(Colour::fosize), font.on(Colour::fobold), font.on(Colour::foitalic));
}

void weightment::clearEntry()
{
    Text2->setText(QString());
    Text3->setText(QStringLiteral("0"));
    Text4->setText(QStringLiteral("0"));
    capturing.origins().forget();   // also where a box showed 0 already
    // A new slip's weights are the indicator's until someone types one.
    Text6->setText(QStringLiteral("D"));
    Text7->setText(QStringLiteral("D"));
    Text5->setText(QStringLiteral("0"));
    Text8->setText(QStringLiteral("0"));
    Text9->setText(QString());
    Text10->setText(QString());
    Text12->setText(QString());
    Text13->setText(QString());
    Text11->setText(QString());
    Combo16->setEditText(QString());
    Combo17->setEditText(QString());
    // A new slip starts with the party GENERAL.
    Combo1->setEditText(QStringLiteral("GENERAL"));
    Text28->setText(QStringLiteral("0"));
    Text29->setText(QStringLiteral("0"));
    Combo3->setEditText(QString());
    Combo13->setEditText(QString());
    MSHFlexGrid2->hide();
    // slipMode is reset only after every box has been cleared.
    slipMode.startNew();
}

bool weightment::showOptionalItems()
{
    const Settings::Values usbset = Settings::first<Settings::Usb>();
    const Settings::Values other = Settings::first<Settings::Other>();
    // As in showHeaderAndOptions, both rows are read first, and the first failure ends the
    // activation.
    for (const Settings::Values *row : {&usbset, &other}) {
        if (row->failed()) {
            activationFailed(row->error());
            return false;
        }
    }
    if (usbset.on(Settings::Usb::usbcam))
        showAll({Image1, Text25, cmdSave, cmdStart, cmdStop, lstDevices});

    struct SwitchControls
    {
        Settings::Other column;
        QList<QWidget *> controls;
    };
    // Each column maps to the controls it shows. For example, adfield1 on shows Label56, Combo2
    // and the panel Picture3[12].
    const QList<SwitchControls> switches{
        {Settings::Other::transport, {Label39, Combo5, Picture3[9]}},
        {Settings::Other::challan, {Label36, Text26, Picture3[8]}},
        {Settings::Other::source, {Label37, Combo7, Picture3[10]}},
        {Settings::Other::destination, {Label40, Combo4, Picture3[11]}},
        {Settings::Other::inout, {Label38, Combo6, Picture3[7]}},
        {Settings::Other::bags, {Label41, Text27}},
        {Settings::Other::barcode, {Picture1, Label47}},
        {Settings::Other::usetot, {Text28, Text29, Label46, Label45}},
        {Settings::Other::rfid, {Label48, Text30}},
        {Settings::Other::adfield1, {Label56, Combo2, Picture3[12]}},
        {Settings::Other::adfield2, {Label55, Combo8, Picture3[0]}},
        {Settings::Other::adfield3, {Label54, Combo9, Picture3[1]}},
        {Settings::Other::adfield4, {Label53, Combo10, Picture3[2]}},
        {Settings::Other::adfield5, {Label52, Combo11, Picture3[3]}},
        {Settings::Other::adfield6, {Label51, Combo12, Picture3[4]}},
        {Settings::Other::usecredit, {Check1}},
        {Settings::Other::chdb, {Command18}},
        {Settings::Other::vehtyp, {Label59, Combo13}},
        {Settings::Other::axle, {MSHFlexGrid3, Command7, Label64, Label65, Label66, Text32}},
    };
    // A switch that is off hides nothing here: the items start hidden with each loaded screen.
    for (const SwitchControls &s : switches)
        if (other.on(s.column))
            for (QWidget *w : s.controls)
                w->show();
    // The menus of the royalty and optional-item switches, after those of the rights.
    MDIForm1::instance()->applySettingsMenus();
    // Timer4 starts only when RFID weighing is on; nothing here stops it.
    if (other.on(Settings::Other::rfid))
        Timer4->start();
    // The axle grid is loaded last. A failed read fails the activation even though every optional
    // item is already shown.
    if (other.on(Settings::Other::axle))
        return loadAxles();
    return true;
}

bool weightment::loadAxles()
{
    const Result<void> shown = axles->show();
    if (!shown.ok()) {
        activationFailed(shown.error());
        return false;
    }
    return true;
}

bool weightment::Form_KeyPress(QObject *target, QKeyEvent *event)
{
    // Every character reaches its control upper-cased, but for the password boxes, whose
    // stored passwords may hold lower-case letters.
    const QString text = event->text();
    auto *box = qobject_cast<QLineEdit *>(target);
    const bool passwordBox = box && box->echoMode() == QLineEdit::Password;
    // For a lower-case character, a copy carrying the upper-cased text goes to the same control
    // and the original is consumed. If the copy passes through this preview again, its text is
    // already upper case and it is not sent a second time.
    if (!passwordBox && text != text.toUpper()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), text.toUpper(), event->isAutoRepeat(),
                        event->count());
        QCoreApplication::sendEvent(target, &upper);
        return true;
    }
    // Escape is not consumed here, so capture and then the focused control still receive it after
    // the grid and the unlock frame are hidden.
    if (event->key() == Qt::Key_Escape) {
        MSHFlexGrid2->hide();
        Frame2->hide();   // as the unlock box's Cancel does
    }
    // The weight capture gets the key before the Command11 check, and a key it handles stops here.
    if (capture->keyPress(target, event))
        return true;
    if (target == Command11 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter on the unlock Ok moves on to the next control instead of pressing it.
        focusNextChild();
        return true;
    }
    return false;
}
