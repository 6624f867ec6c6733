/*
 * Locates the parts of an xlsx package by following its relationship files. The package's own
 * relations name the workbook part, which defaults to xl/workbook.xml when that file is absent.
 * The relations file beside the workbook names the shared strings, the styles and the worksheets.
 * The workbook XML then lists the sheets in order, each by its relationship id. find returns every
 * path resolved to a full entry name and fails with a message when the workbook or its relations
 * are absent, when no sheet is listed, or when a listed sheet is not in the package.
 */
#include "platform/WorkbookParts.h"

#include "platform/ZipPackage.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

namespace {
// A target starting with '/' counts from the package root and loses the slash. Any other target is
// relative to folder and is normalised: folder "xl" with "../docProps/app.xml" gives
// "docProps/app.xml".
QString resolve(const QString &folder, const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QDir::cleanPath(folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
}

// Relationship id -> (type, target) of a relationships part.
QHash<QString, QPair<QString, QString>> relationships(const QByteArray &rels)
{
    // A repeated Id replaces the earlier entry. QXmlStreamReader reports atEnd on a parse error,
    // so damaged XML yields only the relationships read before the error.
    QHash<QString, QPair<QString, QString>> all;
    QXmlStreamReader xml(rels);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
            const QXmlStreamAttributes a = xml.attributes();
            all.insert(a.value(QLatin1String("Id")).toString(),
                       {a.value(QLatin1String("Type")).toString(), a.value(QLatin1String("Target")).toString()});
        }
    }
    return all;
}
}

Result<WorkbookParts> WorkbookParts::find(ZipPackage &zip)
{
    WorkbookParts parts;
    QByteArray rels;
    QString workbook = QStringLiteral("xl/workbook.xml");
    if (zip.contains(QStringLiteral("_rels/.rels"))) {
        if (!zip.extract(QStringLiteral("_rels/.rels"), &rels))
            return Failure{zip.reason()};
        for (const auto &r : relationships(rels))
            if (r.first.endsWith(QLatin1String("/officeDocument")))
                workbook = resolve(QString(), r.second);
    }
    const QFileInfo workbookInfo(workbook);
    // A top-level workbook has path ".", which is mapped to empty so that entries don't start with
    // "./". Example: "xl/workbook.xml" gives folder "xl" and relations
    // "xl/_rels/workbook.xml.rels".
    const QString folder = workbookInfo.path() == QLatin1String(".") ? QString() : workbookInfo.path();
    const QString workbookRels = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/")
        + workbookInfo.fileName() + QStringLiteral(".rels");
    QByteArray book;
    if (!zip.contains(workbook) || !zip.contains(workbookRels))
        return Failure{QStringLiteral("not a workbook")};
    if (!zip.extract(workbook, &book) || !zip.extract(workbookRels, &rels))
        return Failure{zip.reason()};
    const auto targets = relationships(rels);
    // Only the end of each relationship type is compared, so any namespace form of the type URI
    // matches.
    for (const auto &r : targets)
        if (r.first.endsWith(QLatin1String("/sharedStrings")))
            parts.sharedStrings = resolve(folder, r.second);
        else if (r.first.endsWith(QLatin1String("/styles")))
            parts.styles = resolve(folder, r.second);
    QXmlStreamReader xml(book);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("sheet"))
            continue;
        for (const QXmlStreamAttribute &a : xml.attributes()) {
            // The sheet's relationship id is recognised by the local name "id" together with a
            // namespace. An unqualified id, or sheetId, is skipped.
            if (a.name() != QLatin1String("id") || a.namespaceUri().isEmpty())
                continue;
            const auto target = targets.value(a.value().toString());
            if (target.first.endsWith(QLatin1String("/worksheet"))) {
                parts.sheets << resolve(folder, target.second);
                parts.sheetNames << xml.attributes().value(QLatin1String("name")).toString();
            }
        }
    }
    if (parts.sheets.isEmpty())
        return Failure{QStringLiteral("the workbook has no sheet")};
    for (const QString &sheet : std::as_const(parts.sheets)) {
        if (!zip.contains(sheet))
            return Failure{QStringLiteral("the workbook has no %1").arg(sheet)};
    }
    return parts;
}
