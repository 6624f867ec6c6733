#include "platform/ZipPackage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
};

QTEST_MAIN(FileReplaceTest)
#include "tst_filereplace.moc"
