#include "screens/weighing/WeighingFunctionKeys.h"

#include "domain/weighing/SlipFinder.h"
#include "domain/weighing/SlipMode.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "screens/app/Logout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {
bool isFunctionKey(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F8; }

void readFailed(const QString &what, const QString &error)
{
    boxes().message(QStringLiteral("%1 could not be read: %2").arg(what, error), Dialogs::Icon::Critical);
}
}

WeighingFunctionKeys::WeighingFunctionKeys(const Controls &controls, SlipMode &slipMode,
                                           WeightCapture::Capture &capturing, Screen screen, QObject *parent)
    : QObject(parent), c(controls), slipMode(slipMode), capturing(capturing), screen(std::move(screen))
{
}

bool WeighingFunctionKeys::keyReleased(QKeyEvent *event)
{
    if (!isFunctionKey(event->key()))
        return false;
    // A held key repeats: it acts once, when it is let go. Shift, Ctrl and Alt make no difference.
    if (!event->isAutoRepeat())
        functionKeyUp(event->key());
    return true;
}

void WeighingFunctionKeys::send(Qt::Key key)
{
    QMetaObject::invokeMethod(this, [this, key] { functionKeyUp(key); }, Qt::QueuedConnection);
}

void WeighingFunctionKeys::functionKeyUp(int key)
{
    // A logout is never lost: while a command runs it waits for the command's end.
    if (key == Qt::Key_F7) {
        F7_KeyUp();
        return;
    }
    if (screen.commandRunning())
        return;
    if (key == Qt::Key_F8) {
        screen.unattended();   // guards its own save
        return;
    }
    // F5 waits in its box: meanwhile Save, Print and the keys are ignored and a close waits.
    screen.runAsCommand([this, key] {
        switch (key) {
        case Qt::Key_F1: F1_KeyUp(); break;
        case Qt::Key_F2: F2_KeyUp(); break;
        case Qt::Key_F3: F3_KeyUp(); break;
        case Qt::Key_F4: F4_KeyUp(); break;
        case Qt::Key_F5: F5_KeyUp(); break;
        case Qt::Key_F6: F6_KeyUp(); break;
        default: break;
        }
    });
}

void WeighingFunctionKeys::F1_KeyUp()
{
    if (!c.gross->isEnabled())
        return;   // the shown slip has its gross already
    // Axle weighing: the gross is the sum of the axles, not the scale's reading.
    if (c.axleTotal->isVisibleTo(c.axleTotal->parentWidget())) {
        c.gross->setText(c.axleTotal->text());
        return;
    }
    takeWeight(true);
}

void WeighingFunctionKeys::F2_KeyUp()
{
    if (!c.tare->isEnabled())
        return;
    takeWeight(false);
}

void WeighingFunctionKeys::takeWeight(bool gross)
{
    // A new weighing: the words of the last save no longer speak of what the boxes show.
    if (screen.captureWeight(gross))
        c.status->clear();
}

void WeighingFunctionKeys::F3_KeyUp()
{
    if (!screen.startNewSlip())
        return;
    // Beyond the activation's new slip: every entry box open and at its default.
    c.charge->setReadOnly(false);
    for (QLineEdit *box : c.cleared + c.opened)
        box->setReadOnly(false);
    for (LockableComboBox *list : c.lists)
        list->setLocked(false);
    for (LockableComboBox *list : c.lists)
        list->setEditText(QString());
    for (QLineEdit *box : c.cleared)
        box->clear();
    c.picture->clear();
    c.status->clear();
    // Emptying a tag ends a gross capture that the tag started.
    c.tag->clear();
    screen.setPaymentMark(QStringLiteral("CASH"));
}

void WeighingFunctionKeys::F4_KeyUp()
{
    c.vehicles->hide();
    slipMode.end();
    capturing.end();
    c.gross->setEnabled(true);
    c.tare->setEnabled(true);
    c.pending->hide();
    const SlipFinder::Found last = SlipFinder::last(c.bridge->text());
    if (!last.ok()) {
        readFailed(QStringLiteral("The last slip"), last.error());
        return;
    }
    // A weighbridge without slips keeps the number shown, read-only all the same.
    showSlipReadOnly(*last);
}

void WeighingFunctionKeys::F5_KeyUp()
{
    const QString answer = boxes().input(QStringLiteral("Enter Slip No.,Find Slip"), {}, {});
    const SlipFinder::Found found = SlipFinder::typed(answer, c.bridge->text());
    if (!found.ok()) {
        readFailed(QStringLiteral("The slip"), found.error());
        return;
    }
    // Not found: no message, and the screen and its modes stay as they were.
    if (*found)
        showSlipReadOnly(*found);
}

void WeighingFunctionKeys::showSlipReadOnly(const std::optional<qint64> &slip)
{
    if (slip) {
        const QString number = QString::number(*slip);
        // The slip shown already is shown again as stored, not as changed since.
        if (c.slip->text() == number)
            screen.reloadSlip();
        else
            c.slip->setText(number);
    }
    // Read-only but for a missing gross or tare, which F1 or F2 can still capture.
    screen.lockEntryAfterPick();
    c.status->clear();
}

void WeighingFunctionKeys::F6_KeyUp()
{
    // The rows as last loaded; the slip picked from them is completed by the next save.
    c.pending->show();
    c.pending->setFocus();
    c.pending->viewport()->update();
    slipMode.startEditing();
}

void WeighingFunctionKeys::F7_KeyUp()
{
    // The screen is closed from inside its own key: nothing of it is touched afterwards.
    Logout::run();
}
