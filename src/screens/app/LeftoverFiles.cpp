#include "screens/app/LeftoverFiles.h"

#include "db/DeliveredWorkbook.h"
#include "domain/bills/TextBill.h"
#include "domain/reports/ReportExport.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// "XXXXXX" stands for the six letters or digits that mkstemp and QTemporaryFile put in its place.
QRegularExpression namesOf(const QString &temporaryName)
{
    QString pattern = QRegularExpression::escape(temporaryName);
    pattern.replace(QLatin1String("XXXXXX"), QLatin1String("[A-Za-z0-9]{6}"));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

// Where a workbook is written before it replaces `name`: hidden beside it (Workbook::saveAs,
// ZipPackage::save).
QString besideWorkbook(const QString &name) { return QLatin1Char('.') + name + QLatin1String(".XXXXXX"); }

// Where QSaveFile writes `name` on a file system that cannot hold a file without a name.
QString besideSaved(const QString &name) { return name + QLatin1String(".XXXXXX"); }

void removeIn(const QString &folder, const QStringList &temporaryNames)
{
    QList<QRegularExpression> patterns;
    for (const QString &name : temporaryNames)
        patterns << namesOf(name);
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        for (const QRegularExpression &pattern : patterns)
            if (pattern.match(name).hasMatch()) {
                QFile::remove(dir.filePath(name));   // one that stays is tried again at the next start
                break;
            }
}
}

namespace LeftoverFiles {

void remove()
{
    removeIn(AppPaths::programFolder(),
             {besideWorkbook(DeliveredWorkbook::fileName), besideWorkbook(DeliveredWorkbook::reportTemplate),
              besideSaved(QFileInfo(TextBill::file()).fileName())});
    // ReportExport::write fills a copy of the template under this name, and rewrites it beside it.
    const QString reportCopy = QStringLiteral(".report-XXXXXX.xlsx");
    removeIn(ReportExport::folder(), {reportCopy, besideWorkbook(reportCopy)});
}
}
