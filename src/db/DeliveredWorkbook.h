#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

// The workbooks that an installation is delivered with beside the database: the ERP workbook
// sap.xls, which the station fills from row 2 onward, and the reports' template at.xls, of which
// each report export fills a copy. Both have the column titles of the slips in row 1.
namespace DeliveredWorkbook {
inline const QString fileName = QStringLiteral("sap.xls");
inline const QString reportTemplate = QStringLiteral("at.xls");

const QStringList &columnTitles();
// An existing file is the site's own and is kept.
Result<void> make(const QString &folder, const QString &name = fileName);
}
