#pragma once

#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>

// A temporary program folder with a freshly made station database, opened as the station's
// connection, scripted boxes and a fake clock. Everything is put back when it goes.
class TestStation
{
public:
    static constexpr const char *adminPassword = "Secret-1";

    explicit TestStation(bool openDatabase = true);
    ~TestStation();

    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const;
    ScriptedDialogs dialogs;
    FakeClock clock;

    // A fresh delivered database file in a folder of the caller's.
    static bool makeDatabase(const QString &folder);

    // Marks the user logged in, as a login does (the administrator has every right).
    static bool logIn(const QString &user = QStringLiteral("ruvel"));

private:
    QTemporaryDir m_dir;
};

// A station at work: the administrator, who has every right, is logged in.
class LoggedInStation : public TestStation
{
public:
    LoggedInStation()
    {
        if (!logIn())
            qFatal("cannot log the administrator in");
    }
};

// A station database file damaged in the middle, as a failing disk leaves it: enough slips that the
// middle of the file holds slip rows, then one page there overwritten. Its first pages, and with
// them the tables, stay readable. Works through a connection of its own, closed again.
bool damageInTheMiddle(const QString &databaseFile);

// Whether this process holds a lock on the file (/proc/locks), as SQLite does on a database on the
// write-ahead log while any connection of the process is open on it.
bool holdsLockOn(const QString &file);

// A log beside a database file as a station that stopped without closing leaves it: a save in it
// that is not yet in the file. Through a connection of its own, closed again.
bool leaveLogAsAfterACrash(const QString &databaseFile);

// The bytes of a file; empty when it cannot be read.
QByteArray fileContents(const QString &path);

// What the station's database holds now.
int count(const QString &table);   // rows of a table
QStringList loggedIn();   // users marked logged in, by name
int logRows();   // rows of the user log
double balanceOf(const QString &party);   // a prepaid party's remaining balance
QString stateOf(int slip, const QString &wb);   // a slip's noedit column

// Runs one SQL statement on the station's connection and fails the test if it does not succeed.
#define WB_SQL(statement, ...)                                                                                         \
    do {                                                                                                               \
        const SqlResult wb_r = Sql::run(statement, QVariantList{__VA_ARGS__});                                         \
        QVERIFY2(wb_r.ok, qPrintable(wb_r.error));                                                                     \
    } while (0)
