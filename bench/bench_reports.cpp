// The reports on a large station: SLIPS slips (default 1,000,000), SELECTED of them (default
// 100,000) on weighbridge 1 in the chosen days. Prints, for the datewise report, the time until the
// grid with its totals is shown and until the preview's first page is drawn; then the peak memory of
// the process. Then, each against its peer in the same run (medians of several runs, taken in turn):
// the grid with its totals against the same statements stepped through libsqlite3 alone, and the
// preview's first page at 10,000, 100,000 and 300,000 selected slips. The workbook export runs in
// child processes of its own, against libxlsxwriter in its constant-memory mode writing the same rows
// read with plain sqlite3 calls, and prints each one's time and peak memory, the medians and the
// ratio. BENCH_ONLY=export runs only the export.
// Build it as the station is built (scripts/build: RelWithDebInfo), then run build/bench/bench_reports.
#include "BenchChild.h"
#include "BenchStation.h"
#include "db/Database.h"
#include "db/DeliveredDatabase.h"
#include "db/DeliveredWorkbook.h"
#include "db/Sql.h"
#include "domain/app/UserLogin.h"
#include "domain/reports/BandedReport.h"
#include "domain/reports/ReportExport.h"
#include "domain/reports/SlipReport.h"
#include "domain/weighing/ErpSheetExport.h"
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

#include <sqlite3.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <ctime>
#include <sys/resource.h>
#include <vector>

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

namespace {
// Milliseconds of one call: on the wall clock, and of this thread's CPU, which a busy machine does
// not stretch.
struct Took
{
    double wall = 0;
    double cpu = 0;
};

template <typename F>
Took timed(F &&work)
{
    const auto threadMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
    };
    QElapsedTimer wall;
    const double cpu = threadMs();
    wall.start();
    work();
    return {double(wall.nsecsElapsed()) / 1e6, threadMs() - cpu};
}

// The medians of several timings, and their ratio to another's.
struct Timings
{
    std::vector<double> wall;
    std::vector<double> cpu;
    void operator<<(const Took &t)
    {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    QString figure() const
    {
        return QStringLiteral("%1 ms (cpu %2 ms)").arg(median(wall), 0, 'f', 1).arg(median(cpu), 0, 'f', 1);
    }
    QString against(const Timings &peer) const
    {
        return QStringLiteral("%1x (cpu %2x)")
            .arg(median(wall) / median(peer.wall), 0, 'f', 2)
            .arg(median(cpu) / median(peer.cpu), 0, 'f', 2);
    }
};

// The selection of the datewise report: weighbridge 1 on the days from `from` that hold `rows` of its
// slips, at `perDay` a day.
ReportFilter selection(const QDate &from, int rows, int perDay)
{
    const int days = qMax(1, (rows + perDay - 1) / perDay);
    return ReportFilter().slipDays(from, from.addDays(days - 1)).weighbridge(QStringLiteral("1"));
}

// The peer of the grid: the same statements with the same values, stepped with plain sqlite3 calls on
// a connection of its own, every column of every row read.
void stepped(sqlite3 *db, const QStringList &statements, const QVariantList &values)
{
    qint64 sink = 0;
    for (const QString &statement : statements) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = statement.toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray v = values.at(i).toString().toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: sink += sqlite3_column_int64(st, c); break;
                case SQLITE_FLOAT: sink += qint64(sqlite3_column_double(st, c)); break;
                case SQLITE_TEXT: sink += *sqlite3_column_text(st, c) + sqlite3_column_bytes(st, c); break;
                default: break;
                }
            }
        }
        sqlite3_finalize(st);
    }
    if (sink == 42)
        qInfo("%lld", sink);
}

// The grid of the datewise report with its totals, shown, against its peer; at two sizes.
void gridFigures(QTextStream &out, const QDate &from, int perDay)
{
    const SlipReport &report = SlipReports::datewise();
    sqlite3 *peer = nullptr;
    if (sqlite3_open_v2(Database::filePath().toUtf8().constData(), &peer, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("the peer cannot open the database");
    ReportGrid grid;
    grid.resize(1200, 600);
    grid.show();
    QLineEdit charge;
    QLineEdit count;
    for (const int rows : {10500, 100500}) {
        const ReportFilter filter = selection(from, rows, perDay);
        QStringList totals;
        for (const ReportTotal &t : report.totals)
            totals << t.expression + QStringLiteral(" as ") + t.name;
        const QStringList statements{filter.select(report.gridColumns, QStringLiteral("order by ID")),
                                     filter.select(totals.join(QStringLiteral(", ")))};
        Timings read;
        Timings shown;
        Timings theirs;
        for (int run = 0; run < 7; ++run) {
            const Took rows = timed([&] {
                grid.showRows(*report.grid(filter));
                const SqlResult sums = report.readTotals(filter);
                charge.setText(ReportRows::total(sums.value(0, 0)));
                count.setText(ReportRows::total(sums.value(0, 1)));
            });
            const Took painted = timed([&] { grid.grab(); });
            read << rows;
            shown << Took{rows.wall + painted.wall, rows.cpu + painted.cpu};
            theirs << timed([&] { stepped(peer, statements, filter.values()); });
        }
        out << "grid with totals, " << grid.rows() << " rows (" << count.text() << " slips): read " << read.figure()
            << ", and with its first screen painted " << shown.figure() << "; the same statements through libsqlite3 "
            << theirs.figure() << "; " << read.against(theirs) << ", painted " << shown.against(theirs) << "\n";
        out.flush();
    }
    grid.showRows({});
    sqlite3_close(peer);
}

// The preview of the datewise report: its first page drawn, at three sizes taken in turn; then, for
// the largest, when every row and the totals were in and every page laid out.
void previewFigures(QTextStream &out, const QDate &from, int perDay)
{
    const SlipReport &report = SlipReports::datewise();
    const auto open = [&](int rows) {
        return ReportPreview::open(
            std::make_unique<BandedReport>(*report.design, std::move(*report.preview(selection(from, rows, perDay))),
                                           QHash<QString, QString>{}));
    };
    const int sizes[] = {10000, 100000, 300000};
    Timings first[3];
    for (int run = 0; run < 7; ++run) {
        for (int i = 0; i < 3; ++i) {
            ReportPreview *preview = nullptr;
            first[i] << timed([&] { preview = open(sizes[i]); });
            preview->report().source().waitForAll();   // not read beside the next one
            delete preview;
        }
    }
    for (int i = 0; i < 3; ++i)
        out << "preview's first page, " << sizes[i] << " rows: " << first[i].figure() << "; "
            << first[i].against(first[0]) << " the first\n";

    // A slip saved while the largest preview reads the rest of its rows: on the write-ahead log it
    // does not wait for that read.
    int slip = 2000000;
    const auto save = [&] {
        Sql::Transaction tx;
        Sql::run(QStringLiteral("insert into weight (ID, wb, slpdt) values (?, '9', '2021-01-01')"), {++slip});
        if (!tx.commit())
            qFatal("%s", qPrintable(tx.error()));
    };
    const Took alone = timed(save);
    ReportPreview *preview = nullptr;
    const Took shown = timed([&] { preview = open(sizes[2]); });
    preview->report().source().readRest();
    const Took saved = timed(save);
    const Took rest = timed([&] { preview->report().source().waitForAll(); });
    int pages = 0;
    const Took laidOut = timed([&] { pages = preview->report().pageCount(); });
    out << "preview of " << preview->report().source().rows().count() << " rows: first page " << shown.wall
        << " ms; every row and the totals in " << saved.wall + rest.wall << " ms more; all " << pages
        << " pages laid out in " << laidOut.wall << " ms more; a slip saved meanwhile took " << saved.wall
        << " ms, and " << alone.wall << " ms with no preview reading\n";
    out.flush();
    delete preview;
    Sql::run(QStringLiteral("delete from weight where wb = '9'"));
}
}

namespace {
const int exportRuns = 5;

ReportFilter selection(const QDate &from, const QDate &to)
{
    return ReportFilter().slipDays(from, to).weighbridge(QStringLiteral("1"));
}

// Child: the datewise workbook exported as the screen exports it; prints "<ms> <peak KiB>".
int exportOnce(const QString &folder, const QDate &from, const QDate &to, QTextStream &out)
{
    if (!reopenBenchStation(folder, out))
        return 1;
    const ExportMember &member = SlipReports::datewise().workbook;
    QElapsedTimer timer;
    timer.start();
    const Result<ReportExport::Sheet> sheet = ReportExport::read(member, selection(from, to));
    const Result<QString> written = sheet.ok() ? ReportExport::write(member, selection(from, to), sheet.value())
                                               : Result<QString>(sheet.failure());
    const qint64 ms = timer.elapsed();
    if (!written.ok()) {
        out << written.error() << "\n";
        return 1;
    }
    QFile::remove(written.value());
    out << ms << ' ' << peakKiB() << "\n";
    return 0;
}

// Child: the same rows read with sqlite3 and written from scratch by libxlsxwriter in its
// constant-memory mode, dates as date cells; prints "<ms> <peak KiB>".
int writeOnce(const QString &folder, const QDate &from, const QDate &to, QTextStream &out)
{
    AppPaths::setProgramFolder(folder);
    const ReportFilter filter = selection(from, to);
    const ExportMember &member = SlipReports::datewise().workbook;
    const QString columns = ErpSheetExport::slipColumns().mid(0, member.columns).join(QStringLiteral(", "));
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/peer.xlsx"));
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(AppPaths::databaseFile()).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        out << "sqlite3 cannot open the database\n";
        return 1;
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(path.constData(), &options);
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    const QStringList &titles = DeliveredWorkbook::columnTitles();
    for (int c = 0; c < titles.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), titles.at(c).toUtf8().constData(), nullptr);
    lxw_row_t row = 1;
    const auto query = [&](const QString &statement, int dateColumns) {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = statement.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            return false;
        const QVariantList values = filter.values();
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray value = values.at(i).toString().toUtf8();
            sqlite3_bind_text(st, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
        const int count = sqlite3_column_count(st);
        const lxw_col_t left = dateColumns ? 0 : 7;   // the summary stands from H
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < count; ++c) {
                const lxw_col_t col = lxw_col_t(left + c);
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER:
                case SQLITE_FLOAT: worksheet_write_number(ws, row, col, sqlite3_column_double(st, c), nullptr); break;
                case SQLITE_TEXT: {
                    const char *value = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                    lxw_datetime date{};
                    if (dateColumns && (c == 1 || c == 4 || c == 7)
                        && std::sscanf(value, "%d-%d-%d", &date.year, &date.month, &date.day) == 3)
                        worksheet_write_datetime(ws, row, col, &date, dateFormat);
                    else
                        worksheet_write_string(ws, row, col, value, nullptr);
                    break;
                }
                default: break;
                }
            }
            ++row;
        }
        return sqlite3_finalize(st) == SQLITE_OK;
    };
    const QString net = member.tonnes ? QStringLiteral("sum(nwt)/1000.0") : QStringLiteral("sum(nwt)");
    bool ok = query(filter.select(columns, QStringLiteral("order by ID")), 1);
    worksheet_write_string(ws, row, 7, "MATERIAL", nullptr);
    worksheet_write_string(ws, row, 8, "TOTAL", nullptr);
    worksheet_write_string(ws, row++, 9, "TONS", nullptr);
    ok = ok
        && query(filter.select(QStringLiteral("product, count(*), ") + net,
                               QStringLiteral("group by product order by product")),
                 0);
    if (member.grandTotal) {
        const lxw_row_t total = row;
        ok = ok && query(filter.select(QStringLiteral("null, null, sum(nwt)")), 0);
        row = total + 1;
    }
    sqlite3_close(db);
    if (!ok || workbook_close(book) != LXW_NO_ERROR) {
        out << "the peer failed\n";
        return 1;
    }
    const qint64 ms = timer.elapsed();
    QFile::remove(QFile::decodeName(path));
    out << ms << ' ' << peakKiB() << "\n";
    return 0;
}

// The export against its peer, each run in a child process, taking turns.
bool benchExport(const QString &folder, const QDate &from, const QDate &to, QTextStream &out)
{
    const QStringList range{folder, from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    QList<qint64> exportMs, exportKib, writerMs, writerKib;
    for (int run = 1; run <= exportRuns; ++run) {
        qint64 ms = 0, kib = 0;
        if (!runChild(QStringList{QStringLiteral("--export")} + range, &ms, &kib, out))
            return false;
        exportMs << ms;
        exportKib << kib;
        out << "workbook export, run " << run << ": " << ms << " ms, peak " << kib / 1024 << " MiB; ";
        if (!runChild(QStringList{QStringLiteral("--xlsxwriter")} + range, &ms, &kib, out))
            return false;
        writerMs << ms;
        writerKib << kib;
        out << "libxlsxwriter (constant memory) " << ms << " ms, peak " << kib / 1024 << " MiB\n";
        out.flush();
    }
    const qint64 exportTime = median(exportMs), writerTime = median(writerMs);
    out << "workbook export, median of " << exportRuns << ": " << exportTime << " ms, libxlsxwriter " << writerTime
        << " ms; export / writer = "
        << QString::number(double(exportTime) / double(qMax<qint64>(1, writerTime)), 'f', 3)
        << " (target at most 0.5); peak memory: export "
        << *std::max_element(exportKib.cbegin(), exportKib.cend()) / 1024
        << " MiB (target at most 120 MiB at 300,000 rows), libxlsxwriter " << median(writerKib) / 1024 << " MiB\n";
    out.flush();
    return true;
}
}

int main(int argc, char *argv[])
{
    if (argc == 5 && (qstrcmp(argv[1], "--export") == 0 || qstrcmp(argv[1], "--xlsxwriter") == 0)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        const QDate from = QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate);
        const QDate to = QDate::fromString(QString::fromLatin1(argv[4]), Qt::ISODate);
        return qstrcmp(argv[1], "--export") == 0 ? exportOnce(folder, from, to, out) : writeOnce(folder, from, to, out);
    }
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

    if (!benchExport(dir.path(), from, to, out))
        return 1;
    if (qEnvironmentVariable("BENCH_ONLY") == QLatin1String("export"))
        return 0;

    const ReportFilter filter = ReportFilter().slipDays(from, to).weighbridge(QStringLiteral("1"));
    const SlipReport &report = SlipReports::datewise();

    // The station's windows are up before any report runs: fonts and styles are loaded.
    {
        ReportGrid warm;
        warm.showRows(*report.grid(ReportFilter().weighbridge(QStringLiteral("none"))));
        warm.show();
        warm.grab();
        ReportPreview *preview = ReportPreview::open(std::make_unique<BandedReport>(
            *report.design, std::move(*report.preview(ReportFilter().weighbridge(QStringLiteral("none")))),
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
        ReportPreview *preview = ReportPreview::open(std::make_unique<BandedReport>(*report.design,
                                                                                    std::move(*report.preview(filter)),
                                                                                    QHash<QString, QString>{}));
        const QString previewTime = t.figure();
        t.start();
        const int pages = preview->report().pageCount();
        const QString pagesTime = t.figure();
        const double previewMemory = residentMegabytes();

        out << "run " << run << ": " << grid.rows() << " rows, totals " << charge.text() << " / " << count.text()
            << "\n"
            << "  grid with totals: " << gridTime << "; resident " << qRound(gridMemory) << " MB\n"
            << "  preview's first page: " << previewTime << "; all " << pages << " pages laid out in " << pagesTime
            << " more; resident " << qRound(previewMemory) << " MB\n";
        out.flush();
        delete preview;
    }
    gridFigures(out, from, perDay * 3 / 4);
    previewFigures(out, from, perDay * 3 / 4);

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
