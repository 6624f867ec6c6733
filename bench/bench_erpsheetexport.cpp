// The ERP workbook rewrite with a large station: SLIPS slips (default 100000) on one weighbridge.
// Prints the time of each export (open sap.xls, read the slips, write every row, save) and the median.
// Build it as the station is built (scripts/build: RelWithDebInfo), then run build/bench/bench_erpsheetexport.
#include "BenchStation.h"
#include "db/Database.h"
#include "db/DeliveredWorkbook.h"
#include "db/Sql.h"
#include "domain/weighing/ErpSheetExport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int slips = qEnvironmentVariableIsSet("SLIPS") ? qEnvironmentVariableIntValue("SLIPS") : 100000;
    const int runs = 5;

    QTemporaryDir dir;
    QString error;
    if (!openBenchStation(dir.path(), out))
        return 1;
    if (!DeliveredWorkbook::make(dir.path(), &error)) {
        out << error << "\n";
        return 1;
    }
    {
        Sql::Transaction tx;
        for (int id = 1; id <= slips; ++id) {
            const double gross = 10000 + id % 20000;
            const double tare = id % 7 ? 4000 + id % 3000 : 0;   // every seventh still waits for its tare
            const SqlResult r = Sql::run(
                QStringLiteral("INSERT INTO weight (ID, wb, slpdt, veh_no, gwt, gwtdate, gwttime, twt, twtdate, twttime, "
                               "nwt, product, cust_name, lname, lno, charge, inout, challan, transporter, source, "
                               "desti, bags, ratept, totamt, adfield1, adfield2, noedit) VALUES "
                               "(?, '1', ?, ?, ?, ?, '10:15', ?, ?, ?, ?, 'SAND', ?, 'SUPPLIER', ?, 50, 'IN', ?, "
                               "'TRANSPORT CO', 'PIT 4', 'SITE 9', '20', 250, ?, 'F1', 'F2', ?)"),
                {id, QStringLiteral("2024-%1-%2").arg(1 + id % 12, 2, 10, QLatin1Char('0')).arg(1 + id % 28, 2, 10, QLatin1Char('0')),
                 QStringLiteral("MH12AB%1").arg(id % 9000), gross, QStringLiteral("2024-01-05"), tare,
                 tare ? QVariant(QStringLiteral("2024-01-05")) : QVariant(), tare ? QVariant(QStringLiteral("11:40")) : QVariant(),
                 tare ? gross - tare : 0.0, QStringLiteral("PARTY %1").arg(id % 300), QStringLiteral("R%1").arg(id),
                 QStringLiteral("CH%1").arg(id), tare ? (gross - tare) * 0.25 : 0.0, tare ? QStringLiteral("complete") : QStringLiteral("notare")});
            if (!r.ok) {
                out << r.error << "\n";
                return 1;
            }
        }
        tx.commit();
    }
    out << slips << " slips stored\n";

    // The first export fills the empty workbook; the timed ones rewrite a workbook that holds every slip.
    ErpSheetExport::Options options;
    options.followSwitch = false;
    options.showFailure = false;
    QList<qint64> times;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const AfterSaveResult r = ErpSheetExport::run(QStringLiteral("1"), true, options);
        const qint64 ms = timer.elapsed();
        if (r.failed()) {
            out << r.text << "\n";
            return 1;
        }
        out << (run ? "export " : "first export (empty workbook) ") << ms << " ms, sap.xls "
            << QFileInfo(ErpSheetExport::workbookFile()).size() / 1024 << " KiB\n";
        out.flush();
        if (run)
            times << ms;
    }
    std::sort(times.begin(), times.end());
    out << "median of " << runs << ": " << times.at(runs / 2) << " ms\n";
    Database::close();
    return 0;
}
