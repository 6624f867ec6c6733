/*
 * Runs the weighing screen's camera preview and snapshot through CameraSource and CameraSnapshot.
 * Start opens the chosen device, and a timer copies its latest frame to the picture on each tick.
 * Stop and Save both stop the device and the timer and put the buttons back to Start. Save freezes
 * the current frame, asks for a file name and, once the file is saved, puts its path in the slip's
 * picture box. Stop and Save are enabled by a successful start and disabled again by offButtons.
 */
#include "screens/weighing/WeighingCamera.h"

#include "domain/devices/CameraSource.h"
#include "domain/weighing/CameraSnapshot.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

WeighingCamera::WeighingCamera(const Controls &controls, QObject *parent) : QObject(parent), c(controls)
{
    connect(c.start, &QPushButton::clicked, this, &WeighingCamera::cmdStart_Click);
    connect(c.stop, &QPushButton::clicked, this, &WeighingCamera::cmdStop_Click);
    connect(c.save, &QPushButton::clicked, this, &WeighingCamera::cmdSave_Click);
    connect(c.frames, &QTimer::timeout, this, &WeighingCamera::Timer2_Timer);
}

void WeighingCamera::listDevices()
{
    const QStringList drivers = CameraSource::instance().deviceNames();
    c.devices->addItems(drivers);
    // With no device, a placeholder line is listed and Start is disabled, so the placeholder
    // cannot be started.
    if (drivers.isEmpty()) {
        c.start->setEnabled(false);
        c.devices->addItem(QStringLiteral("No Device Available"));
    } else {
        c.devices->setCurrentRow(0);
    }
    c.stop->setEnabled(false);
    c.save->setEnabled(false);
}

void WeighingCamera::cmdStart_Click()
{
    // The row is kept so that startPreview opens this same device.
    m_deviceIndex = c.devices->currentRow();
    startPreview();
}

void WeighingCamera::startPreview()
{
    // A camera that does not start leaves Start for another try; no message.
    if (!CameraSource::instance().start(m_deviceIndex)) {
        c.save->setEnabled(false);
        return;
    }
    // The frame timer starts only once the camera is running.
    c.frames->start();
    c.save->setEnabled(true);
    c.stop->setEnabled(true);
    c.start->setEnabled(false);
}

void WeighingCamera::stopPreview()
{
    CameraSource &camera = CameraSource::instance();
    // Stopping is skipped when nothing runs, so Stop and Save may follow a failed start.
    if (camera.isRunning())
        camera.stop();
}

void WeighingCamera::Timer2_Timer()
{
    // No frame yet: the picture shown stays.
    const QImage frame = CameraSource::instance().latestFrame();
    if (!frame.isNull())
        c.picture->setPixmap(QPixmap::fromImage(frame));
}

void WeighingCamera::cmdStop_Click()
{
    stopPreview();
    c.picture->clear();
    offButtons();
}

void WeighingCamera::cmdSave_Click()
{
    // The frame taken now is the one kept on screen and written, whatever arrives later.
    const QImage frozen = CameraSource::instance().latestFrame();
    // Both steps come before the dialog, so the timer cannot replace the frozen picture while the
    // user chooses a file.
    stopPreview();
    offButtons();
    if (frozen.isNull()) {
        boxes().message(QStringLiteral("The camera has given no picture yet; nothing was saved."),
                        Dialogs::Icon::Exclamation);
        return;
    }
    c.picture->setPixmap(QPixmap::fromImage(frozen));
    const QString chosen = boxes().saveFileName({}, CameraSnapshot::proposedName(), CameraSnapshot::dialogFilter());
    // A cancelled dialog keeps the frozen picture on screen and leaves the path box unchanged.
    if (chosen.isEmpty())
        return;
    const QString path = CameraSnapshot::fullPath(chosen);
    const Result<void> saved = CameraSnapshot::save(frozen, path);
    if (!saved.ok()) {
        // The slip keeps its earlier picture path rather than one that names no picture.
        boxes().message(QStringLiteral("The picture could not be saved as %1: %2").arg(path, saved.error()),
                        Dialogs::Icon::Critical);
        return;
    }
    // The path is written only after the file has been saved.
    c.picturePath->setText(path);
}

void WeighingCamera::offButtons()
{
    c.frames->stop();
    c.stop->setEnabled(false);
    c.save->setEnabled(false);
    c.start->setEnabled(true);
}
