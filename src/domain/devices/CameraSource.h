#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <memory>

// The machine's video cameras: list them, start one, take its latest frame. No clipboard.
class CameraSource
{
public:
    virtual ~CameraSource() = default;
    virtual QStringList deviceNames() = 0;
    // False when the camera of that position does not start; nothing runs then.
    virtual bool start(int index) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // The newest frame; null before the first one.
    virtual QImage latestFrame() const = 0;

    static CameraSource &instance();
    static void install(CameraSource *source);   // nullptr restores the machine's cameras
};

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

class QtCameraSource : public CameraSource
{
public:
    QtCameraSource();
    ~QtCameraSource() override;
    QStringList deviceNames() override;
    bool start(int index) override;
    void stop() override;
    bool isRunning() const override;
    QImage latestFrame() const override { return m_frame; }

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QCamera> m_camera;
    QImage m_frame;
};
