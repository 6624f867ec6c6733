/*
 * Writes the delivered ERP workbook into a folder: a new file whose only content is one header row
 * of the slip column titles, made only when no file of that name is already there.
 */
#include "db/DeliveredWorkbook.h"

#include "platform/Workbook.h"

#include <QDir>
#include <QFileInfo>

namespace DeliveredWorkbook {

const QStringList &columnTitles()
{
    // Built once, on the first call: 29 titles, in the order they fill the header row from its
    // first column.
    static const QStringList titles{
        QStringLiteral("ID"),       QStringLiteral("slpdt"),    QStringLiteral("veh_no"),
        QStringLiteral("Gross wt"), QStringLiteral("gwtdate"),  QStringLiteral("gwttime"),
        QStringLiteral("Tare wt"),  QStringLiteral("twtdate"),  QStringLiteral("twttime"),
        QStringLiteral("Net wt"),   QStringLiteral("product"),  QStringLiteral("cust_name"),
        QStringLiteral("lname"),    QStringLiteral("lno"),      QStringLiteral("charge"),
        QStringLiteral("inout"),    QStringLiteral("challan"),  QStringLiteral("transporter"),
        QStringLiteral("source"),   QStringLiteral("desti"),    QStringLiteral("bags"),
        QStringLiteral("ratept"),   QStringLiteral("totamt"),   QStringLiteral("adfield1"),
        QStringLiteral("adfield2"), QStringLiteral("adfield3"), QStringLiteral("adfield4"),
        QStringLiteral("adfield5"), QStringLiteral("adfield6")};
    return titles;
}

Result<void> make(const QString &folder, const QString &name)
{
    const QString path = QDir(folder).filePath(name);
    // Returns success without writing, so calling make() again never replaces a file that is
    // already in use.
    if (QFileInfo::exists(path))
        return {};   // the site's own file, perhaps with its own header
    Workbook book;
    QVariantList header;
    for (const QString &title : columnTitles())
        header << title;
    book.writeRows(1, 1, {header});
    return book.saveAs(path);
}
}
