#include "domain/reports/PreviewRows.h"

#include <chrono>

PreviewRows::PreviewRows(std::unique_ptr<Sql::ReadConnection> connection) : m_connection(std::move(connection)) {}

PreviewRows::~PreviewRows()
{
    m_connection->interrupt();
    if (m_reader.joinable())
        m_reader.join();
}

Result<std::unique_ptr<PreviewRows>> PreviewRows::read(const Reads &reads)
{
    std::unique_ptr<PreviewRows> preview(new PreviewRows(std::make_unique<Sql::ReadConnection>()));
    std::promise<Result<ReportRows>> first;
    std::future<Result<ReportRows>> firstRows = first.get_future();
    std::promise<Rest> rest;
    preview->m_rest = rest.get_future();
    preview->m_reader = std::thread([reads, self = preview.get(), first = std::move(first),
                                     rest = std::move(rest)]() mutable {
        Sql::ReadConnection &connection = *self->m_connection;
        Rest read;
        const auto done = [&] {
            connection.end();
            if (read.error.isEmpty())
                read.rows.sortBy(read.rows.column(reads.order));   // no longer holding writers off
            rest.set_value(std::move(read));
            QMetaObject::invokeMethod(self, [self] { emit self->arrived(); }, Qt::QueuedConnection);
        };
        if (const Result<void> begun = connection.begin(); !begun.ok()) {
            read.error = begun.error();
            first.set_value(begun.failure());
            done();
            return;
        }
        Result<ReportRows> firstRead = ReportRows::read(reads.first, reads.firstValues, reads.dateColumns, &connection);
        if (!firstRead.ok()) {
            read.error = firstRead.error();
            first.set_value(firstRead.failure());
            done();
            return;
        }
        const bool whole = firstRead->count() < reads.firstCount;
        if (whole)
            read.rows = firstRead.value();
        first.set_value(std::move(firstRead));
        for (const auto &[statement, into] :
             {std::pair{whole ? QString() : reads.all, &read.rows}, std::pair{reads.totals, &read.totals}}) {
            if (statement.isEmpty())
                continue;
            Result<ReportRows> rows = ReportRows::read(statement, reads.values, reads.dateColumns, &connection);
            if (!rows.ok()) {
                read.error = rows.error();
                break;
            }
            *into = std::move(rows.value());
        }
        done();
    });
    Result<ReportRows> rows = firstRows.get();
    if (!rows.ok())
        return rows.failure();
    preview->m_rows = std::move(rows.value());
    return preview;
}

void PreviewRows::take(Rest rest)
{
    m_complete = true;
    m_error = rest.error;
    if (!m_error.isEmpty())
        return;
    m_rows = std::move(rest.rows);
    m_totals = std::move(rest.totals);
}

bool PreviewRows::isComplete()
{
    if (!m_complete && m_rest.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        take(m_rest.get());
    return m_complete;
}

bool PreviewRows::waitForAll()
{
    if (!m_complete)
        take(m_rest.get());
    return m_error.isEmpty();
}

QVariant PreviewRows::total(const QString &name) const { return m_totals.value(0, m_totals.column(name)); }
