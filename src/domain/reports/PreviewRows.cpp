/*
 * Reads one preview's rows inside one read transaction. read() fetches the first rows at once.
 * readRest runs the remaining statements on a worker thread over the same connection and passes a
 * Rest back through a promise, and take moves that Rest into the object. isComplete checks the
 * future without blocking, while waitForAll blocks on it.
 */
#include "domain/reports/PreviewRows.h"

#include <chrono>

PreviewRows::PreviewRows(std::unique_ptr<Sql::ReadConnection> connection) : m_connection(std::move(connection)) {}

// interrupt stops a long read so that join does not wait for it. When a worker ran, it ends the
// transaction itself; otherwise the destructor ends it here.
PreviewRows::~PreviewRows()
{
    m_connection->interrupt();
    if (m_reader.joinable())
        m_reader.join();
    else
        m_connection->end();
}

Result<std::unique_ptr<PreviewRows>> PreviewRows::read(const Reads &reads)
{
    // The first rows here and the rest on a thread of its own, in the one read transaction.
    auto connection = std::make_unique<Sql::ReadConnection>();
    // If begin fails, no preview is made and the failure is returned.
    if (const Result<void> begun = connection->begin(); !begun.ok())
        return begun.failure();
    std::unique_ptr<PreviewRows> preview(new PreviewRows(std::move(connection)));
    Result<ReportRows> first = ReportRows::read(reads.first, reads.firstValues, reads.dateColumns,
                                                preview->m_connection.get());
    if (!first.ok())
        return first.failure();
    preview->m_rows = std::move(first.value());
    preview->m_reads = reads;
    // Once the caller has drawn the first page and gone back to the events: not beside the drawing.
    QMetaObject::invokeMethod(preview.get(), &PreviewRows::readRest, Qt::QueuedConnection);
    return preview;
}

void PreviewRows::readRest()
{
    // The rest is read at most once.
    if (m_reader.joinable() || m_complete)
        return;
    Rest read;
    // Fewer first rows than firstCount means the first statement already returned every row. In
    // that case `all` is skipped and those rows are only sorted. For example, 12 rows read against
    // a firstCount of 26.
    const bool whole = m_rows.count() < m_reads.firstCount;
    if (whole)
        read.rows = m_rows;
    std::promise<Rest> rest;
    m_rest = rest.get_future();
    // The worker works on its own copies of the reads and the result. It reaches the object only
    // through the connection and the queued signal at the end.
    m_reader = std::thread(
        [reads = m_reads, whole, self = this, read = std::move(read), rest = std::move(rest)]() mutable {
            Sql::ReadConnection &connection = *self->m_connection;
            for (const auto &[statement, into] :
                 {std::pair{whole ? QString() : reads.all, &read.rows}, std::pair{reads.totals, &read.totals}}) {
                if (statement.isEmpty())
                    continue;
                Result<ReportRows> rows = ReportRows::read(statement, reads.values, reads.dateColumns, &connection);
                // The first failure stops any further statement.
                if (!rows.ok()) {
                    read.error = rows.error();
                    break;
                }
                *into = std::move(rows.value());
            }
            connection.end();
            if (read.error.isEmpty())
                read.rows.sortBy(read.rows.column(reads.order));
            rest.set_value(std::move(read));
            QMetaObject::invokeMethod(self, [self] { emit self->arrived(); }, Qt::QueuedConnection);
        });
}

// On error the first rows stay in place and the totals stay empty.
void PreviewRows::take(Rest rest)
{
    m_complete = true;
    m_error = rest.error;
    if (!m_error.isEmpty())
        return;
    m_rows = std::move(rest.rows);
    m_totals = std::move(rest.totals);
}

// Until a worker has started there is nothing to check.
bool PreviewRows::isComplete()
{
    if (!m_reader.joinable())
        return m_complete;
    if (!m_complete && m_rest.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        take(m_rest.get());
    return m_complete;
}

// The future is read only once, because take sets m_complete.
bool PreviewRows::waitForAll()
{
    readRest();
    if (!m_complete)
        take(m_rest.get());
    return m_error.isEmpty();
}

QVariant PreviewRows::total(const QString &name) const { return m_totals.value(0, m_totals.column(name)); }
