// The ERP workbook rewrite with a large station: SLIPS slips (default 100000) on one weighbridge,
// against libxlsxwriter writing the same rows from scratch (its constant-memory mode) in the same run.
// Each export and each write runs in a child process of its own, so that its peak memory (VmHWM) is
// its own. Prints every run, the medians and the ratios the station is held to: the export takes at
// most a quarter of the writer's time and stays under 150 MB.
// Build it as the station is built (scripts/build: RelWithDebInfo), then run build/bench/bench_erpsheetexport.
#include "BenchChild.h"
#include "BenchStation.h"
#include "db/Database.h"
#include "db/DeliveredWorkbook.h"
#include "db/Sql.h"
#include "domain/weighing/ErpSheetExport.h"
#include "platform/DateFormat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <xlsxwriter.h>

#include <algorithm>

namespace {
const int runs = 5;

// One slip as the bench stores it; every seventh still waits for its tare.
QVariantList slip(int id)
{
    const double gross = 10000 + id % 20000;
    const double tare = id % 7 ? 4000 + id % 3000 : 0;
    const bool weighed = tare != 0;
    return {id,
            QStringLiteral("2024-%1-%2")
                .arg(1 + id % 12, 2, 10, QLatin1Char('0'))
                .arg(1 + id % 28, 2, 10, QLatin1Char('0')),
            QStringLiteral("MH12AB%1").arg(id % 9000),
            gross,
            QStringLiteral("2024-01-05"),
            tare,
            weighed ? QVariant(QStringLiteral("2024-01-05")) : QVariant(),
            weighed ? QVariant(QStringLiteral("11:40")) : QVariant(),
            weighed ? gross - tare : 0.0,
            QStringLiteral("PARTY %1").arg(id % 300),
            QStringLiteral("R%1").arg(id),
            QStringLiteral("CH%1").arg(id),
            weighed ? (gross - tare) * 0.25 : 0.0,
            weighed ? QStringLiteral("complete") : QStringLiteral("notare")};
}

// The same slip as a sheet row, as the export writes it.
QVariantList sheetRow(int id)
{
    const QVariantList s = slip(id);
    // clang-format off
    const auto shown = [](const QVariant &v) { return v.isNull() ? v : QVariant(DateText::storedToShown(v.toString())); };
    return {s[0], shown(s[1]), s[2], s[3], shown(s[4]), QStringLiteral("10:15"), s[5], shown(s[6]), s[7], s[8],
            QStringLiteral("SAND"), s[9], QStringLiteral("SUPPLIER"), s[10], 50, QStringLiteral("IN"), s[11],
            QStringLiteral("TRANSPORT CO"), QStringLiteral("PIT 4"), QStringLiteral("SITE 9"), QStringLiteral("20"),
            250, s[12], QStringLiteral("F1"), QStringLiteral("F2")};
    // clang-format on
}

// Child: one export; prints "<ms> <peak KiB>".
int exportOnce(const QString &folder, QTextStream &out)
{
    if (!reopenBenchStation(folder, out))
        return 1;
    ErpSheetExport::Options options;
    options.followSwitch = false;
    options.showFailure = false;
    QElapsedTimer timer;
    timer.start();
    const AfterSaveResult r = ErpSheetExport::run(QStringLiteral("1"), true, options);
    const qint64 ms = timer.elapsed();
    if (r.failed()) {
        out << r.text << "\n";
        return 1;
    }
    out << ms << ' ' << peakKiB() << "\n";
    return 0;
}

// Child: the same rows written from scratch by libxlsxwriter; prints "<ms> <peak KiB>".
int writeOnce(const QString &folder, int slips, QTextStream &out)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/scratch.xlsx"));
    QElapsedTimer timer;
    timer.start();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(path.constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    const QStringList &titles = DeliveredWorkbook::columnTitles();
    for (int c = 0; c < titles.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), titles.at(c).toUtf8().constData(), nullptr);
    for (int id = 1; id <= slips; ++id) {
        const QVariantList row = sheetRow(id);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &v = row.at(c);
            if (v.isNull())
                continue;
            if (v.typeId() == QMetaType::QString)
                worksheet_write_string(sheet, lxw_row_t(id), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
            else
                worksheet_write_number(sheet, lxw_row_t(id), lxw_col_t(c), v.toDouble(), nullptr);
        }
    }
    if (workbook_close(book) != LXW_NO_ERROR) {
        out << "libxlsxwriter failed\n";
        return 1;
    }
    out << timer.elapsed() << ' ' << peakKiB() << "\n";
    return 0;
}

}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int slips = qEnvironmentVariableIsSet("SLIPS") ? qEnvironmentVariableIntValue("SLIPS") : 100000;
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--export"))
        return exportOnce(args.at(2), out);
    if (args.size() == 3 && args.at(1) == QLatin1String("--xlsxwriter"))
        return writeOnce(args.at(2), slips, out);

    // BENCH_FOLDER keeps the station made there, for a profiler's run of "--export <folder>".
    QTemporaryDir temp;
    const QString folder = qEnvironmentVariable("BENCH_FOLDER").isEmpty() ? temp.path()
                                                                          : qEnvironmentVariable("BENCH_FOLDER");
    if (!openBenchStation(folder, out))
        return 1;
    if (const Result<void> made = DeliveredWorkbook::make(folder); !made.ok()) {
        out << made.error() << "\n";
        return 1;
    }
    {
        Sql::Transaction tx;
        for (int id = 1; id <= slips; ++id) {
            const SqlResult r =
                Sql::run(QStringLiteral(
                             "INSERT INTO weight (ID, wb, slpdt, veh_no, gwt, gwtdate, gwttime, twt, twtdate, twttime, "
                             "nwt, product, cust_name, lname, lno, charge, inout, challan, transporter, source, "
                             "desti, bags, ratept, totamt, adfield1, adfield2, noedit) VALUES "
                             "(?, '1', ?, ?, ?, ?, '10:15', ?, ?, ?, ?, 'SAND', ?, 'SUPPLIER', ?, 50, 'IN', ?, "
                             "'TRANSPORT CO', 'PIT 4', 'SITE 9', '20', 250, ?, 'F1', 'F2', ?)"),
                         slip(id));
            if (!r.ok) {
                out << r.error << "\n";
                return 1;
            }
        }
        tx.commit();
    }
    Database::close();
    out << slips << " slips stored\n";

    // The first export fills the empty workbook; the timed ones rewrite a workbook that holds every slip.
    qint64 ms = 0, kib = 0;
    if (!runChild({QStringLiteral("--export"), folder}, &ms, &kib, out))
        return 1;
    out << "first export (empty workbook): " << ms << " ms, peak " << kib / 1024 << " MiB\n";
    QList<qint64> exportMs, exportKib, writerMs, writerKib;
    for (int run = 0; run < runs; ++run) {
        if (!runChild({QStringLiteral("--export"), folder}, &ms, &kib, out))
            return 1;
        exportMs << ms;
        exportKib << kib;
        out << "export " << ms << " ms, peak " << kib / 1024 << " MiB, sap.xls "
            << QFileInfo(ErpSheetExport::workbookFile()).size() / 1024 << " KiB\n";
        if (!runChild({QStringLiteral("--xlsxwriter"), folder}, &ms, &kib, out))
            return 1;
        writerMs << ms;
        writerKib << kib;
        out << "libxlsxwriter " << ms << " ms, peak " << kib / 1024 << " MiB\n";
        out.flush();
    }
    const qint64 exportTime = median(exportMs), writerTime = median(writerMs);
    const qint64 exportPeak = *std::max_element(exportKib.cbegin(), exportKib.cend());
    out << "median of " << runs << ": export " << exportTime << " ms, libxlsxwriter " << writerTime << " ms; "
        << "export / writer = " << QString::number(double(exportTime) / double(qMax<qint64>(1, writerTime)), 'f', 3)
        << " (target at most 0.25)\n";
    out << "peak memory: export " << exportPeak / 1024 << " MiB (target under 150 MB), libxlsxwriter "
        << median(writerKib) / 1024 << " MiB\n";
    return 0;
}
