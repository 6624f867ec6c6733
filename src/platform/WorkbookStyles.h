#pragma once

#include <QByteArray>

#include <vector>

// A workbook's style sheet as far as dates go: which cell formats show a date, and the one the
// station adds for the dates it writes.
namespace WorkbookStyles {
// For each cell format of the style sheet, by its number, whether it shows a date; empty when the
// style sheet cannot be read.
std::vector<bool> dateFormats(const QByteArray &styles);
// The number of a cell format that shows a date dd/mm/yyyy. When the style sheet has none, *grown
// is the style sheet with one added; else it is left empty. -1 when the style sheet has no cell
// formats to add one to.
int dateStyle(const QByteArray &styles, QByteArray *grown);
}
