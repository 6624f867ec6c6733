#include "db/Sql.h"

#include "db/Connection.h"
#include "db/ReadConnection.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
int transactionDepth = 0;
bool transactionFailed = false;
Sql::WaitLimit *activeWaitLimit = nullptr;

QSqlDatabase connection() { return QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false); }

bool isBusy(int code) { return (code & 0xff) == SQLITE_BUSY; }

// SQLite's own words where it gave any, without the driver's.
QString errorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

void fail(SqlResult &result, const QSqlError &error)
{
    result.ok = false;
    result.error = errorText(error);
    result.code = error.nativeErrorCode().toInt();
    result.busy = isBusy(result.code);
}

// How SQLite's last failure on `db` is told apart: another program's lock, the disk, the file.
void noteFailure(SqlResult &result, sqlite3 *db)
{
    result.code = sqlite3_extended_errcode(db);
    result.systemCode = sqlite3_system_errno(db);
    result.busy = isBusy(result.code);
}

// The connection's own SQLite handle; null with any other driver.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// A value that Qt's driver would bind as Null: a null text, bytes, date or time too.
bool isNullValue(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDate: return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QTime: return static_cast<const QTime *>(v.constData())->isNull();
    case QMetaType::QDateTime: return static_cast<const QDateTime *>(v.constData())->isNull();
    default: return false;
    }
}

int bind(sqlite3_stmt *st, int at, const QVariant &p)
{
    switch (isNullValue(p) ? QMetaType::UnknownType : p.typeId()) {
    case QMetaType::UnknownType: return sqlite3_bind_null(st, at);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return sqlite3_bind_int64(st, at, p.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(st, at, p.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = p.toByteArray();
        return sqlite3_bind_blob64(st, at, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray utf8 = p.toString().toUtf8();
        return sqlite3_bind_text64(st, at, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    }
}

// The station's connection keeps its statements prepared for their next run: parsing one costs
// more than running it. They are let go before the connection closes (forgetStatements()).
class Statements
{
public:
    // The statement ready to bind, and whether it stays kept after use; null with the error set
    // when it does not prepare.
    sqlite3_stmt *prepared(sqlite3 *db, const QString &statement, bool &kept, QString &error)
    {
        if (db != m_db) {
            // The connection was closed without letting them go: SQLite kept it open for them.
            sqlite3 *old = m_db;
            const bool held = !m_kept.isEmpty();
            forget();
            if (held)
                sqlite3_close(old);
            m_db = db;
        }
        kept = false;
        if (sqlite3_stmt *st = m_kept.value(statement)) {
            // One in use (a row handler running the same statement) stays with its user.
            if (!sqlite3_stmt_busy(st)) {
                kept = true;
                return st;
            }
        }
        const QByteArray text = statement.toUtf8();
        sqlite3_stmt *st = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail)
            != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(st);
            return nullptr;
        }
        if (tail && !QByteArrayView(tail).trimmed().isEmpty()) {
            error = QStringLiteral("Unable to execute multiple statements at a time");
            sqlite3_finalize(st);
            return nullptr;
        }
        if (!st)
            return nullptr;   // only blanks or a comment: nothing to run
        if (!m_kept.contains(statement)) {
            if (m_kept.size() >= limit)
                forgetIdle();
            m_kept.insert(statement, st);
            kept = true;
        }
        return st;
    }

    // Done with it: a kept one is reset, so that it holds no lock, another finalized.
    static void release(sqlite3_stmt *st, bool kept)
    {
        if (kept) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        } else {
            sqlite3_finalize(st);
        }
    }

    void forget()
    {
        for (sqlite3_stmt *st : std::as_const(m_kept))
            sqlite3_finalize(st);
        m_kept.clear();
        m_db = nullptr;
    }

private:
    static constexpr int limit = 200;
    void forgetIdle()
    {
        for (auto it = m_kept.begin(); it != m_kept.end();) {
            if (sqlite3_stmt_busy(it.value())) {
                ++it;
                continue;
            }
            sqlite3_finalize(it.value());
            it = m_kept.erase(it);
        }
    }

    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_kept;
};
Statements statements;

// A statement straight through SQLite: Qt's driver costs more than SQLite itself, and a large read
// more again (its row cache, its texts turned to UTF-16). Only the station's own connection keeps
// its statements.
SqlResult stream(sqlite3 *db, bool keep, const QString &statement, const QVariantList &params,
                 const std::function<void(RawRow row)> &take)
{
    SqlResult result;
    bool kept = false;
    sqlite3_stmt *st = nullptr;
    if (keep) {
        st = statements.prepared(db, statement, kept, result.error);
    } else {
        const QByteArray text = statement.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK) {
            result.error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(st);
            st = nullptr;
        }
    }
    if (!st) {
        // A schema that cannot be read while another program writes fails here already.
        if (!result.error.isEmpty())
            noteFailure(result, db);
        result.ok = result.error.isEmpty();
        return result;
    }
    const auto failed = [&] {
        result.ok = false;
        result.error = QString::fromUtf8(sqlite3_errmsg(db));
        noteFailure(result, db);
        Statements::release(st, kept);
        return result;
    };
    if (sqlite3_bind_parameter_count(st) != params.size()) {
        Statements::release(st, kept);
        result.error = QStringLiteral("Parameter count mismatch");
        return result;
    }
    for (int i = 0; i < params.size(); ++i)
        if (bind(st, i + 1, params.at(i)) != SQLITE_OK)
            return failed();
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
        if (take)
            take(row);
    }
    if (step != SQLITE_DONE)
        return failed();
    if (columns == 0)
        result.rowsAffected = sqlite3_changes(db);
    Statements::release(st, kept);
    result.ok = true;
    return result;
}

// The same with Qt's values, as Qt's driver gives them (whole numbers as qint64, NULL as a null
// text). A text equal to the one above it in its column is shared, not made again.
SqlResult stream(sqlite3 *db, bool keep, const QString &statement, const QVariantList &params,
                 const std::function<void(QVariantList &row)> &take)
{
    std::vector<std::string> lastText;
    std::vector<QVariant> lastValue;
    const QVariant nullValue{QMetaType::fromType<QString>()};
    return stream(db, keep, statement, params, [&](RawRow raw) {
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
    if (sqlite3 *handle = handleOf(db)) {
        const bool own = connectionName == QLatin1String(QSqlDatabase::defaultConnection);
        if (take)
            return stream(handle, own, statement, params, take);
        QList<QVariantList> rows;
        result = stream(handle, own, statement, params, [&rows](QVariantList &row) { rows.append(row); });
        result.rows = std::move(rows);
        return result;
    }
    // Another driver: through Qt's.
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
            return stream(handle, true, statement, params, take);
    }
    RawRowOf raw;   // another driver: through Qt's values
    return execute(QLatin1String(QSqlDatabase::defaultConnection), statement, params,
                   [&](QVariantList &row) { take(raw(row)); });
}

SqlResult write(const QString &statement, const QVariantList &params)
{
    Transaction step;
    const auto notDone = [&step] {
        SqlResult result;
        result.error = step.error();
        result.busy = step.held();
        return result;
    };
    if (!step.isActive())
        return notDone();
    SqlResult result = run(statement, params);
    if (result.ok && !step.commit())
        return notDone();
    return result;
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
            sqlite3_busy_timeout(m_db, busyWaitMs);
            // sqlite3_interrupt() misses a statement begun just after it: this stops that one too.
            sqlite3_progress_handler(
                m_db, 1000, [](void *stop) { return int(static_cast<std::atomic<bool> *>(stop)->load()); },
                &m_interrupted);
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
    return stream(m_db, false, statement, params, take);
}

// Closed, not kept: an open preview then holds no connection, and the station's own connection is
// the last on the file, which folds the write-ahead log into the file when it closes.
void ReadConnection::end()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void ReadConnection::interrupt()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_interrupted = true;
    if (m_db)
        sqlite3_interrupt(m_db);
}

// The database is taken for writing at the start ("immediate"), so that a program holding it makes
// the start wait, never a write half-way.
Transaction::Transaction()
{
    if (transactionDepth == 0) {
        m_wait.emplace();
        const SqlResult begun = run(QStringLiteral("begin immediate"));
        if (!begun.ok) {
            m_held = begun.busy;
            m_error = m_held ? heldByAnotherProgram() : begun.error;
            m_wait.reset();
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
        run(QStringLiteral("rollback"));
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
    // Ended, it limits no wait of what follows in its scope: a box's events may run a save.
    const auto ended = [this](bool committed) {
        m_wait.reset();
        return committed;
    };
    if (transactionFailed) {
        run(QStringLiteral("rollback"));
        m_error = QStringLiteral("A part of the change failed; nothing was stored.");
        return ended(false);
    }
    // A commit that could not finish (another program kept reading) leaves the transaction open.
    if (const SqlResult committed = run(QStringLiteral("commit")); !committed.ok) {
        m_held = committed.busy;
        m_error = m_held ? heldByAnotherProgram() : committed.error;
        run(QStringLiteral("rollback"));
        return ended(false);
    }
    return ended(true);
}

QString heldByAnotherProgram()
{
    return QStringLiteral("The database is in use by another program, which holds it locked. Nothing was changed: "
                          "try again once that program has let go of the database.");
}

WaitLimit::WaitLimit(int limitMs)
{
    if (activeWaitLimit) {
        m_outer = activeWaitLimit;
        return;
    }
    sqlite3 *handle = handleOf(connection());
    if (!handle)
        return;
    m_deadline = QDeadlineTimer(limitMs);
    sqlite3_busy_handler(handle, &WaitLimit::busy, this);
    activeWaitLimit = this;
}

WaitLimit::~WaitLimit()
{
    if (activeWaitLimit != this)
        return;
    activeWaitLimit = nullptr;
    // The connection's own wait again (this also takes the handler above away).
    if (sqlite3 *handle = handleOf(connection()))
        sqlite3_busy_timeout(handle, busyWaitMs);
}

bool WaitLimit::gaveUp() const { return m_outer ? m_outer->gaveUp() : m_gaveUp; }

// SQLite asks it each time it finds the database held: 1 to try again after a pause, 0 to give up.
int WaitLimit::busy(void *limit, int tries)
{
    auto *self = static_cast<WaitLimit *>(limit);
    const qint64 left = self->m_deadline.remainingTime();
    if (left <= 0) {
        self->m_gaveUp = true;
        return 0;
    }
    // Short pauses first, as SQLite's own wait makes them: most locks are let go within milliseconds.
    static constexpr int pauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50};
    const int pause = tries < int(std::size(pauses)) ? pauses[tries] : 100;
    sqlite3_sleep(int(qMin<qint64>(pause, left)));
    return 1;
}

void forgetStatements() { statements.forget(); }

void readWholeFile()
{
    sqlite3 *handle = handleOf(connection());
    sqlite3_file *file = nullptr;
    if (!handle || sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return;
    std::vector<char> buffer(1 << 20);
    for (sqlite3_int64 at = 0; at < size; at += sqlite3_int64(buffer.size())) {
        const int n = int(std::min<sqlite3_int64>(sqlite3_int64(buffer.size()), size - at));
        if (file->pMethods->xRead(file, buffer.data(), n, at) != SQLITE_OK)
            return;
    }
}

Result<void> copyInto(const QString &file)
{
    sqlite3 *source = handleOf(connection());
    if (!source)
        return Failure{QStringLiteral("The database is not open.")};
    sqlite3 *target = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(target));
        sqlite3_close(target);
        return Failure{error};
    }
    QString error;
    if (sqlite3_backup *copy = sqlite3_backup_init(target, "main", source, "main")) {
        // One step: the copy is of one state of the database, and a save of the station's own
        // cannot come between its pages. The station's connection waits for another program's
        // lock as any of its statements does.
        const WaitLimit wait;
        const int step = sqlite3_backup_step(copy, -1);
        sqlite3_backup_finish(copy);
        if (isBusy(step) || step == SQLITE_LOCKED)
            error = heldByAnotherProgram();
        else if (step != SQLITE_DONE)
            error = QString::fromUtf8(sqlite3_errstr(step));
    } else {
        error = QString::fromUtf8(sqlite3_errmsg(target));
    }
    if (sqlite3_close(target) != SQLITE_OK && error.isEmpty())
        error = QString::fromUtf8(sqlite3_errmsg(target));
    if (!error.isEmpty())
        return Failure{error};
    return {};
}

void leaveLogOnClose()
{
    if (sqlite3 *handle = handleOf(connection()))
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

quint32 dataVersion()
{
    unsigned int version = 0;
    if (sqlite3 *handle = handleOf(connection()))
        sqlite3_file_control(handle, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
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
