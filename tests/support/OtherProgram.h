#pragma once

#include "db/Database.h"
#include "db/Sql.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QString>

// Another program with its own connection to a database file, the station's unless another is
// named. What it still holds is let go when it goes.
class OtherProgram
{
public:
    explicit OtherProgram(const QString &name = QStringLiteral("other program"),
                          const QString &file = Database::filePath())
        : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (!db.open())
            qFatal("the other program cannot open the database");
    }
    ~OtherProgram()
    {
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    SqlResult run(const QString &statement)
    {
        SqlResult r = Sql::runOn(m_name, statement);
        if (!r.ok)
            qFatal("the other program's statement failed: %s", qPrintable(r.error));
        return r;
    }

private:
    QString m_name;
};

// Another program in a process of its own, SQLite's shell: `statement` run on `file`, and what it
// printed. Its opening and closing of the file are another process's, as a site's own look at the
// file would be.
inline QString inAnotherProcess(const QString &file, const QString &statement)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {file, statement});
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        qFatal("SQLite's shell failed on %s: %s", qPrintable(file), shell.readAllStandardError().constData());
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}
