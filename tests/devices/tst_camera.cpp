/*
 * Runs only on a machine with no camera: starting camera 0 must fail, nothing may be running,
 * there is no frame, and stopping twice does nothing.
 */
#include "domain/devices/CameraSource.h"

#include <QTest>

class CameraTest : public QObject
{
    Q_OBJECT

private slots:
    void machineWithoutCamerasStartsNothing()
    {
        QtCameraSource cameras;
        if (!cameras.deviceNames().isEmpty())
            QSKIP("this machine has a camera");
        QVERIFY(!cameras.start(0));
        QVERIFY(!cameras.isRunning());
        QVERIFY(cameras.latestFrame().isNull());
        cameras.stop();   // stopping what does not run does nothing
        cameras.stop();
    }
};

QTEST_MAIN(CameraTest)
#include "tst_camera.moc"
