/*
 * Gives each video input's description, trimmed, in QMediaDevices order; the list is empty when
 * there is no camera.
 */
#include "devices/CaptureDrivers.h"

#include <QCameraDevice>
#include <QMediaDevices>

QStringList captureDriverNames()
{
    QStringList names;
    for (const QCameraDevice &camera : QMediaDevices::videoInputs())
        names << camera.description().trimmed();
    return names;
}
