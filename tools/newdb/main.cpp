// weighbridge-newdb FOLDER: makes the delivered database weightment.xml in FOLDER, and beside it
// the ERP workbook sap.xls and the report template at.xls with their column titles unless the site
// already has them.
// The administrator password comes from WB_ADMIN_PASSWORD or the first line of standard input.
#include "db/DeliveredDatabase.h"
#include "db/DeliveredWorkbook.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: weighbridge-newdb FOLDER  (administrator password on standard input or in WB_ADMIN_PASSWORD)\n";
        return 2;
    }
    QString password = qEnvironmentVariable("WB_ADMIN_PASSWORD");
    if (password.isEmpty()) {
        QTextStream in(stdin);
        password = in.readLine();
    }
    if (const Result<void> made = DeliveredDatabase::make(args.at(1), password); !made.ok()) {
        err << "weighbridge-newdb: " << made.error() << "\n";
        return 1;
    }
    QTextStream(stdout) << "Made " << args.at(1) << "/weightment.xml\n";
    for (const QString &name : {DeliveredWorkbook::fileName, DeliveredWorkbook::reportTemplate}) {
        if (const Result<void> made = DeliveredWorkbook::make(args.at(1), name); !made.ok()) {
            err << "weighbridge-newdb: " << made.error() << "\n";
            return 1;
        }
    }
    return 0;
}
