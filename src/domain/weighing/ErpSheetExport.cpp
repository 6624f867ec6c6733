#include "domain/weighing/ErpSheetExport.h"

#include "db/DeliveredWorkbook.h"
#include "db/Settings.h"
#include "db/Sql.h"
#include "platform/AppPaths.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Workbook.h"

#include <QHash>

#include <string>
#include <unordered_map>
#include <vector>

#include <array>

namespace {
const QString slipColumnList = ErpSheetExport::slipColumns().join(QStringLiteral(", "));

// Slips share few dates, and parsing one is dear: each column keeps the date of the row above,
// and each distinct date is turned round once. Dates go in and out as UTF-8 bytes.
class ShownDates
{
public:
    // The value as the station shows it: a text; one that is not a date stays as stored.
    RawValue operator()(int column, const RawValue &stored)
    {
        if (stored.kind == RawValue::Kind::Null)
            return stored;
        Last &last = m_last.at(size_t(column));
        std::string_view text = stored.text;
        if (stored.kind != RawValue::Kind::Text && stored.kind != RawValue::Kind::Blob) {
            m_spare = shownStored(stored).toStdString();   // a number where a date belongs: as its text
            text = m_spare;
        }
        if (!last.shown || last.stored != text) {
            auto it = m_known.find(std::string(text));
            if (it == m_known.end()) {
                const QString storedText = QString::fromUtf8(text.data(), qsizetype(text.size()));
                const QString shown = DateText::storedToShown(storedText);
                it = m_known.emplace(std::string(text), (shown.isEmpty() ? storedText : shown).toStdString()).first;
            }
            last.stored.assign(text);
            last.shown = &it->second;
        }
        RawValue shown;
        shown.kind = RawValue::Kind::Text;
        shown.text = *last.shown;
        return shown;
    }

private:
    static QString shownStored(const RawValue &v)
    {
        return v.kind == RawValue::Kind::Whole ? QString::number(v.whole) : QVariant(v.real).toString();
    }
    struct Last
    {
        std::string stored;
        const std::string *shown = nullptr;
    };
    std::unordered_map<std::string, std::string> m_known;   // its values stay where they are
    std::array<Last, 29> m_last;
    std::string m_spare;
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
    // clang-format off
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
    // clang-format on
    return columns;
}

bool ErpSheetExport::switchedOn() { return Settings::first<Settings::Other>().on(Settings::Other::usesap); }

QString ErpSheetExport::workbookFile() { return AppPaths::inProgramFolder(DeliveredWorkbook::fileName); }

AfterSaveResult ErpSheetExport::run(const QString &weighbridge, bool modeWasSet, const Options &options)
{
    if (!modeWasSet || (options.followSwitch && !switchedOn()))
        return AfterSaveResult::skipped();

    // The slips are read as the rows are written, while the old sheet is read on another thread; a
    // failing read leaves the workbook as it was.
    const RawRowMaker slips = [&](const RawTake &take) -> Result<void> {
        // The ERP gets the dates as the station shows them.
        ShownDates shown;
        std::vector<RawValue> row;
        const auto each = [&](RawRow values) {
            row.assign(values.begin(), values.end());
            for (int c : dateColumns)
                if (size_t(c) < row.size())
                    row[size_t(c)] = shown(c, row[size_t(c)]);
            take(row);
        };
        const std::function<void(RawRow)> eachRow = each;
        const SqlResult r = options.allWeighbridges
            ? Sql::run(QStringLiteral("SELECT %1 FROM weight ORDER BY ID, wb").arg(slipColumnList), {}, eachRow)
            : Sql::run(QStringLiteral("SELECT %1 FROM weight WHERE wb = ? ORDER BY ID").arg(slipColumnList),
                       {weighbridge.trimmed()}, eachRow);
        if (!r.ok)
            return Failure{r.error};
        return {};
    };
    const Result<void> written = Workbook::replaceRows(workbookFile(), 2, 1, int(slipColumns().size()), slips);
    return written.ok() ? AfterSaveResult::done() : failed(written.error(), options.showFailure);
}
