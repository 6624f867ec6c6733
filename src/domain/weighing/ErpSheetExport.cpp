#include "domain/weighing/ErpSheetExport.h"

#include "db/DeliveredWorkbook.h"
#include "db/Sql.h"
#include "platform/AppPaths.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Workbook.h"

#include <QHash>

#include <array>
#include <vector>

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
    return Stored::isTrue(Sql::run(QStringLiteral("SELECT usesap FROM other ORDER BY ID LIMIT 1")).scalar());
}

QString ErpSheetExport::workbookFile() { return AppPaths::inProgramFolder(DeliveredWorkbook::fileName); }

namespace {
// The slips in the sheet's order, a page at a time, so that a station's slips never stand in
// memory all at once: first the order, then the values of each page of it.
class SlipPages
{
public:
    SlipPages(const QString &weighbridge, bool allWeighbridges)
        : m_weighbridge(weighbridge.trimmed()), m_allWeighbridges(allWeighbridges)
    {
    }

    bool next(QVariantList *row, QString *error)
    {
        if (!m_started && !start(error))
            return false;
        if (m_at == m_page.size() && !fetch(error))
            return false;
        *row = std::move(m_page[m_at++]);
        for (int c : ErpSheetExport::dateColumns)
            (*row)[c] = m_shown(c, row->at(c));
        return true;
    }

private:
    static constexpr qsizetype pageSize = 4000;

    bool start(QString *error)
    {
        m_started = true;
        const SqlResult order = m_allWeighbridges
            ? Sql::run(QStringLiteral("SELECT rowid FROM weight ORDER BY ID, wb, rowid"))
            : Sql::run(QStringLiteral("SELECT rowid FROM weight WHERE wb = ? ORDER BY ID, rowid"), {m_weighbridge});
        if (!order.ok) {
            *error = order.error;
            return false;
        }
        m_order.reserve(size_t(order.rows.size()));
        for (const QVariantList &row : order.rows)
            m_order.push_back(row.at(0).toLongLong());
        return true;
    }

    bool fetch(QString *error)
    {
        for (;;) {
            m_page.clear();
            m_at = 0;
            if (m_next >= qsizetype(m_order.size()))
                return false;
            const qsizetype count = qMin<qsizetype>(pageSize, qsizetype(m_order.size()) - m_next);
            // One parameter for the page: SQLite looks each bound name up by walking the list of them.
            QByteArray ids("[");
            QHash<qint64, qsizetype> place;
            place.reserve(count);
            for (qsizetype i = 0; i < count; ++i) {
                const qint64 id = m_order[size_t(m_next + i)];
                ids += QByteArray::number(id) + ',';
                place.insert(id, i);
            }
            ids.back() = ']';
            SqlResult r = Sql::run(
                QStringLiteral("SELECT rowid, %1 FROM weight WHERE rowid IN (SELECT value FROM json_each(?))").arg(slipColumnList),
                {QString::fromLatin1(ids)});
            if (!r.ok) {
                *error = r.error;
                return false;
            }
            m_page.resize(count);
            for (QVariantList &row : r.rows) {
                const qsizetype at = place.value(row.takeFirst().toLongLong(), -1);
                if (at >= 0)
                    m_page[at] = std::move(row);
            }
            // A slip deleted meanwhile leaves no row.
            m_page.removeIf([](const QVariantList &row) { return row.isEmpty(); });
            m_next += count;
            if (!m_page.isEmpty())
                return true;
        }
    }

    const QString m_weighbridge;
    const bool m_allWeighbridges;
    bool m_started = false;
    std::vector<qint64> m_order;
    qsizetype m_next = 0;
    QList<QVariantList> m_page;
    qsizetype m_at = 0;
    ShownDates m_shown;
};
}

AfterSaveResult ErpSheetExport::run(const QString &weighbridge, bool modeWasSet, const Options &options)
{
    if (!modeWasSet || (options.followSwitch && !switchedOn()))
        return AfterSaveResult::skipped();

    // The slips are read as the rows are written, while the old sheet is read on another thread; a
    // failing read leaves the workbook as it was.
    SlipPages slips(weighbridge, options.allWeighbridges);
    QString error;
    const bool written = Workbook::replaceRows(workbookFile(), 2, 1, int(DeliveredWorkbook::columnTitles().size()),
                                               [&](QVariantList *row, QString *why) { return slips.next(row, why); },
                                               &error);
    return written ? AfterSaveResult::done() : failed(error, options.showFailure);
}
