// A shared-string table and a sheet, split at the first NUL byte: read as a workbook reads them,
// then rewritten with a band of rows across what the sheet holds. The first part is read as a style
// sheet too.
#include "platform/SharedStrings.h"
#include "platform/SheetCells.h"
#include "platform/SheetRewrite.h"
#include "platform/WorkbookStyles.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *text = reinterpret_cast<const char *>(data);
    const void *nul = std::memchr(text, 0, size);
    const size_t split = nul ? size_t(static_cast<const char *>(nul) - text) : 0;
    const QByteArray stringsXml(text, qsizetype(split));
    const QByteArray sheetXml(text + (nul ? split + 1 : 0), qsizetype(size - (nul ? split + 1 : 0)));

    SharedStrings strings;
    const bool hasStrings = strings.load(stringsXml);
    for (int i = 0; i < strings.size() && i < 64; ++i) {
        QString t;
        strings.text(i, &t);
    }
    const std::vector<bool> dates = WorkbookStyles::dateFormats(stringsXml);
    QByteArray grown;
    const int dateStyle = WorkbookStyles::dateStyle(stringsXml, &grown);
    QString error;
    SheetStream read(SheetStream::fromBytes(sheetXml));
    if (!readSheetCells(read, hasStrings ? &strings : nullptr, dates, [](int, int, const QVariant &) {}, &error))
        return 0;

    int left = 1 + int(size % 3);
    QList<QVariantList> rows{{1.0, QStringLiteral("A&B <\u00e9>\uFFFE"), true, QDate(2024, 4, 9)},
                             {QVariant(), QStringLiteral(" lead"), -0.5},
                             {2.0}};
    const RowMaker make = [&](const std::function<void(QVariantList &)> &take) -> Result<void> {
        for (QVariantList row : rows)
            take(row);
        return {};
    };
    ZipPackage::Packed packed;
    SheetStream sheet(SheetStream::fromBytes(sheetXml));
    SheetRewrite(sheet, hasStrings ? &strings : nullptr, dateStyle).write(2, left, 4, &make, &packed, &error);
    if (hasStrings)
        (void)strings.written();
    return 0;
}
