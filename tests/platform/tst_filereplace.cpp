#include "platform/TemporaryFiles.h"
#include "platform/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
int umaskCalls = 0;
}

// Every call of umask() in this program comes here: the station must not set the umask of the
// process, as every thread's new files take it.
extern "C" mode_t umask(mode_t mask) noexcept
{
    ++umaskCalls;
    return mode_t(::syscall(SYS_umask, mask));
}

class FileReplaceTest : public QObject
{
    Q_OBJECT

private slots:
    void newFileTakesTheUsualModeWithoutAUmaskChange_data()
    {
        QTest::addColumn<uint>("mask");
        QTest::addColumn<uint>("mode");
        QTest::newRow("022") << 022u << 0644u;
        QTest::newRow("027") << 027u << 0640u;
        QTest::newRow("077") << 077u << 0600u;
    }

    void newFileTakesTheUsualModeWithoutAUmaskChange()
    {
        QFETCH(uint, mask);
        QFETCH(uint, mode);
        QTemporaryDir dir;
        const mode_t before = mode_t(::syscall(SYS_umask, mode_t(mask)));
        const QString written = dir.filePath(QStringLiteral(".sap.xls.AbCdEf"));
        QFile file(written);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));   // as mkstemp makes it
        file.write("PK");
        file.close();
        umaskCalls = 0;

        const QString target = dir.filePath(QStringLiteral("sap.xls"));
        const Result<void> replaced = replaceFileWith(written, target);
        ::syscall(SYS_umask, before);
        QVERIFY2(replaced.ok(), qPrintable(replaced.error()));
        QCOMPARE(umaskCalls, 0);
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
        QCOMPARE(uint(st.st_mode & 07777), mode);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sap.xls"});
    }

    // The temporary name beside a target: in the folder the system reaches (a link followed before
    // the ".." after it), its name cut short so that it leaves room for SQLite's journal within the
    // limits, and still known as the station's to the start's clean-up.
    void temporaryNameFitsBesideItsTarget_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pathRoom");   // the longest path, beyond the folder's; 0: the system's
        QTest::addColumn<QString>("kept");   // what of the name the temporary name keeps
        const QString n = QStringLiteral("n");
        const QString letter = QString(QChar(0x0915));   // three bytes
        QTest::newRow("short") << "sap.xls" << 0 << "sap.xls";
        QTest::newRow("217 bytes") << n.repeated(213) + ".xml" << 0 << n.repeated(213) + ".xml";
        QTest::newRow("218 bytes") << n.repeated(214) + ".xml" << 0 << n.repeated(214) + ".xm";
        QTest::newRow("255 bytes") << n.repeated(251) + ".xml" << 0 << n.repeated(217);
        QTest::newRow("letters of three, never one cut") << letter.repeated(83) + "nn.xml" << 0 << letter.repeated(72);
        QTest::newRow("the path's limit") << n.repeated(251) + ".xml" << 1 + 30 + 8 + 10 << n.repeated(10);
    }

    void temporaryNameFitsBesideItsTarget()
    {
        QFETCH(QString, name);
        QFETCH(int, pathRoom);
        QFETCH(QString, kept);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("real/sub")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("outside")));
        QVERIFY(QFile::link(QStringLiteral("../real/sub"), dir.filePath(QStringLiteral("outside/lnk"))));
        const QString real = QFileInfo(dir.filePath(QStringLiteral("real"))).canonicalFilePath();
        const QString target = dir.filePath(QStringLiteral("outside/lnk/../") + name);
        const int longest = pathRoom == 0 ? TemporaryFiles::longestSystemPath
                                          : int(QFile::encodeName(real).size()) + pathRoom;

        const QString pattern = TemporaryFiles::besideTemplate(target, longest);
        QCOMPARE(pattern, real + QStringLiteral("/.") + kept + QStringLiteral(".weighbridge-temporary-XXXXXX"));
        {
            QTemporaryFile made(pattern);
            QVERIFY2(made.open(), qPrintable(made.errorString()));
            QVERIFY(TemporaryFiles::isTemporaryName(QFileInfo(made.fileName()).fileName()));
        }
        const Result<void> written = TemporaryFiles::writeWhole(target, "whole");
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QCOMPARE(QDir(real).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        QCOMPARE(QDir(dir.filePath(QStringLiteral("outside")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"lnk"});
    }
};

QTEST_MAIN(FileReplaceTest)
#include "tst_filereplace.moc"
