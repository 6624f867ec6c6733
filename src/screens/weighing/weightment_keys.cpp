// The function keys of the weighing screen, acting when the key is released whatever control has
// the focus: F1 and F2 capture and speak the weight, F3 new slip, F4 cancel, F5 find, F6 pending
// list, F7 log out, F8 the unattended step.
#include "screens/weighing/weightment.h"

#include "db/Settings.h"
#include "domain/weighing/SlipFinder.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "platform/Speaker.h"
#include "screens/app/Logout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {
bool isFunctionKey(int key) { return key >= Qt::Key_F1 && key <= Qt::Key_F8; }

void readFailed(const QString &what, const QString &error)
{
    boxes().message(QStringLiteral("%1 could not be read: %2").arg(what, error), Dialogs::Icon::Critical);
}
}

bool weightment::Form_KeyUp(QKeyEvent *event)
{
    if (!isFunctionKey(event->key()))
        return false;
    // A held key repeats: it acts once, when it is let go. Shift, Ctrl and Alt make no difference.
    if (!event->isAutoRepeat())
        functionKeyUp(event->key());
    return true;
}

void weightment::sendFunctionKey(Qt::Key key)
{
    QMetaObject::invokeMethod(this, [this, key] { functionKeyUp(key); }, Qt::QueuedConnection);
}

void weightment::functionKeyUp(int key)
{
    // A logout is never lost: while a command runs it waits for the command's end.
    if (key == Qt::Key_F7) {
        F7_KeyUp();
        return;
    }
    if (commandRunning())
        return;
    if (key == Qt::Key_F8) {
        F8_KeyUp();   // guards its own save
        return;
    }
    // F5 waits in its box: meanwhile Save, Print and the keys are ignored and a close waits.
    const RunningCommand running(this);
    switch (key) {
    case Qt::Key_F1: F1_KeyUp(); break;
    case Qt::Key_F2: F2_KeyUp(); break;
    case Qt::Key_F3: F3_KeyUp(); break;
    case Qt::Key_F4: F4_KeyUp(); break;
    case Qt::Key_F5: F5_KeyUp(); break;
    case Qt::Key_F6: F6_KeyUp(); break;
    default: break;
    }
}

void weightment::F1_KeyUp()
{
    if (!Text3->isEnabled())
        return;   // the shown slip has its gross already
    // Axle weighing: the gross is the sum of the axles, not the scale's reading.
    if (Text32->isVisibleTo(this)) {
        Text3->setText(Text32->text());
        return;
    }
    captureWeight(true);
}

void weightment::F2_KeyUp()
{
    if (!Text4->isEnabled())
        return;
    captureWeight(false);
}

void weightment::captureWeight(bool gross)
{
    // Only what the scale shows now: a silent indicator leaves the boxes and the capture as they are.
    if (!WeightCapture::liveWeight(Text14->text())) {
        boxes().message(WeightCapture::noLiveWeight, Dialogs::Icon::Exclamation);
        return;
    }
    // The flags first: the readings that come in from now on flow into this box.
    capturing.start(gross ? WeightCapture::Side::Gross : WeightCapture::Side::Tare);
    QLineEdit *weight = gross ? Text3 : Text4;
    weight->setText(WeightCapture::asWeight(Text14->text()));
    const QDateTime now = Clock::instance().now();
    (gross ? Text9 : Text10)->setText(DateText::shown(now.date()));
    (gross ? Text12 : Text13)->setText(DateText::time(now.time()));
    weight->setFocus();
    speakWeight(gross);
}

void weightment::speakWeight(bool gross)
{
    // A switch that cannot be read, or a station without a voice, weighs on silently.
    if (!speechVoice || !Settings::first<Settings::Other>().on(Settings::Other::useaudio))
        return;
    QString sentence;
    if (WeightCapture::isWeight(Text3->text()) && WeightCapture::isWeight(Text4->text()))
        sentence = QStringLiteral("Net Weight is ") + Text5->text();
    else if (gross)
        sentence = QStringLiteral("Gross Weight is ") + Text3->text();
    else
        sentence = QStringLiteral("Tare Weight is ") + Text4->text();
    speechVoice->speak(sentence);
}

void weightment::F3_KeyUp()
{
    if (!startNewSlip())
        return;
    // Beyond the activation's new slip: every entry box open and at its default.
    Text8->setReadOnly(false);
    for (QLineEdit *box : {Text26, Text27, Text25, Text28, Text29})
        box->setReadOnly(false);
    const QList<LockableComboBox *> others{Combo6, Combo5, Combo7, Combo4, Combo2, Combo8, Combo9, Combo10, Combo11,
                                           Combo12};
    for (LockableComboBox *list : others)
        list->setLocked(false);
    Text6->setText(QStringLiteral("D"));
    Text7->setText(QStringLiteral("D"));
    for (LockableComboBox *list : others)
        list->setEditText(QString());
    for (QLineEdit *box : {Text26, Text27, Text25})
        box->clear();
    Image1->clear();
    Label44->clear();
    // Emptying a tag ends a gross capture that the tag started.
    Text30->clear();
    setPaymentMark(QStringLiteral("CASH"));
}

void weightment::F4_KeyUp()
{
    MSHFlexGrid1->hide();
    slipMode.end();
    capturing.end();
    Text3->setEnabled(true);
    Text4->setEnabled(true);
    MSHFlexGrid2->hide();
    const SlipFinder::Found last = SlipFinder::last(Text23->text());
    if (!last.ok) {
        readFailed(QStringLiteral("The last slip"), last.error);
        return;
    }
    // A weighbridge without slips keeps the number shown, read-only all the same.
    showSlipReadOnly(last.id);
}

void weightment::F5_KeyUp()
{
    const QString answer = boxes().input(QStringLiteral("Enter Slip No.,Find Slip"), {}, {});
    const SlipFinder::Found found = SlipFinder::typed(answer, Text23->text());
    if (!found.ok) {
        readFailed(QStringLiteral("The slip"), found.error);
        return;
    }
    // Not found: no message, and the screen and its modes stay as they were.
    if (found.id)
        showSlipReadOnly(found.id);
}

void weightment::showSlipReadOnly(const std::optional<qint64> &slip)
{
    if (slip) {
        const QString number = QString::number(*slip);
        // The slip shown already is shown again as stored, not as changed since.
        if (Text1->text() == number)
            Text1_Change();
        else
            Text1->setText(number);
    }
    // Read-only but for a missing gross or tare, which F1 or F2 can still capture.
    lockEntryAfterPick();
    Label44->clear();
}

void weightment::F6_KeyUp()
{
    // The rows as last loaded; the slip picked from them is completed by the next save.
    MSHFlexGrid2->show();
    MSHFlexGrid2->setFocus();
    MSHFlexGrid2->viewport()->update();
    slipMode.startEditing();
}

void weightment::F7_KeyUp()
{
    // The screen is closed from inside its own key: nothing of it is touched afterwards.
    Logout::run();
}

void weightment::F8_KeyUp() { F8_Unattended(); }

void weightment::logOutWhenCommandEnds(Logout::Notice notice) { saveCommand->logOutWhenCommandEnds(notice); }

bool weightment::logOutAfterCommand() { return saveCommand->logOutIfWaiting(); }
