// The weighing screen's USB camera: the device list, Start, frames, Stop, and the snapshot kept with the slip.
#include "db/Sql.h"
#include "domain/weighing/CameraSnapshot.h"
#include "screens/weighing/WeighingCamera.h"
#include "screens/weighing/weightment.h"
#include "support/FakeCamera.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
QImage filled(const QColor &colour)
{
    // A 32 by 24 picture of one colour, so any pixel the helpers read, such as (5, 5), carries
    // that colour.
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QColor shownColour(const QLabel *picture)
{
    const QPixmap p = picture->pixmap();
    // With no picture shown this returns an invalid QColor, which never equals a real colour, so a
    // check against red or blue fails instead of crashing.
    return p.isNull() ? QColor() : p.toImage().pixelColor(5, 5);
}

QByteArray firstBytes(const QString &path)
{
    QFile f(path);
    // Two bytes are enough to tell a BMP ("BM") from a JPEG (FF D8). A file that cannot be opened
    // gives an empty array, which matches neither.
    return f.open(QIODevice::ReadOnly) ? f.read(2) : QByteArray();
}

// The buttons as the operator sees them: Start, Stop, Save enabled or not.
QString buttonStates(const weightment &screen)
{
    QString states;
    // The order is Start, Stop, Save, with '+' for enabled. So "+--" means only Start can be
    // pressed, and "-++" means Stop and Save can.
    for (const QPushButton *b : {screen.cmdStart, screen.cmdStop, screen.cmdSave})
        states += b->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
    return states;
}

const QString cameraOff = QStringLiteral("+--");
const QString cameraRunning = QStringLiteral("-++");
}

// Two fake cameras, the camera switched on, and a weighing screen that has listed them.
struct CameraStation
{
    TestStation station;
    FakeCamera cameras;
    std::unique_ptr<weightment> screen;

    CameraStation()
    {
        // The fake's names, its first frame and the camera setting are all in place before the
        // screen is built. The listing test checks the list straight after construction, with no
        // other call.
        cameras.names = {QStringLiteral("Gate camera"), QStringLiteral("Platform camera")};
        cameras.frame = filled(Qt::red);
        Sql::run(QStringLiteral("update usbset set usbcam=1"));
        screen = std::make_unique<weightment>();
    }
    void startCamera(int position)
    {
        screen->lstDevices->setCurrentRow(position);
        screen->cmdStart->click();
    }
    void startAndShowAFrame()
    {
        startCamera(1);
        // QTRY_COMPARE polls until the frame appears or its default timeout of five seconds runs
        // out. Frames arrive later, not on the click itself.
        QTRY_COMPARE(shownColour(screen->Image1), QColor(Qt::red));
    }
};

class WeighingCameraTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function, so no window from one test is left open in the
    // next.
    void cleanup() { deleteAllWindows(); }

    void listsTheCamerasInOrder()
    {
        CameraStation s;
        QCOMPARE(s.screen->lstDevices->count(), 2);
        QCOMPARE(s.screen->lstDevices->item(1)->text(), QStringLiteral("Platform camera"));
        // The first camera is selected before the operator picks one.
        QCOMPARE(s.screen->lstDevices->currentRow(), 0);
        QCOMPARE(buttonStates(*s.screen), cameraOff);
        QVERIFY(!s.cameras.isRunning());   // never started by itself
    }

    void startShowsFramesUntilStop()
    {
        CameraStation s;
        weightment &w = *s.screen;
        // With refusing set to 0, starting the camera in row 0 fails, as the next three checks
        // show. The buttons and timer stay as they were, so the operator can try again.
        s.cameras.refusing = 0;
        s.startCamera(0);
        QVERIFY(!s.cameras.isRunning());
        QCOMPARE(buttonStates(w), cameraOff);   // try again or pick another
        QVERIFY(!w.Timer2->isActive());

        s.startCamera(1);
        QCOMPARE(s.cameras.started, 1);
        // The camera opened is the one in the selected row, not the first one in the list.
        QCOMPARE(w.camera->deviceIndex(), 1);
        QCOMPARE(buttonStates(w), cameraRunning);
        QVERIFY(w.Timer2->isActive());
        // A 200 ms interval gives five ticks a second.
        QCOMPARE(w.Timer2->interval(), 200);
        QTRY_COMPARE(shownColour(w.Image1), QColor(Qt::red));
        // Changing the fake's frame after the first one is shown proves the screen keeps fetching
        // frames, rather than showing one.
        s.cameras.frame = filled(Qt::blue);
        QTRY_COMPARE(shownColour(w.Image1), QColor(Qt::blue));

        // Stopping the camera must leave the stored picture path alone. Only a save that succeeds
        // replaces it.
        w.Text25->setText(QStringLiteral("/pictures/earlier.bmp"));
        w.cmdStop->click();
        QVERIFY(!s.cameras.isRunning());
        QVERIFY(w.Image1->pixmap().isNull());
        QVERIFY(!w.Timer2->isActive());
        QCOMPARE(buttonStates(w), cameraOff);
        QCOMPARE(w.Text25->text(), QStringLiteral("/pictures/earlier.bmp"));
    }

    void closingTheScreenStopsTheCamera()
    {
        CameraStation s;
        // The screen is shown first so that close() acts on a visible window.
        s.screen->show();
        s.startCamera(0);
        QVERIFY(s.cameras.isRunning());
        s.screen->close();
        QVERIFY(!s.cameras.isRunning());
    }

    void saveWritesTheFrameInTheFormatItsNameSays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        // A name without a suffix is saved as a bitmap.
        QTest::newRow("proposed name, no suffix") << "Webcam1" << QByteArray("BM");
        QTest::newRow("bitmap") << "gate.bmp" << QByteArray("BM");
        QTest::newRow("jpeg") << "gate.jpg" << QByteArray("\xFF\xD8");
    }
    void saveWritesTheFrameInTheFormatItsNameSays()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        CameraStation s;
        weightment &w = *s.screen;
        const QString path = s.station.path(name);
        QFile old(path);   // an earlier file of that name is replaced without a question
        // Three bytes of "old" cannot start with either signature, so the magic check passes only
        // if the save overwrote the file.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        s.startAndShowAFrame();
        // This queues the name the save dialog will return.
        s.station.dialogs.fileNames << path;
        w.cmdSave->click();

        QCOMPARE(firstBytes(path), magic);
        QCOMPARE(w.Text25->text(), path);
        QVERIFY(!s.cameras.isRunning());
        QCOMPARE(buttonStates(w), cameraOff);
        QVERIFY(!w.Timer2->isActive());
        // Saving stops the camera, but the frame that was saved stays on screen.
        QCOMPARE(shownColour(w.Image1), QColor(Qt::red));   // the frozen frame stays
        const QImage saved = CameraSnapshot::load(path);
        // Reading the picture back gives the fake's 32 by 24 frame, in whatever format it was
        // written.
        QCOMPARE(saved.size(), s.cameras.frame.size());
        // A successful save shows no message box.
        QVERIFY(s.station.dialogs.shown.isEmpty());
    }

    void aSaveThatDoesNotHappenKeepsThePathStored()
    {
        CameraStation s;
        weightment &w = *s.screen;
        w.Text25->setText(QStringLiteral("/pictures/earlier.bmp"));

        // Cancelled: no file, no box, the frame frozen and the camera stopped.
        s.startAndShowAFrame();
        // No name is queued, so the dialog is cancelled.
        w.cmdSave->click();
        QVERIFY(s.station.dialogs.shown.isEmpty());
        QCOMPARE(shownColour(w.Image1), QColor(Qt::red));
        QCOMPARE(buttonStates(w), cameraOff);
        QVERIFY(!w.Timer2->isActive() && !s.cameras.isRunning());

        // A folder that is not there: the operator is told.
        s.startAndShowAFrame();
        // The "missing" folder is never created, so this save must fail.
        const QString nowhere = s.station.path(QStringLiteral("missing/Webcam1"));
        s.station.dialogs.fileNames << nowhere;
        w.cmdSave->click();
        QCOMPARE(s.station.dialogs.shown.size(), 1);
        QVERIFY(s.station.dialogs.lastText().contains(nowhere));
        QVERIFY(!QFile::exists(nowhere));
        QCOMPARE(buttonStates(w), cameraOff);

        // No frame yet: nothing to name, so no dialog.
        s.cameras.frame = QImage();
        s.startCamera(0);
        s.station.dialogs.fileNames << s.station.path(QStringLiteral("blank.bmp"));
        w.cmdSave->click();
        // The queued name is still unused, so the save dialog never opened. The second box counted
        // next tells the operator why.
        QCOMPARE(s.station.dialogs.fileNames.size(), 1);
        QCOMPARE(s.station.dialogs.shown.size(), 2);
        QCOMPARE(buttonStates(w), cameraOff);
        // None of the three failed saves touched the stored path.
        QCOMPARE(w.Text25->text(), QStringLiteral("/pictures/earlier.bmp"));
    }

    void formatComesFromTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        // Suffixes are compared without regard to case and returned in lower case.
        QTest::newRow("upper-case suffix") << "GATE.JPG" << QByteArray("jpg");
        QTest::newRow("another picture format") << "gate.png" << QByteArray("png");
        // A suffix that is not a picture format falls back to bmp.
        QTest::newRow("no picture format") << "gate.v2" << QByteArray("bmp");
        // Only the file's own name is looked at. A dot in the folder name does not count as a
        // suffix.
        QTest::newRow("dot in the folder only") << "/shots.2024/Webcam1" << QByteArray("bmp");
    }
    void formatComesFromTheName()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QCOMPARE(CameraSnapshot::formatFor(name), format);
    }

    // A picture is never written over, nor read from, the database, the files SQLite keeps beside
    // it, or the station's other files: a handle of the station's own on the database's files, closed,
    // would drop SQLite's locks.
    void theStationsOwnFilesAreNeitherWrittenNorRead_data()
    {
        QTest::addColumn<QString>("name");   // in the station folder
        QTest::addColumn<QString>("linkTo");   // where `name` is made a link to, if anywhere
        QTest::addColumn<QString>("named");   // the start of the words that say what it is
        // Each expected error begins with "it is " followed by this text, as the check after the
        // save shows.
        QTest::newRow("the database") << "weightment.xml" << "" << "the station's database file";
        QTest::newRow("the log") << "weightment.xml-wal" << "" << "the file";
        QTest::newRow("a link to the log's index") << "Webcam1.bmp" << "weightment.xml-shm" << "the file";
        QTest::newRow("the report template") << "at.xls" << "" << "the report template";
    }

    void theStationsOwnFilesAreNeitherWrittenNorRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, linkTo);
        QFETCH(QString, named);
        TestStation station;
        const QString index = station.path(QStringLiteral("weightment.xml-shm"));
        // Writing a row makes SQLite open the database and the files beside it. The lock check
        // confirms the index file is locked before the save is tried.
        QVERIFY(Sql::run(QStringLiteral("insert into veh (vehno, twt) values ('MH12AB1234', 7000)")).ok);
        QVERIFY(holdsLockOn(index));
        const QString path = station.path(name);
        // The link case shows that a name pointing at the index file is refused just as the file
        // itself would be.
        if (!linkTo.isEmpty())
            QVERIFY(QFile::link(station.path(linkTo), path));
        // This snapshot covers the database and log bytes and the index file's size, taken before
        // and after the save.
        const auto contents = [&] {
            return QList<QByteArray>{fileContents(station.path(QStringLiteral("weightment.xml"))),
                                     fileContents(station.path(QStringLiteral("weightment.xml-wal"))),
                                     QByteArray::number(QFileInfo(index).size())};
        };
        const QList<QByteArray> before = contents();

        const Result<void> saved = CameraSnapshot::save(filled(Qt::green), path);
        QVERIFY(!saved.ok());
        QVERIFY2(saved.error().startsWith(QStringLiteral("it is ") + named), qPrintable(saved.error()));
        // Loading through the same name is refused too, so no handle is opened on those files.
        QVERIFY(CameraSnapshot::load(path).isNull());
        QVERIFY(holdsLockOn(index));
        // The lock is still held and nothing changed on disk, so the refused save neither wrote
        // nor closed anything.
        QCOMPARE(contents(), before);
    }

    void picturesLoadByWhatTheyHold()
    {
        TestStation station;
        const QImage picture = filled(Qt::green);
        const QString bitmapNamedJpeg = station.path(QStringLiteral("older.jpg"));
        const QString jpegWithoutSuffix = station.path(QStringLiteral("Webcam1"));
        // Each file's suffix disagrees with what it holds. Load must go by the bytes, not the
        // name.
        QVERIFY(picture.save(bitmapNamedJpeg, "BMP"));
        QVERIFY(picture.save(jpegWithoutSuffix, "JPEG"));
        QCOMPARE(CameraSnapshot::load(bitmapNamedJpeg).pixelColor(5, 5), QColor(Qt::green));
        QCOMPARE(CameraSnapshot::load(jpegWithoutSuffix).size(), picture.size());
        // A file that is not there loads as a null image, not as an error.
        QVERIFY(CameraSnapshot::load(station.path(QStringLiteral("gone.bmp"))).isNull());
    }
};

// QTEST_MAIN builds the program's main function, which runs every private slot above in turn.
QTEST_MAIN(WeighingCameraTest)
#include "tst_weighingcamera.moc"
