// The function keys of the weighing screen, as a part given the slip's boxes and the screen's steps;
// a logout asked for while a command runs waits here for the command's end.
#include "screens/weighing/weightment.h"

#include "screens/weighing/WeighingFunctionKeys.h"

#include "platform/LockableComboBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

void weightment::connectFunctionKeys()
{
    const WeighingFunctionKeys::Controls controls{.slip = Text1,
                                                  .bridge = Text23,
                                                  .gross = Text3,
                                                  .tare = Text4,
                                                  .axleTotal = Text32,
                                                  .charge = Text8,
                                                  .cleared = {Text26, Text27, Text25},
                                                  .opened = {Text28, Text29},
                                                  .lists = {Combo6, Combo5, Combo7, Combo4, Combo2, Combo8, Combo9,
                                                            Combo10, Combo11, Combo12},
                                                  .picture = Image1,
                                                  .status = Label44,
                                                  .tag = Text30,
                                                  .vehicles = MSHFlexGrid1,
                                                  .pending = MSHFlexGrid2};
    WeighingFunctionKeys::Screen screen{.commandRunning = [this] { return commandRunning(); },
                                        .runAsCommand =
                                            [this](const std::function<void()> &step) {
                                                const WeighingSaveCommand::Running running(*saveCommand);
                                                step();
                                            },
                                        .captureWeight = [this](bool gross) { return captureWeight(gross); },
                                        .startNewSlip = [this] { return startNewSlip(); },
                                        .reloadSlip = [this] { Text1_Change(); },
                                        .lockEntryAfterPick = [this] { lockEntryAfterPick(); },
                                        .setPaymentMark = [this](const QString &caption) { setPaymentMark(caption); },
                                        .unattended = [this] { F8_Unattended(); }};
    functionKeys = new WeighingFunctionKeys(controls, slipMode, capturing, std::move(screen), this);
}

// After a ticket the screen itself holds the focus: its own keys go where its controls' keys go. A key
// that a control let pass comes here too, and has been seen already.
void weightment::keyPressEvent(QKeyEvent *event)
{
    if (!hasFocus() || !Form_KeyPress(this, event))
        QWidget::keyPressEvent(event);
}

void weightment::keyReleaseEvent(QKeyEvent *event)
{
    if (!hasFocus() || !functionKeys->keyReleased(event))
        QWidget::keyReleaseEvent(event);
}

void weightment::sendFunctionKey(Qt::Key key) { functionKeys->send(key); }

void weightment::logOutWhenCommandEnds(Logout::Notice notice) { saveCommand->logOutWhenCommandEnds(notice); }

bool weightment::logOutAfterCommand() { return saveCommand->logOutIfWaiting(); }
