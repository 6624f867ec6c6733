// The start check on a large station: SLIPS slips (default 1,000,000). Prints the time of SQLite's
// quick check of the whole database, with the file's pages out of the machine's cache (as after a
// boot) and in it (as at a restart), then the time from the program's start procedure to the login
// screen shown, and the file's size.
// Build it as the station is built (scripts/build: RelWithDebInfo), then run build/bench/bench_startcheck.
#include "BenchStation.h"
#include "db/Database.h"
#include "platform/AppPaths.h"
#include "screens/app/Startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The file's pages dropped from the machine's cache, so that the check reads them from the disk.
void evict(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int slips = benchSlips();

    QTemporaryDir dir;
    if (!openBenchStation(dir.path(), out))
        return 1;
    QElapsedTimer t;
    t.start();
    if (!storeBenchSlips(slips, qMax(1, slips / 1000), out))
        return 1;
    const QString file = AppPaths::databaseFile();
    out << slips << " slips stored in " << t.elapsed() << " ms; the database file holds "
        << QFileInfo(file).size() / (qint64(1) << 20) << " MB\n";
    out.flush();

    for (const bool cached : {false, true, false, true}) {
        Database::close();
        if (!cached)
            evict(file);
        if (const Result<void> opened = Database::open(file); !opened.ok()) {
            out << opened.error() << "\n";
            return 1;
        }
        t.start();
        const qint64 cpu = cpuMs();
        const Result<void> checked = Database::checkWhole();
        out << "quick check, file " << (cached ? "in the cache" : "read from the disk") << ": " << t.elapsed()
            << " ms (cpu " << cpuMs() - cpu << " ms)"
            << (checked.ok() ? QString() : QStringLiteral(" (%1)").arg(checked.error())) << "\n";
        out.flush();
    }

    // The program's start procedure as main() runs it, from the disk: to the login screen.
    Database::close();
    evict(file);
    t.start();
    if (Startup::Main() != Startup::Outcome::Running) {
        out << "the start ended\n";
        return 1;
    }
    out << "start to the login screen, file read from the disk: " << t.elapsed() << " ms\n";
    delete Startup::shownLogin();
    Database::close();
    return 0;
}
