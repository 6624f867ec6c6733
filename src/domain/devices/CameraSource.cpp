/*
 * Supplies camera frames through a replaceable global source. instance returns the installed
 * source or, when none is installed, one built-in Qt source. QtCameraSource connects a single
 * camera to a capture session and a video sink, and each new frame from the sink replaces the
 * stored image.
 */
#include "domain/devices/CameraSource.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace {
CameraSource *installed = nullptr;
}

CameraSource &CameraSource::instance()
{
    static QtCameraSource machine;
    return installed ? *installed : static_cast<CameraSource &>(machine);
}

void CameraSource::install(CameraSource *source) { installed = source; }

QtCameraSource::QtCameraSource() = default;

QtCameraSource::~QtCameraSource() { QtCameraSource::stop(); }

QStringList QtCameraSource::deviceNames()
{
    QStringList names;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        names << device.description().trimmed();
    return names;
}

bool QtCameraSource::start(int index)
{
    // Stopping first drops any running camera, so a failed start leaves nothing running.
    stop();
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (index < 0 || index >= devices.size())
        return false;
    m_camera = std::make_unique<QCamera>(devices.at(index));
    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    // The sink is the connection's context, so resetting the sink in stop also ends the connection
    // that writes m_frame.
    QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
                     [this](const QVideoFrame &frame) { m_frame = frame.toImage(); });
    m_camera->start();
    if (m_camera->error() != QCamera::NoError) {
        stop();
        return false;
    }
    return true;
}

void QtCameraSource::stop()
{
    if (m_camera)
        m_camera->stop();
    // The session is reset before the sink and camera it refers to.
    m_session.reset();
    m_sink.reset();
    m_camera.reset();
}

bool QtCameraSource::isRunning() const { return m_camera != nullptr; }
