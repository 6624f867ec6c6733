#pragma once

#include "platform/Result.h"

#include <QDeadlineTimer>
#include <QString>
#include <QtGlobal>

// The station's connection as SQLite holds it: how long it waits for a database that another
// program holds (a copy being taken, another tool writing), how it tells that the file changed, and
// the statements it keeps prepared.
namespace Sql {
// How long one statement waits while another program holds the database.
inline constexpr int busyWaitMs = 5000;

// What a write outside a save says when another program held the database past its wait: the write
// (or the transaction it was part of) changed nothing.
QString heldByAnotherProgram();

// While it lives, the statements on the station's connection wait for a database that another
// program holds at most `limitMs` from its start, all of them together, instead of each waiting
// busyWaitMs: a task of several statements waits once. One made within another shares the outer
// one's limit.
class WaitLimit
{
public:
    explicit WaitLimit(int limitMs = busyWaitMs);
    ~WaitLimit();
    WaitLimit(const WaitLimit &) = delete;
    WaitLimit &operator=(const WaitLimit &) = delete;

    // The limit passed while another program held the database: a statement gave up waiting.
    bool gaveUp() const;

private:
    static int busy(void *limit, int tries);
    QDeadlineTimer m_deadline;
    bool m_gaveUp = false;
    WaitLimit *m_outer = nullptr;
};

// Lets go of the statements kept prepared: before the connection closes, which SQLite refuses while
// any is kept.
void forgetStatements();

// Reads the whole database file once, front to back, through SQLite's own handle on it, so that its
// pages are in the system's cache. No second handle is opened: closing one would drop the locks
// SQLite holds on the file.
void readWholeFile();

// The whole database as the station's connection sees it now, copied page by page into `file`, an
// empty file of the caller's, through SQLite's online backup on that connection: no other handle on
// the database file is opened. A report's read going on is no obstacle; another program that holds
// the database makes it wait busyWaitMs at most, then it fails with words that say so.
Result<void> copyInto(const QString &file);

// When the connection closes next, the write-ahead log is not folded into the file, even by the
// file's last user: a file the station refused is left as it is, log and all.
void leaveLogOnClose();

// Changes with every change of the database file: this connection's at its commit, another
// program's once this connection's next statement has begun. 0 while the database is not open.
quint32 dataVersion();
}
