// Load and unload of the weighing screen: the pick lists, the camera list, the grids.
#include "screens/weighing/weightment.h"

#include "db/Settings.h"
#include "domain/devices/IndicatorLink.h"
#include "domain/devices/SerialPortControl.h"
#include "domain/weighing/PickLists.h"
#include "platform/LockableComboBox.h"
#include "screens/weighing/WeighingCamera.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpSocket>

void weightment::Form_Load()
{
    // A list whose read fails stays empty; the screen opens all the same.
    fillPickLists();
    Text24->selectAll();
    if (Settings::first<Settings::Usb>().on(Settings::Usb::usbcam))
        camera->listDevices();
}

void weightment::fillPickLists()
{
    const Settings::Values other = Settings::first<Settings::Other>();
    for (const PickLists::Source &source : PickLists::sources()) {
        if (source.switchColumn && !other.on(*source.switchColumn))
            continue;
        auto *list = findChild<LockableComboBox *>(source.list);
        if (!list)
            continue;
        const Result<QStringList> entries = PickLists::read(source);
        const QString text = list->currentText();
        list->addItems(entries.valueOr({}));
        list->setCurrentIndex(-1);   // filling a list does not choose an entry
        list->setEditText(text);
    }
}

void weightment::Form_Unload()
{
    camera->stopPreview();
    indicator->closeSerial();
    MSComm2->setPortOpen(false);
    MSComm3->setPortOpen(false);
    indicator->disconnectTcp();   // not made again once the screen is gone
}

void weightment::closeEvent(QCloseEvent *event)
{
    if (saveCommand->deferClose(event))
        return;
    Form_Unload();
    event->accept();
}
