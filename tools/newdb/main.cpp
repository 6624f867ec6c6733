// weighbridge-newdb: makes a new site's database and workbooks; the usage below says how.
#include "db/DeliveredDatabase.h"
#include "db/DeliveredWorkbook.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {
// Printed to stdout for help, and to stderr after an argument error.
const char usage[] = "usage: weighbridge-newdb FOLDER\n"
                     "  Makes the station database weightment.xml in FOLDER, with the ERP workbook sap.xls and\n"
                     "  the report template at.xls beside it unless they are there. The administrator password\n"
                     "  comes from WB_ADMIN_PASSWORD or the first line of standard input.\n"
                     "  -h, --help  shows this text\n";
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    // Help is checked first, so it wins even alongside other arguments.
    if (args.contains(QLatin1String("-h")) || args.contains(QLatin1String("--help"))) {
        QTextStream(stdout) << usage;
        return 0;
    }
    // An option is never taken for the folder.
    for (const QString &arg : args) {
        // A folder name that starts with '-' is refused as well.
        if (arg.startsWith(QLatin1Char('-'))) {
            err << "weighbridge-newdb: unknown option " << arg << "\n" << usage;
            return 2;
        }
    }
    if (args.size() != 1) {
        err << usage;
        return 2;
    }
    const QString &folder = args.first();
    // An unset or empty variable falls back to one line from standard input, read without its
    // newline.
    QString password = qEnvironmentVariable("WB_ADMIN_PASSWORD");
    if (password.isEmpty()) {
        QTextStream in(stdin);
        password = in.readLine();
    }
    // The database is made before either workbook, so a failure here stops before any workbook is
    // touched.
    if (const Result<void> made = DeliveredDatabase::make(folder, password); !made.ok()) {
        err << "weighbridge-newdb: " << made.error() << "\n";
        return 1;
    }
    QTextStream(stdout) << "Made " << folder << "/weightment.xml\n";
    // The ERP workbook comes first, then the report template; the first failure ends the run with
    // exit code 1.
    for (const QString &name : {DeliveredWorkbook::fileName, DeliveredWorkbook::reportTemplate}) {
        if (const Result<void> made = DeliveredWorkbook::make(folder, name); !made.ok()) {
            err << "weighbridge-newdb: " << made.error() << "\n";
            return 1;
        }
    }
    return 0;
}
