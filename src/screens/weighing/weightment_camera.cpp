// The USB camera on the weighing screen: Start, Stop, Save and the frame timer.
#include "screens/weighing/weightment.h"

#include "domain/devices/CameraSource.h"
#include "domain/weighing/CameraSnapshot.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

void weightment::connectCameraHandlers()
{
    connect(cmdStart, &QPushButton::clicked, this, &weightment::cmdStart_Click);
    connect(cmdStop, &QPushButton::clicked, this, &weightment::cmdStop_Click);
    connect(cmdSave, &QPushButton::clicked, this, &weightment::cmdSave_Click);
    connect(Timer2, &QTimer::timeout, this, &weightment::Timer2_Timer);
}

void weightment::cmdStart_Click()
{
    captureDeviceIndex = lstDevices->currentRow();
    StartCameraPreview();
}

void weightment::StartCameraPreview()
{
    // A camera that does not start leaves Start for another try; no message.
    if (!CameraSource::instance().start(captureDeviceIndex)) {
        cmdSave->setEnabled(false);
        return;
    }
    Timer2->start();
    cmdSave->setEnabled(true);
    cmdStop->setEnabled(true);
    cmdStart->setEnabled(false);
}

void weightment::StopCameraPreview()
{
    CameraSource &camera = CameraSource::instance();
    if (camera.isRunning())
        camera.stop();
}

void weightment::Timer2_Timer()
{
    // No frame yet: the picture shown stays.
    const QImage frame = CameraSource::instance().latestFrame();
    if (!frame.isNull())
        Image1->setPixmap(QPixmap::fromImage(frame));
}

void weightment::cmdStop_Click()
{
    StopCameraPreview();
    Image1->clear();
    cameraOffButtons();
}

void weightment::cmdSave_Click()
{
    // The frame taken now is the one kept on screen and written, whatever arrives later.
    const QImage frozen = CameraSource::instance().latestFrame();
    StopCameraPreview();
    cameraOffButtons();
    if (frozen.isNull()) {
        boxes().message(QStringLiteral("The camera has given no picture yet; nothing was saved."),
                        Dialogs::Icon::Exclamation);
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(frozen));
    const QString chosen =
        boxes().saveFileName({}, CameraSnapshot::proposedName(), CameraSnapshot::dialogFilter());
    if (chosen.isEmpty())
        return;
    const CameraSnapshot::Saved saved = CameraSnapshot::save(frozen, chosen);
    if (!saved.ok) {
        // The slip keeps its earlier picture path rather than one that names no picture.
        boxes().message(QStringLiteral("The picture could not be saved as %1: %2").arg(saved.path, saved.error),
                        Dialogs::Icon::Critical);
        return;
    }
    Text25->setText(saved.path);
}

void weightment::cameraOffButtons()
{
    Timer2->stop();
    cmdStop->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdStart->setEnabled(true);
}
