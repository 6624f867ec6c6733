// The reports on a large station: SLIPS slips (default 1,000,000), SELECTED of them (default
// 100,000) on weighbridge 1 in the chosen days. Prints, for the datewise report, the time until the
// grid with its totals is shown, until the preview's first page is drawn, and until the workbook is
// written; then the peak memory of the process.
// Build it as the station is built (scripts/build: RelWithDebInfo), then run build/bench/bench_reports.
#include "BenchStation.h"
#include "db/Database.h"
#include "db/DeliveredDatabase.h"
#include "db/DeliveredWorkbook.h"
#include "db/Sql.h"
#include "domain/app/UserLogin.h"
#include "domain/reports/BandedReport.h"
#include "domain/reports/ReportExport.h"
#include "domain/reports/SlipReport.h"
#include "platform/AppPaths.h"
#include "platform/Clock.h"
#include "screens/reports/ReportGrid.h"
#include "screens/reports/ReportPreview.h"
#include "screens/reports/rptdtwise.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Resident memory now, in MB.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int slips = benchSlips();
    const int selected = qEnvironmentVariableIsSet("SELECTED") ? qEnvironmentVariableIntValue("SELECTED") : 100000;

    QTemporaryDir dir;
    if (!openBenchStation(dir.path(), out))
        return 1;
    if (const Result<void> made = DeliveredWorkbook::make(dir.path(), DeliveredWorkbook::reportTemplate); !made.ok()) {
        out << made.error() << "\n";
        return 1;
    }
    // Slips in the order they were weighed, over 1000 days; three in four on weighbridge 1. The
    // selected ones are those of weighbridge 1 in the first days of the range.
    const int days = 1000;
    const int perDay = qMax(1, slips / days);
    const int chosen = qMax(1, (selected + perDay * 3 / 4 - 1) / qMax(1, perDay * 3 / 4));
    QElapsedTimer made;
    made.start();
    if (!storeBenchSlips(slips, perDay, out))
        return 1;
    const QDate from(2022, 1, 1);
    const QDate to = from.addDays(chosen - 1);
    const int inRange = Sql::run(QStringLiteral("select count(*) from weight where wb = '1' and slpdt between ? and ?"),
                                 {from.toString(Qt::ISODate), to.toString(Qt::ISODate)})
                            .scalar()
                            .toInt();
    out << slips << " slips stored in " << made.elapsed() << " ms; " << inRange << " of them on weighbridge 1 from "
        << from.toString(Qt::ISODate) << " to " << to.toString(Qt::ISODate) << "\n";

    const ReportFilter filter = ReportFilter().slipDays(from, to).weighbridge(QStringLiteral("1"));
    const SlipReport &report = SlipReports::datewise();

    // The station's windows are up before any report runs: fonts and styles are loaded.
    {
        ReportGrid warm;
        warm.showRows(*report.grid(ReportFilter().weighbridge(QStringLiteral("none"))));
        warm.show();
        warm.grab();
        ReportPreview *preview = ReportPreview::open(
            std::make_unique<BandedReport>(*report.design,
                                           *report.previewRows(ReportFilter().weighbridge(QStringLiteral("none"))),
                                           QHash<QString, QString>{}));
        delete preview;
    }
    // Wall-clock time (and the process's CPU time, which a busy machine does not stretch).
    struct Stopwatch
    {
        QElapsedTimer wall;
        qint64 cpu = 0;
        void start()
        {
            wall.start();
            cpu = cpuMs();
        }
        QString figure() const { return QStringLiteral("%1 ms (cpu %2 ms)").arg(wall.elapsed()).arg(cpuMs() - cpu); }
    };
    for (int run = 1; run <= 3; ++run) {
        Stopwatch t;
        // The grid and its totals, shown.
        t.start();
        ReportGrid grid;
        grid.resize(1200, 600);
        grid.showRows(*report.grid(filter));
        const SqlResult totals = report.readTotals(filter);
        QLineEdit charge, count;
        charge.setText(ReportRows::total(totals.value(0, 0)));
        count.setText(ReportRows::total(totals.value(0, 1)));
        grid.show();
        grid.grab();
        const QString gridTime = t.figure();
        const double gridMemory = residentMegabytes();

        // The preview's first page.
        t.start();
        ReportPreview *preview = ReportPreview::open(
            std::make_unique<BandedReport>(*report.design, *report.previewRows(filter), QHash<QString, QString>{}));
        const QString previewTime = t.figure();
        t.start();
        const int pages = preview->report().pageCount();
        const QString pagesTime = t.figure();
        const double previewMemory = residentMegabytes();

        // The workbook: the slips read, then the copy of the template filled.
        t.start();
        Result<ReportExport::Sheet> sheet = ReportExport::read(report.workbook, filter);
        if (!sheet.ok()) {
            out << sheet.error() << "\n";
            return 1;
        }
        const QString readTime = t.figure();
        Stopwatch w;
        w.start();
        const Result<QString> written = ReportExport::write(report.workbook, sheet.value());
        const QString writeTime = w.figure();
        const QString exportTime = t.figure();
        sheet.value() = {};
        if (!written.ok()) {
            out << written.error() << "\n";
            return 1;
        }
        const QString &file = written.value();
        out << "run " << run << ": " << grid.rows() << " rows, totals " << charge.text() << " / " << count.text()
            << "\n"
            << "  grid with totals: " << gridTime << "; resident " << qRound(gridMemory) << " MB\n"
            << "  preview's first page: " << previewTime << "; all " << pages << " pages laid out in " << pagesTime
            << " more; resident " << qRound(previewMemory) << " MB\n"
            << "  workbook written: " << exportTime << " (the slips read " << readTime << ", the workbook filled "
            << writeTime << "); resident " << qRound(residentMegabytes()) << " MB\n";
        out.flush();
        delete preview;
        QFile::remove(file);
    }
    // The datewise screen's Ok as the operator clicks it: the preview, then the grid and the totals.
    if (const Result<void> loggedIn = UserLogin::logIn(QString::fromLatin1(DeliveredDatabase::administrator),
                                                       Clock::instance().now());
        !loggedIn.ok()) {
        out << loggedIn.error() << "\n";
        return 1;
    }
    rptdtwise *screen = rptdtwise::showInMainWindow();
    for (int run = 1; run <= 3; ++run) {
        screen->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->setDate(from);
        screen->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(to);
        Stopwatch t;
        t.start();
        screen->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        screen->findChild<ReportGrid *>(QStringLiteral("MSHFlexGrid1"))->grab();
        out << "Ok on the datewise screen, run " << run << ": preview, grid and totals shown in " << t.figure() << " ("
            << screen->findChild<QLineEdit *>(QStringLiteral("Text5"))->text() << " slips)\n";
        out.flush();
        qDeleteAll(ReportPreview::openPreviews());
    }
    out << "peak memory " << qRound(peakMegabytes()) << " MB\n";
    Database::close();
    AppPaths::setProgramFolder({});
    return 0;
}
