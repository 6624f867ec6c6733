#pragma once

#include "domain/reports/ReportRows.h"

#include <QObject>

#include <future>
#include <memory>
#include <thread>

// The rows and totals of one preview, all from one state of the database, so that later reports,
// saves and deletions leave the preview as it opened: one read transaction on a connection of their
// own. The rows of the first page are read at once; the totals and the other rows follow on a thread
// of their own, begun when the events are next handled (the first page drawn) or when asked for.
// On the write-ahead log a save never waits for that transaction, however long it stays open.
class PreviewRows : public QObject
{
    Q_OBJECT
public:
    struct Reads
    {
        QString first;   // the first rows in their order, at most firstCount of them
        QVariantList firstValues;
        int firstCount = 0;
        QString all;   // every row, in any order
        QString totals;   // one row of aggregates, each under its name
        QVariantList values;   // of `all` and `totals`
        QString order;   // the column whose numbers order the rows
        QStringList dateColumns = ReportRows::standardDateColumns();
    };

    // Returns once the first rows are read, or the read failed.
    static Result<std::unique_ptr<PreviewRows>> read(const Reads &reads);
    ~PreviewRows() override;
    // Begins reading the rest, if not begun; waiting for the rest begins it too.
    void readRest();

    // The rows read so far: the first ones, then every row.
    const ReportRows &rows() const { return m_rows; }
    // Every row and the totals are in, or their read failed; false while the rest is not begun.
    bool isComplete();
    // Waits for the rest; false when it could not be read, and error() says why.
    bool waitForAll();
    QString error() const { return m_error; }
    // A total by its name in the totals statement; null until every row is in.
    QVariant total(const QString &name) const;

signals:
    // The rest is in, or its read failed.
    void arrived();

private:
    struct Rest
    {
        ReportRows rows;
        ReportRows totals;
        QString error;
    };
    explicit PreviewRows(std::unique_ptr<Sql::ReadConnection> connection);
    void take(Rest rest);

    std::unique_ptr<Sql::ReadConnection> m_connection;
    Reads m_reads;
    std::thread m_reader;
    std::future<Rest> m_rest;
    bool m_complete = false;
    ReportRows m_rows;
    ReportRows m_totals;
    QString m_error;
};
