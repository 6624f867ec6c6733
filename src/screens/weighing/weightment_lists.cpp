// Load and unload of the weighing screen: the pick lists, the camera list, the grids.
#include "screens/weighing/weightment.h"

#include "domain/devices/CameraSource.h"
#include "domain/devices/SerialPortControl.h"
#include "domain/weighing/PickLists.h"
#include "db/Settings.h"
#include "platform/LockableComboBox.h"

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
        listCaptureDrivers();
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
        const PickLists::Entries entries = PickLists::read(source);
        const QString text = list->currentText();
        list->addItems(entries.values);
        list->setCurrentIndex(-1);   // filling a list does not choose an entry
        list->setEditText(text);
    }
}

void weightment::listCaptureDrivers()
{
    const QStringList drivers = CameraSource::instance().deviceNames();
    lstDevices->addItems(drivers);
    if (drivers.isEmpty()) {
        cmdStart->setEnabled(false);
        lstDevices->addItem(QStringLiteral("No Device Available"));
    } else {
        lstDevices->setCurrentRow(0);
    }
    cmdStop->setEnabled(false);
    cmdSave->setEnabled(false);
}

void weightment::Form_Unload()
{
    StopCameraPreview();
    MSComm1->setPortOpen(false);
    MSComm2->setPortOpen(false);
    MSComm3->setPortOpen(false);
    Winsock1->abort();
}

void weightment::closeEvent(QCloseEvent *event)
{
    if (deferCloseWhileCommandRuns(event))
        return;
    Form_Unload();
    event->accept();
}

void weightment::fillGrid(QTableWidget *grid, const SqlResult &rows)
{
    grid->clear();
    grid->setColumnCount(int(rows.columns.size()));
    grid->setHorizontalHeaderLabels(rows.columns);
    grid->setRowCount(rows.count());
    for (int r = 0; r < rows.count(); ++r)
        for (int c = 0; c < rows.columns.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(Stored::text(rows.value(r, c))));
}
