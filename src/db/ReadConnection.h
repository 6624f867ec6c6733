#pragma once

#include "db/Sql.h"
#include "platform/Result.h"

#include <atomic>
#include <functional>
#include <mutex>

struct sqlite3;

namespace Sql {
// A read-only connection of its own on the station's database file, for a long read on another
// thread: from begin() to end() its statements see one state of the file. On the write-ahead log
// the station's saves go on meanwhile. Made on the station's thread, from whose connection it takes
// the file; then used on one thread at a time. Its statements run as Sql::run's.
class ReadConnection
{
public:
    ReadConnection();
    ~ReadConnection();
    ReadConnection(const ReadConnection &) = delete;
    ReadConnection &operator=(const ReadConnection &) = delete;

    Result<void> begin();   // opens the connection the first time
    SqlResult run(const QString &statement, const QVariantList &params, const std::function<void(RawRow row)> &take);
    void end();   // and closes the connection
    // Stops the statement that runs now, and every later one; from any thread.
    void interrupt();

private:
    QString m_file;
    std::mutex m_lock;   // the handle, against interrupt() from another thread
    sqlite3 *m_db = nullptr;
    std::atomic<bool> m_interrupted = false;
};
}
