// The password frames: unlock, control panel, and the three password changes.
#include "screens/weighing/weightment.h"

#include "domain/app/ScreenPasswords.h"
#include "domain/app/UserLogin.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using ScreenPasswords::Which;

void weightment::showFrame(QGroupBox *frame, QLineEdit *firstBox)
{
    frame->show();
    // Raised so the frame is drawn over the panels around it.
    frame->raise();
    firstBox->setFocus();
}

void weightment::Command11_Click()
{
    if (Text18->text().isEmpty()) {
        boxes().message(QStringLiteral("Please enter password"));
        // An empty password leaves the frame open, unlike the other outcomes.
        return;
    }
    const ScreenPasswords::Check check = ScreenPasswords::check(Which::Unlock, Text18->text());
    // A read error and a wrong password are told apart. In both cases nothing is unlocked.
    if (!check.ok) {
        boxes().message(QStringLiteral("The password could not be checked: %1").arg(check.error),
                        Dialogs::Icon::Critical);
    } else if (check.matches) {
        // Every field of the slip can be corrected; the tare box is enabled but stays read-only.
        Text2->setReadOnly(false);
        Text3->setReadOnly(false);
        Text3->setEnabled(true);
        Text4->setEnabled(true);
        for (QLineEdit *box : {Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12, Text13})
            box->setReadOnly(false);
        for (LockableComboBox *list : {Combo16, Combo17, Combo1})
            list->setLocked(false);
        Command14->setEnabled(true);
        Combo6->setLocked(false);
        Text26->setReadOnly(false);
        for (LockableComboBox *list : {Combo5, Combo7, Combo4})
            list->setLocked(false);
        for (QLineEdit *box : {Text27, Text25, Text28, Text29})
            box->setReadOnly(false);
        for (LockableComboBox *list : {Combo2, Combo8, Combo9, Combo10, Combo11, Combo12})
            list->setLocked(false);
        // Marks the slip as under correction, as picking a pending slip does.
        editingSlip = true;
    } else {
        boxes().message(QStringLiteral("Wrong Password"));
    }
    // After any check, whatever its outcome, the box is cleared and the frame closed.
    Text18->clear();
    Frame2->hide();
}

void weightment::Command16_Click() { Frame2->hide(); }

void weightment::Command24_Click()
{
    const ScreenPasswords::Check check = ScreenPasswords::check(Which::ControlPanel, Text20->text());
    // The frame is closed and the box cleared before the control panel opens.
    if (check.ok && check.matches) {
        Frame5->hide();
        Text20->clear();
        openControlPanel();
        return;
    }
    // On a read error or a wrong password, the frame still closes and the box is cleared, as on
    // success.
    if (!check.ok)
        boxes().message(QStringLiteral("The password could not be checked: %1").arg(check.error),
                        Dialogs::Icon::Critical);
    else
        boxes().message(QStringLiteral("Wrong Password Try Later"));
    Frame5->hide();
    Text20->clear();
}

void weightment::Command23_Click()
{
    Frame5->hide();
    Text20->clear();
}

void weightment::changePassword(int which, QGroupBox *frame, QLineEdit *oldBox, QLineEdit *newBox, const QString &done)
{
    // Without the password-change right the click does nothing, and the frame and boxes stay as
    // they are.
    if (!UserLogin::allowedNow(&UserRights::allowpwdchg))
        return;
    const ScreenPasswords::Change change =
        ScreenPasswords::change(static_cast<Which>(which), oldBox->text(), newBox->text());
    switch (change.outcome) {
    case ScreenPasswords::Outcome::Changed:
        boxes().message(done, Dialogs::Icon::Information);
        // Only a successful change closes the frame.
        oldBox->clear();
        newBox->clear();
        frame->hide();
        break;
    // A wrong old password clears both boxes but keeps the frame open for another try.
    case ScreenPasswords::Outcome::OldDoesNotMatch:
        boxes().message(
            QStringLiteral("CANNOT CHANGE PASSWORD OLD PASSWORD DOES NOT MATCH CHECK CAPS LOCK STATUS IS ON"));
        oldBox->clear();
        newBox->clear();
        break;
    case ScreenPasswords::Outcome::NewEmpty:
        boxes().message(QStringLiteral("Please enter the new password"));
        // The old password is kept, and focus goes to the empty new box.
        newBox->setFocus();
        break;
    case ScreenPasswords::Outcome::Failed:
        // A failed change clears nothing, so the entries can be tried again.
        boxes().message(QStringLiteral("The password could not be changed: %1").arg(change.error),
                        Dialogs::Icon::Critical);
        break;
    }
}

void weightment::Command19_Click()
{
    // The unlock pair: frame 3, old password in Text15, new in Text16.
    changePassword(int(Which::Unlock), Frame3, Text15, Text16, QStringLiteral("Password For Unlock Changed Successfully"));
}

void weightment::Command22_Click()
{
    // The delete pair: old password in Text19, new in Text17.
    changePassword(int(Which::Delete), Frame4, Text19, Text17, QStringLiteral("Password For Delete Changed Successfully"));
}

void weightment::Command25_Click()
{
    // The control panel pair: old password in Text21, new in Text22.
    changePassword(int(Which::ControlPanel), Frame6, Text21, Text22,
                   QStringLiteral("Password For Cpanel Changed Successfully"));
}

void weightment::Command20_Click()
{
    // Each cancel hides its frame and clears both boxes, so no typed password stays for the next
    // opening.
    Frame3->hide();
    Text15->clear();
    Text16->clear();
}

void weightment::Command21_Click()
{
    Frame4->hide();
    Text19->clear();
    Text17->clear();
}

void weightment::Command26_Click()
{
    Frame6->hide();
    Text21->clear();
    Text22->clear();
}
