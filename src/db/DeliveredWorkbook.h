#pragma once

#include <QString>
#include <QStringList>

// The ERP workbook sap.xls that an installation is delivered with beside the database: the first
// sheet with the column titles in row 1, which the station fills from row 2 onward.
namespace DeliveredWorkbook {
inline const QString fileName = QStringLiteral("sap.xls");

const QStringList &columnTitles();
// An existing file is the site's own and is kept.
bool make(const QString &folder, QString *error);
}
