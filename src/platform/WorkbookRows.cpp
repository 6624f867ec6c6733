// Workbook::replaceRows: rows written into the first sheet of a workbook file without building the
// whole workbook in memory. The sheets' XML is copied as it is, except in the rows written, where the
// cells of the written columns are replaced. The shared-string table is built anew from the strings
// that cells still use, so it does not grow from save to save; every other part of the package is
// copied as it is stored. The first sheet and the table are packed into the new file as they are made.
#include "platform/Workbook.h"

#include "platform/ReadAhead.h"
#include "platform/SharedStrings.h"
#include "platform/SheetRewrite.h"
#include "platform/WorkbookParts.h"
#include "platform/WorkbookStyles.h"
#include "platform/ZipPackage.h"

#include <QDir>
#include <QFileInfo>

#include <new>

namespace {
bool usesSharedStrings(const QByteArray &sheet) { return sheet.contains("t=\"s\"") || sheet.contains("t='s'"); }

Result<void> rewrite(const QString &path, int topRow, int leftColumn, int columns, const RawRowMaker &make)
{
    const QString shown = QDir::toNativeSeparators(path);
    const auto cannotRead = [&](const QString &why) -> Result<void> {
        return Failure{QStringLiteral("Cannot read %1: %2").arg(shown, why)};
    };
    ZipPackage zip;
    if (!zip.read(path))
        return Failure{zip.error()};
    const Result<WorkbookParts> found = WorkbookParts::find(zip);
    if (!found.ok())
        return cannotRead(found.error());
    const WorkbookParts &parts = *found;
    QString why;
    // Without a table the new texts are written inline, and the package keeps every other part.
    std::unique_ptr<SharedStrings> strings;
    if (!parts.sharedStrings.isEmpty() && zip.contains(parts.sharedStrings)) {
        QByteArray xml;
        if (!zip.extract(parts.sharedStrings, &xml))
            return cannotRead(zip.reason());
        strings = std::make_unique<SharedStrings>();
        if (!strings->load(xml))
            return cannotRead(QStringLiteral("its shared strings are damaged"));
    }
    // Dates take a cell format of their own; the style sheet gains it only when one is written.
    int dateStyle = -1;
    QByteArray grownStyles;
    if (!parts.styles.isEmpty() && zip.contains(parts.styles)) {
        QByteArray xml;
        if (!zip.extract(parts.styles, &xml))
            return cannotRead(zip.reason());
        dateStyle = WorkbookStyles::dateStyle(xml, &grownStyles);
    }
    // A failing maker passes its own error on.
    bool makerFailed = false;
    const RawRowMaker watched = [&](const RawTake &take) {
        Result<void> made = make(take);
        makerFailed = !made.ok();
        return made;
    };
    ZipPackage::Writer out(zip, path);
    const auto cannotWrite = [&](const QString &why) -> Result<void> {
        return Failure{!out.error().isEmpty() ? out.error()
                           : makerFailed      ? why
                                              : QStringLiteral("Cannot write %1: %2").arg(shown, why)};
    };
    // The first sheet goes into the new file as it is written, before the parts that change with it.
    QStringList later = parts.sheets.mid(1);
    later << parts.styles << parts.sharedStrings;
    {
        ZipPackage::EntryOut *sheetOut = out.stream(parts.sheets.first(), later);
        if (!sheetOut)
            return Failure{out.error()};
        const std::unique_ptr<ZipPackage::Reader> part = zip.open(parts.sheets.first());
        if (!part)
            return cannotRead(zip.reason());
        // Unpacked on a thread of its own while it is scanned.
        ReadAhead ahead([&part](char *to, qsizetype room) { return part->read(to, room); });
        SheetStream sheet([&ahead](char *to, qsizetype room) { return ahead.read(to, room); });
        SheetRewrite rewrite(sheet, strings.get(), dateStyle);
        if (!rewrite.write(topRow, leftColumn, columns, &watched, *sheetOut, &why))
            return cannotWrite(why);
        if (rewrite.wroteDates() && !grownStyles.isEmpty() && !zip.replace(parts.styles, grownStyles))
            return Failure{zip.error()};
    }
    // Without a table no other sheet changes; with one, every sheet that uses it is written again,
    // since the numbers change. They are seldom large.
    for (int i = 1; strings && i < parts.sheets.size(); ++i) {
        QByteArray xml;
        if (!zip.extract(parts.sheets.at(i), &xml))
            return cannotRead(zip.reason());
        if (!usesSharedStrings(xml))
            continue;
        SheetStream sheet(SheetStream::fromBytes(xml));
        ZipPackage::Packed packed;
        const RawRowMaker *renumberOnly = nullptr;
        if (!SheetRewrite(sheet, strings.get()).write(topRow, leftColumn, columns, renumberOnly, &packed, &why))
            return cannotWrite(why);
        if (!zip.replace(parts.sheets.at(i), std::move(packed)))
            return Failure{zip.error()};
    }
    if (strings) {
        ZipPackage::EntryOut *stringsOut = out.stream(parts.sharedStrings);
        if (!stringsOut || !stringsOut->reserveFront(0))
            return Failure{out.error()};
        ZipPackage::Packer packer(*stringsOut);
        strings->write([&packer](std::string_view text) { packer.append(text); });
        if (!packer.finish({}))
            return cannotWrite(QStringLiteral("the shared strings cannot be packed"));
    }
    if (!out.commit())
        return Failure{out.error()};
    return {};
}
}

Result<void> Workbook::replaceRows(const QString &path, int topRow, int leftColumn, const QList<QVariantList> &rows)
{
    return replaceRows(path, topRow, leftColumn, [&rows]() -> Result<QList<QVariantList>> { return rows; });
}

Result<void> Workbook::replaceRows(const QString &path, int topRow, int leftColumn, const RowGatherer &gather)
{
    Result<QList<QVariantList>> gathered = gather();
    if (!gathered.ok())
        return gathered.failure();
    QList<QVariantList> &rows = *gathered;
    int width = 0;
    for (const QVariantList &row : std::as_const(rows))
        width = qMax(width, int(row.size()));
    return replaceRows(path, topRow, leftColumn, width,
                       [&](const std::function<void(QVariantList &)> &take) -> Result<void> {
                           for (QVariantList &row : rows)
                               take(row);
                           return {};
                       });
}

Result<void> Workbook::replaceRows(const QString &path, int topRow, int leftColumn, int columns, const RowMaker &make)
{
    return replaceRows(path, topRow, leftColumn, columns, asRawRows(make));
}

Result<void> Workbook::replaceRows(const QString &path, int topRow, int leftColumn, int columns,
                                   const RawRowMaker &make)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (topRow < 1 || leftColumn < 1 || leftColumn > XmlScan::maxColumn || columns < 0)
        return Failure{QStringLiteral("Cannot write %1: no such cell").arg(shown)};
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return Failure{QStringLiteral("%1 is read-only").arg(shown)};
    // Whatever a damaged file asks for, the failure is the caller's to report.
    try {
        return rewrite(path, topRow, leftColumn, columns, make);
    } catch (const std::bad_alloc &) {
        return Failure{QStringLiteral("Cannot write %1: not enough memory").arg(shown)};
    } catch (const std::exception &e) {   // no thread to be had, and the like
        return Failure{QStringLiteral("Cannot write %1: %2").arg(shown, QString::fromLocal8Bit(e.what()))};
    }
}
