// The reports on a large station: SLIPS slips (default 1,000,000), SELECTED of them (default
// 100,000) on weighbridge 1 in the chosen days. Prints, for the datewise report, the time until the
// grid with its totals is shown and until the preview's first page is drawn; then the peak memory of
// the process. The workbook export runs in child processes of its own, against libxlsxwriter in its
// constant-memory mode writing the same rows read with plain sqlite3 calls, and prints each one's time
// and peak memory, the medians and the ratio. BENCH_ONLY=export runs only the export.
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

#include <ctime>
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

// CPU time of the process (all its threads), in ms.
qint64 cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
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
    const int slips = qEnvironmentVariableIsSet("SLIPS") ? qEnvironmentVariableIntValue("SLIPS") : 1000000;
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
    const QString day = QStringLiteral("date('2021-01-01', '+' || (i / %1) || ' days')").arg(perDay);
    const SqlResult filled = Sql::run(
        QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
            "insert into weight (ID, wb, slpdt, veh_no, cust_name, product, gwt, gwtdate, gwttime, twt, twtdate, "
            "twttime, nwt, charge, lname, lno, inout, challan, transporter, source, desti, bags, ratept, totamt, "
            "adfield1, adfield2, noedit) "
            "select i, case when i % 4 = 0 then '2' else '1' end, %1, "
            "'MH12AB' || (i % 9000), 'PARTY ' || (i % 300), case i % 3 when 0 then 'SAND' when 1 then 'GRAVEL' else "
            "'STONE DUST' end, "
            "10000 + i % 20000, %1, '10:15', 4000 + i % 3000, %1, '11:40', 6000 + i % 20000 - i % 3000, 50, "
            "'SUPPLIER', 'R' || i, 'IN', 'CH' || i, 'TRANSPORT CO', 'PIT 4', 'SITE 9', '20', 250, 1500, 'F1', 'F2', "
            "'complete' from n")
            .arg(day),
        {slips});
    if (!filled.ok) {
        out << filled.error << "\n";
        return 1;
    }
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

        out << "run " << run << ": " << grid.rows() << " rows, totals " << charge.text() << " / " << count.text()
            << "\n"
            << "  grid with totals: " << gridTime << "; resident " << qRound(gridMemory) << " MB\n"
            << "  preview's first page: " << previewTime << "; all " << pages << " pages laid out in " << pagesTime
            << " more; resident " << qRound(previewMemory) << " MB\n";
        out.flush();
        delete preview;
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
