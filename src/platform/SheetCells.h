#pragma once

#include "platform/SheetStream.h"

#include <QVariant>

#include <functional>
#include <vector>

class SharedStrings;

// The values of a sheet's cells, as a workbook is read: texts, numbers and truth values, and dates
// for numbers whose cell format shows a date (dateFormats by the formats' numbers).
bool readSheetCells(SheetStream &sheet, const SharedStrings *strings, const std::vector<bool> &dateFormats,
                    const std::function<void(int row, int column, const QVariant &value)> &each, QString *error);
