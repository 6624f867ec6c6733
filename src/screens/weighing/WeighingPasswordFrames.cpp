/*
 * Wires the weighing screen's five password frames to their buttons and checks what is typed in
 * them through ScreenPasswords. The constructor connects each frame's Ok and Cancel, and also
 * Enter in the control-panel box. show raises a frame and focuses its first box. A matching unlock
 * password calls the screen's callback, and the control-panel password opens the "portt.password"
 * screen. Each change frame sends the old and new password to ScreenPasswords::change, under the
 * stored password that storedAs maps it to. Every check and change runs under a busy cursor, and a
 * failed database call is reported in an error box, apart from a wrong password.
 */
#include "screens/weighing/WeighingPasswordFrames.h"

#include "domain/app/ScreenPasswords.h"
#include "domain/app/UserLogin.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "screens/app/ScreenOpeners.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Unlock and ChangeUnlock map to one stored password, and ControlPanel and ChangeControlPanel to
// another, so a change alters what the matching check frame accepts.
ScreenPasswords::Which storedAs(WeighingPasswordFrames::Which which)
{
    using W = WeighingPasswordFrames::Which;
    switch (which) {
    case W::Unlock:
    case W::ChangeUnlock: return ScreenPasswords::Which::Unlock;
    case W::ChangeDelete: return ScreenPasswords::Which::Delete;
    case W::ControlPanel:
    case W::ChangeControlPanel: return ScreenPasswords::Which::ControlPanel;
    }
    Q_UNREACHABLE();
}
}

WeighingPasswordFrames::WeighingPasswordFrames(const Controls &controls, std::function<void()> unlocked,
                                               QObject *parent)
    : QObject(parent), c(controls), m_unlocked(std::move(unlocked))
{
    connect(c.unlock.ok, &QPushButton::clicked, this, &WeighingPasswordFrames::Command11_Click);
    connect(c.controlPanel.ok, &QPushButton::clicked, this, &WeighingPasswordFrames::Command24_Click);
    // Enter in the box is its Ok, as in the card login's control-panel password prompt.
    connect(c.controlPanel.password, &QLineEdit::returnPressed, this, &WeighingPasswordFrames::Command24_Click);
    // Each change frame's Ok carries its own success words; otherwise all three go through the
    // same changePassword.
    const QList<std::pair<Which, QString>> changes{
        {Which::ChangeUnlock, QStringLiteral("Password For Unlock Changed Successfully")},
        {Which::ChangeDelete, QStringLiteral("Password For Delete Changed Successfully")},
        {Which::ChangeControlPanel, QStringLiteral("Password For Cpanel Changed Successfully")}};
    for (const auto &change : changes)
        connect(frameOf(change.first).ok, &QPushButton::clicked, this,
                [this, which = change.first, done = change.second] { changePassword(which, done); });
    // Both check frames get a Cancel too; cancel decides what each one clears.
    for (Which which :
         {Which::Unlock, Which::ChangeUnlock, Which::ChangeDelete, Which::ControlPanel, Which::ChangeControlPanel})
        connect(frameOf(which).cancel, &QPushButton::clicked, this, [this, which] { cancel(which); });
}

const WeighingPasswordFrames::Frame &WeighingPasswordFrames::frameOf(Which which) const
{
    switch (which) {
    case Which::Unlock: return c.unlock;
    case Which::ChangeUnlock: return c.changeUnlock;
    case Which::ChangeDelete: return c.changeDelete;
    case Which::ControlPanel: return c.controlPanel;
    case Which::ChangeControlPanel: return c.changeControlPanel;
    }
    Q_UNREACHABLE();
}

void WeighingPasswordFrames::show(Which which)
{
    const Frame &f = frameOf(which);
    f.frame->show();
    f.frame->raise();
    // In a change frame this is the old-password box, since password holds the old password there.
    f.password->setFocus();
}

void WeighingPasswordFrames::cancel(Which which)
{
    const Frame &f = frameOf(which);
    f.frame->hide();
    // The unlock box keeps what was typed until the next try.
    if (which == Which::Unlock)
        return;
    // The control-panel frame has no newPassword (null), so only its single box is cleared.
    f.password->clear();
    if (f.newPassword)
        f.newPassword->clear();
}

void WeighingPasswordFrames::Command11_Click()
{
    QLineEdit *box = c.unlock.password;
    // Only the unlock frame refuses an empty entry up front; the control-panel Ok sends an empty
    // box to the check like any other text.
    if (box->text().isEmpty()) {
        boxes().message(QStringLiteral("Please enter password"));
        return;
    }
    const Result<bool> check = BusyCursor::during(
        [box] { return ScreenPasswords::check(ScreenPasswords::Which::Unlock, box->text()); });
    if (!check.ok())
        boxes().message(QStringLiteral("The password could not be checked: %1").arg(check.error()),
                        Dialogs::Icon::Critical);
    else if (check.value())
        m_unlocked();
    else
        boxes().message(QStringLiteral("Wrong Password"));
    // Whatever the outcome (match, mismatch or failed check), Ok empties the box and hides the
    // frame, so another try starts from show; only Cancel keeps the typed text.
    box->clear();
    c.unlock.frame->hide();
}

void WeighingPasswordFrames::Command24_Click()
{
    QLineEdit *box = c.controlPanel.password;
    const Result<bool> check = BusyCursor::during(
        [box] { return ScreenPasswords::check(ScreenPasswords::Which::ControlPanel, box->text()); });
    // valueOr(false) treats a failed check as no match here; the ok() test below then tells a
    // failure apart from a wrong password.
    if (check.valueOr(false)) {
        c.controlPanel.frame->hide();
        box->clear();
        ScreenOpeners::open(QStringLiteral("portt.password"));
        return;
    }
    if (!check.ok())
        boxes().message(QStringLiteral("The password could not be checked: %1").arg(check.error()),
                        Dialogs::Icon::Critical);
    else
        boxes().message(QStringLiteral("Wrong Password Try Later"));
    c.controlPanel.frame->hide();
    box->clear();
}

void WeighingPasswordFrames::changePassword(Which which, const QString &done)
{
    // Without the password-change right at this moment, Ok returns at once and leaves both boxes
    // as typed.
    if (!UserLogin::allowedNow(&UserRights::allowpwdchg))
        return;
    const Frame &f = frameOf(which);
    const Result<ScreenPasswords::Outcome> change = BusyCursor::during(
        [&] { return ScreenPasswords::change(storedAs(which), f.password->text(), f.newPassword->text()); });
    if (!change.ok()) {
        boxes().message(QStringLiteral("The password could not be changed: %1").arg(change.error()),
                        Dialogs::Icon::Critical);
        return;
    }
    switch (change.value()) {
    case ScreenPasswords::Outcome::Changed:
        boxes().message(done, Dialogs::Icon::Information);
        f.password->clear();
        f.newPassword->clear();
        f.frame->hide();
        break;
    // A mismatch clears both boxes but leaves the frame open for another try.
    case ScreenPasswords::Outcome::OldDoesNotMatch:
        boxes().message(
            QStringLiteral("CANNOT CHANGE PASSWORD OLD PASSWORD DOES NOT MATCH CHECK CAPS LOCK STATUS IS ON"));
        f.password->clear();
        f.newPassword->clear();
        break;
    // The old password stays typed, and focus moves to the empty new-password box.
    case ScreenPasswords::Outcome::NewEmpty:
        boxes().message(QStringLiteral("Please enter the new password"));
        f.newPassword->setFocus();
        break;
    }
}
