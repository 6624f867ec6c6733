#pragma once

#include "domain/devices/CameraSource.h"

// Cameras for tests: named devices, one that refuses to start, frames set by the test.
class FakeCamera : public CameraSource
{
public:
    FakeCamera() { CameraSource::install(this); }
    ~FakeCamera() override { CameraSource::install(nullptr); }

    QStringList names;
    int refusing = -1;   // the position of a camera that does not start
    QImage frame;
    int started = -1;

    QStringList deviceNames() override { return names; }
    bool start(int index) override
    {
        if (index < 0 || index >= names.size() || index == refusing)
            return false;
        started = index;
        return true;
    }
    void stop() override { started = -1; }
    bool isRunning() const override { return started >= 0; }
    QImage latestFrame() const override { return isRunning() ? frame : QImage(); }
};
