#include "domain/weighing/ErpSheetExport.h"

#include "db/DeliveredWorkbook.h"
#include "db/Settings.h"
#include "db/Sql.h"
#include "platform/AppPaths.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Workbook.h"

#include <QHash>

#include <array>

namespace {
const QString slipColumnList = ErpSheetExport::slipColumns().join(QStringLiteral(", "));

// Slips share few dates, and parsing one is dear: each column keeps the date of the row above,
// and each distinct date is turned round once.
class ShownDates
{
public:
    QVariant operator()(int column, const QVariant &stored)
    {
        if (stored.isNull())
            return {};
        const QString text = stored.toString();
        Last &last = m_last.at(size_t(column));
        if (last.stored == text && !last.shown.isNull())
            return last.shown;
        auto it = m_known.constFind(text);
        if (it == m_known.cend()) {
            const QString shown = DateText::storedToShown(text);
            it = m_known.insert(text, shown.isEmpty() ? text : shown);   // not a date: as stored
        }
        last = {text, *it};
        return *it;
    }

private:
    struct Last
    {
        QString stored;
        QString shown;
    };
    QHash<QString, QString> m_known;
    std::array<Last, 29> m_last;
};

AfterSaveResult failed(const QString &why, bool show)
{
    const QString text = QStringLiteral("sap.xls was not updated: %1").arg(why);
    if (show)
        boxes().message(text, Dialogs::Icon::Critical);
    return AfterSaveResult::failure(text);
}
}

const QStringList &ErpSheetExport::slipColumns()
{
    static const QStringList columns{
        QStringLiteral("ID"),         QStringLiteral("slpdt"),       QStringLiteral("veh_no"),
        QStringLiteral("gwt AS \"Gross wt\""), QStringLiteral("gwtdate"), QStringLiteral("gwttime"),
        QStringLiteral("twt AS \"Tare wt\""),  QStringLiteral("twtdate"), QStringLiteral("twttime"),
        QStringLiteral("nwt AS \"Net wt\""),   QStringLiteral("product"), QStringLiteral("cust_name"),
        QStringLiteral("lname"),      QStringLiteral("lno"),         QStringLiteral("charge"),
        QStringLiteral("inout"),      QStringLiteral("challan"),     QStringLiteral("transporter"),
        QStringLiteral("source"),     QStringLiteral("desti"),       QStringLiteral("bags"),
        QStringLiteral("ratept"),     QStringLiteral("totamt"),      QStringLiteral("adfield1"),
        QStringLiteral("adfield2"),   QStringLiteral("adfield3"),    QStringLiteral("adfield4"),
        QStringLiteral("adfield5"),   QStringLiteral("adfield6")};
    return columns;
}

bool ErpSheetExport::switchedOn()
{
    return Settings::first<Settings::Other>().on(Settings::Other::usesap);
}

QString ErpSheetExport::workbookFile() { return AppPaths::inProgramFolder(DeliveredWorkbook::fileName); }

AfterSaveResult ErpSheetExport::run(const QString &weighbridge, bool modeWasSet, const Options &options)
{
    if (!modeWasSet || (options.followSwitch && !switchedOn()))
        return AfterSaveResult::skipped();

    // The slips are read as the rows are written, while the old sheet is read on another thread; a
    // failing read leaves the workbook as it was.
    QString error;
    const auto slips = [&](const std::function<void(QVariantList &)> &take, QString *why) {
        // The ERP gets the dates as the station shows them.
        ShownDates shown;
        const auto each = [&](QVariantList &row) {
            for (int c : dateColumns)
                row[c] = shown(c, row.at(c));
            take(row);
        };
        const SqlResult r = options.allWeighbridges
            ? Sql::run(QStringLiteral("SELECT %1 FROM weight ORDER BY ID, wb").arg(slipColumnList), {}, each)
            : Sql::run(QStringLiteral("SELECT %1 FROM weight WHERE wb = ? ORDER BY ID").arg(slipColumnList),
                       {weighbridge.trimmed()}, each);
        if (!r.ok)
            *why = r.error;
        return r.ok;
    };
    const bool written = Workbook::replaceRows(workbookFile(), 2, 1, int(slipColumns().size()), slips, &error);
    return written ? AfterSaveResult::done() : failed(error, options.showFailure);
}
