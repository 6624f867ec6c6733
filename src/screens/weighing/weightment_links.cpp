// The weight indicator and RFID reader links of the weighing screen: opened at each activation,
// the indicator's port reopened when the weighbridge number changes.
#include "screens/weighing/weightment.h"

#include "db/Settings.h"
#include "domain/devices/IndicatorLink.h"
#include "domain/devices/PortSettings.h"
#include "platform/Dialogs.h"
#include "screens/weighing/WeighingPendingList.h"

#include <QLineEdit>

void weightment::openIndicatorLinks()
{
    const Settings::Values other = Settings::first<Settings::Other>();
    if (other.failed()) {
        activationFailed(other.error());
        return;
    }
    // Without a settings row no address is asked: the serial link is used.
    if (other.on(Settings::Other::ethernet)) {
        // Host and port are stored nowhere: they are asked at every activation.
        const QString address = boxes().input(QStringLiteral("Enter Indicator IP Address eg:192.168.1.1"), {}, {});
        const QString port = boxes().input(QStringLiteral("Enter Indicator Port No.eg:8080"), {}, {});
        // A port that is no number, or a link that is connected or connecting, makes no new connection.
        if (!address.isEmpty())
            indicator->connectTcp(address, port);
        if (indicator->tcpConnected())
            return;
    } else {
        // A port that does not open stays closed and shows nothing; the activation goes on.
        indicator->setWeighbridge(Text23->text());
        indicator->openSerial();
    }
    // The reader's port is opened whatever the RFID setting; the login screens have let it go by now.
    PortSettings::reopenRow(4, *MSComm3);
}

void weightment::Text23_Change()
{
    // F3 runs once this change is done, as a key sent to the screen.
    sendFunctionKey(Qt::Key_F3);
    if (!pendingList->refreshOrSay())
        return;
    // The old port is closed before the new weighbridge's is opened, whatever link is in use.
    indicator->setWeighbridge(Text23->text());
    indicator->openSerial();
}

bool weightment::startNewSlip()
{
    if (!pendingList->refreshOrSay())
        return false;
    if (!proposeNextSlip())
        return false;
    unlockEntry();
    clearEntry();
    return true;
}
