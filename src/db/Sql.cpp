#include "db/Sql.h"

#include "db/ReadConnection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {
int transactionDepth = 0;
bool transactionFailed = false;

QSqlDatabase connection() { return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false); }

bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY; }

void fail(SqlResult &result, const QSqlError &error)
{
    result.ok = false;
    result.error = error.text();
    result.busy = isBusy(error.nativeErrorCode().toInt());
}

// The connection's own SQLite handle; null with any other driver.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// A large read straight from SQLite: its row cache and its texts turned to UTF-16 cost more than
// the rest of an export.
SqlResult stream(sqlite3 *db, const QString &statement, const QVariantList &params,
                 const std::function<void(RawRow row)> &take)
{
    SqlResult result;
    sqlite3_stmt *st = nullptr;
    const QByteArray text = statement.toUtf8();
    const auto failed = [&] {
        result.ok = false;
        result.error = QString::fromUtf8(sqlite3_errmsg(db));
        result.busy = isBusy(sqlite3_errcode(db));
        sqlite3_finalize(st);
        return result;
    };
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        return failed();
    if (sqlite3_bind_parameter_count(st) != params.size()) {
        sqlite3_finalize(st);
        result.error = QStringLiteral("Parameter count mismatch");
        return result;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &p = params.at(i);
        int bound = SQLITE_OK;
        switch (p.isNull() ? QMetaType::UnknownType : p.typeId()) {
        case QMetaType::UnknownType: bound = sqlite3_bind_null(st, i + 1); break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: bound = sqlite3_bind_int64(st, i + 1, p.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: bound = sqlite3_bind_double(st, i + 1, p.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = p.toByteArray();
            bound = sqlite3_bind_blob64(st, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray utf8 = p.toString().toUtf8();
            bound = sqlite3_bind_text64(st, i + 1, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                        SQLITE_UTF8);
        }
        }
        if (bound != SQLITE_OK)
            return failed();
    }
    const int columns = sqlite3_column_count(st);
    for (int c = 0; c < columns; ++c)
        result.columns << QString::fromUtf8(sqlite3_column_name(st, c));
    std::vector<RawValue> row(static_cast<size_t>(columns));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            RawValue &v = row[size_t(c)];
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                v.kind = RawValue::Kind::Whole;
                v.whole = sqlite3_column_int64(st, c);
                break;
            case SQLITE_FLOAT:
                v.kind = RawValue::Kind::Real;
                v.real = sqlite3_column_double(st, c);
                break;
            case SQLITE_TEXT: {
                const char *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                v.kind = RawValue::Kind::Text;
                v.text = std::string_view(utf8 ? utf8 : "", size_t(sqlite3_column_bytes(st, c)));
                break;
            }
            case SQLITE_BLOB: {
                const char *bytes = static_cast<const char *>(sqlite3_column_blob(st, c));
                v.kind = RawValue::Kind::Blob;
                v.text = std::string_view(bytes ? bytes : "", size_t(sqlite3_column_bytes(st, c)));
                break;
            }
            default: v.kind = RawValue::Kind::Null;
            }
        }
        take(row);
    }
    if (step != SQLITE_DONE)
        return failed();
    sqlite3_finalize(st);
    result.ok = true;
    return result;
}

// The same with Qt's values, as Qt's driver gives them (whole numbers as qint64, NULL as a null
// text). A text equal to the one above it in its column is shared, not made again.
SqlResult stream(sqlite3 *db, const QString &statement, const QVariantList &params,
                 const std::function<void(QVariantList &row)> &take)
{
    std::vector<std::string> lastText;
    std::vector<QVariant> lastValue;
    const QVariant nullValue{QMetaType::fromType<QString>()};
    return stream(db, statement, params, [&](RawRow raw) {
        lastText.resize(raw.size());
        lastValue.resize(raw.size());
        QVariantList row;
        row.reserve(qsizetype(raw.size()));
        for (size_t c = 0; c < raw.size(); ++c) {
            const RawValue &v = raw[c];
            switch (v.kind) {
            case RawValue::Kind::Whole: row.append(QVariant(qint64(v.whole))); break;
            case RawValue::Kind::Real: row.append(QVariant(v.real)); break;
            case RawValue::Kind::Text: {
                QVariant &shared = lastValue[c];
                if (!shared.isValid() || v.text != lastText[c]) {
                    lastText[c].assign(v.text);
                    shared = QString::fromUtf8(v.text.data(), qsizetype(v.text.size()));
                }
                row.append(shared);
                break;
            }
            case RawValue::Kind::Blob: row.append(QByteArray(v.text.data(), qsizetype(v.text.size()))); break;
            default: row.append(nullValue);
            }
        }
        take(row);
    });
}

// Runs the statement; the rows go to `take` where it is given, else into the result.
SqlResult execute(const QString &connectionName, const QString &statement, const QVariantList &params,
                  const std::function<void(QVariantList &row)> &take)
{
    SqlResult result;
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isValid() || !db.isOpen()) {
        result.error = QStringLiteral("The database is not open.");
        return result;
    }
    if (take) {
        if (sqlite3 *handle = handleOf(db))
            return stream(handle, statement, params, take);
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        fail(result, query.lastError());
        return result;
    }
    for (const QVariant &p : params)
        query.addBindValue(p);
    if (!query.exec()) {
        fail(result, query.lastError());
        return result;
    }
    result.ok = true;
    if (query.isSelect()) {
        const QSqlRecord rec = query.record();
        for (int i = 0; i < rec.count(); ++i)
            result.columns << rec.fieldName(i);
        while (query.next()) {
            QVariantList row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row << query.value(i);
            if (take)
                take(row);
            else
                result.rows << row;
        }
        if (query.lastError().isValid())
            fail(result, query.lastError());
    } else {
        result.rowsAffected = query.numRowsAffected();
    }
    return result;
}
}

int SqlResult::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant SqlResult::value(int row, const QString &columnName) const { return value(row, column(columnName)); }

QVariant SqlResult::value(int row, int col) const
{
    if (row < 0 || row >= rows.size() || col < 0 || col >= rows.at(row).size())
        return {};
    return rows.at(row).at(col);
}

namespace Sql {

SqlResult run(const QString &statement, const QVariantList &params)
{
    return runOn(QLatin1String(QSqlDatabase::defaultConnection), statement, params);
}

SqlResult runOn(const QString &connectionName, const QString &statement, const QVariantList &params)
{
    return execute(connectionName, statement, params, {});
}

SqlResult run(const QString &statement, const QVariantList &params, const std::function<void(QVariantList &row)> &take)
{
    return execute(QLatin1String(QSqlDatabase::defaultConnection), statement, params, take);
}

SqlResult run(const QString &statement, const QVariantList &params, const std::function<void(RawRow row)> &take)
{
    QSqlDatabase db = connection();
    if (db.isValid() && db.isOpen()) {
        if (sqlite3 *handle = handleOf(db))
            return stream(handle, statement, params, take);
    }
    RawRowOf raw;   // another driver: through Qt's values
    return execute(QLatin1String(QSqlDatabase::defaultConnection), statement, params,
                   [&](QVariantList &row) { take(raw(row)); });
}

ReadConnection::ReadConnection()
{
    if (sqlite3 *main = handleOf(connection()))
        m_file = QString::fromUtf8(sqlite3_db_filename(main, "main"));
}

ReadConnection::~ReadConnection()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    sqlite3_close_v2(m_db);
}

Result<void> ReadConnection::begin()
{
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        if (m_interrupted)
            return Failure{QStringLiteral("interrupted")};
        if (!m_db) {
            if (m_file.isEmpty())
                return Failure{QStringLiteral("The database is not open.")};
            if (sqlite3_open_v2(m_file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
                const QString error = QString::fromUtf8(sqlite3_errmsg(m_db));
                sqlite3_close_v2(m_db);
                m_db = nullptr;
                return Failure{error};
            }
            sqlite3_busy_timeout(m_db, 5000);
        }
    }
    const SqlResult begun = run(QStringLiteral("begin"), {}, [](RawRow) {});
    if (!begun.ok)
        return Failure{begun.error};
    return {};
}

SqlResult ReadConnection::run(const QString &statement, const QVariantList &params,
                              const std::function<void(RawRow row)> &take)
{
    if (!m_db || m_interrupted) {
        SqlResult result;
        result.error = m_db ? QStringLiteral("interrupted") : QStringLiteral("The database is not open.");
        return result;
    }
    return stream(m_db, statement, params, take);
}

void ReadConnection::end()
{
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
}

void ReadConnection::interrupt()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_interrupted = true;
    if (m_db)
        sqlite3_interrupt(m_db);
}

Transaction::Transaction()
{
    QSqlDatabase db = connection();
    if (!db.isValid() || !db.isOpen()) {
        m_error = QStringLiteral("The database is not open.");
        return;
    }
    if (transactionDepth == 0) {
        if (!db.transaction()) {
            m_error = db.lastError().text();
            return;
        }
        m_outermost = true;
        transactionFailed = false;
    }
    ++transactionDepth;
    m_active = true;
}

Transaction::~Transaction()
{
    if (!m_active || m_done)
        return;
    // Leaving without commit: the whole outer transaction is undone.
    --transactionDepth;
    if (m_outermost)
        connection().rollback();
    else
        transactionFailed = true;
}

bool Transaction::commit()
{
    if (!m_active || m_done)
        return false;
    m_done = true;
    --transactionDepth;
    if (!m_outermost)
        return true;
    QSqlDatabase db = connection();
    if (transactionFailed) {
        db.rollback();
        m_error = QStringLiteral("A part of the change failed; nothing was stored.");
        return false;
    }
    if (!db.commit()) {
        m_error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}
}

namespace Stored {
bool isTrue(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || s == QLatin1String("-1");
    }
    return v.toLongLong() != 0;
}

QString text(const QVariant &v, const QString &ifNull) { return v.isNull() ? ifNull : v.toString(); }

double number(const QVariant &v, double ifNull)
{
    if (v.isNull())
        return ifNull;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : ifNull;
}

int whole(const QVariant &v, int ifNull)
{
    if (v.isNull())
        return ifNull;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? int(d) : ifNull;
}
}
