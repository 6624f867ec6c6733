// A login's password check with the station's hashes: RUNS times (default 5) each, the median.
//   full:    a hash with the rounds every new one gets (the administrator's of a fresh station)
//   earlier: the check alone of a hash of 60000 rounds, as earlier stations made them
//   renewal: the login's check of such a hash, which makes it anew
// Run by hand: build/bench/bench_login.
#include "BenchStation.h"
#include "db/Sql.h"
#include "domain/app/UserLogin.h"
#include "platform/PasswordHash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {
bool check(const QString &user, QTextStream &out)
{
    const Result<bool> matched = UserLogin::passwordMatches(user, QStringLiteral("bench-only"));
    if (!matched.ok() || !matched.value()) {
        out << "the password of " << user << " did not match: " << matched.error() << "\n";
        return false;
    }
    return true;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int runs = qMax(1, qEnvironmentVariableIntValue("RUNS") > 0 ? qEnvironmentVariableIntValue("RUNS") : 5);
    QTemporaryDir folder;
    if (!openBenchStation(folder.path(), out))
        return 1;

    QList<double> full;
    QList<double> earlierCheck;
    QList<double> renewal;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!check(QString::fromLatin1(DeliveredDatabase::administrator), out))
            return 1;
        full << t.nsecsElapsed() / 1e6;

        QString earlier;
        {
            const PasswordHash::FixtureRounds old(60000);
            earlier = PasswordHash::makeLogin(QStringLiteral("bench-only"));
        }
        t.restart();
        if (!PasswordHash::matchesLogin(earlier, QStringLiteral("bench-only")))
            return 1;
        earlierCheck << t.nsecsElapsed() / 1e6;
        if (!Sql::run(QStringLiteral("insert or replace into use (uname, upass) values ('old', ?)"), {earlier}).ok)
            return 1;
        t.restart();
        if (!check(QStringLiteral("old"), out))
            return 1;
        renewal << t.nsecsElapsed() / 1e6;
        const QString now = Sql::run(QStringLiteral("select upass from use where uname = 'old'")).scalar().toString();
        if (PasswordHash::roundsOf(now) != PasswordHash::iterations) {
            out << "the hash was not renewed\n";
            return 1;
        }
    }
    out << "password check, " << PasswordHash::iterations << " rounds: median " << median(full) << " ms over " << runs
        << " runs\n";
    out << "password check, 60000 rounds (earlier hashes): median " << median(earlierCheck) << " ms\n";
    out << "password check of a 60000-round hash and its renewal: median " << median(renewal) << " ms\n";
    return 0;
}
