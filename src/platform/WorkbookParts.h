#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

class ZipPackage;

// Where a workbook package keeps its parts: the package's relations lead to the workbook, the
// workbook's to its sheets and shared strings.
struct WorkbookParts
{
    QStringList sheets;   // worksheet entries in the workbook's order
    QStringList sheetNames;   // as the workbook names them
    QString sharedStrings;   // empty when the workbook has none
    QString styles;   // likewise

    static Result<WorkbookParts> find(ZipPackage &zip);
};
