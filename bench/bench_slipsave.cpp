// The Save command with a large station: SLIPS slips (default 1000000) over three weighbridges.
// Times one Save of a new slip (checks, duplicate check, insert, completion, pending list, the
// next slip number) and one completion of a pending slip, RUNS times each (default 200), and
// prints the median and the 95th percentile of the time taken and of the CPU time the station
// spent. Before the saves it commits RUNS rows one by one straight through SQLite: the peer that
// shows what the disk and SQLite itself cost in the same run. SYNCHRONOUS=off takes the flushes to the disk out,
// so that what is left is the station's own work (the station itself runs with "extra").
// Run by hand: build/bench/bench_slipsave.
#include "BenchStation.h"
#include "db/Sql.h"
#include "domain/weighing/SlipNumbers.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "screens/weighing/weightment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

#include <QSqlDatabase>
#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>
#include <ctime>

namespace {
// Any box would mean the run went wrong: count them instead of waiting for a click.
class CountingDialogs : public QtDialogs
{
public:
    Answer show(const Box &box) override
    {
        ++shown;
        last = box.text;
        return Answer::Ok;
    }
    int shown = 0;
    QString last;
};

bool makeStation(int slips, QTextStream &out)
{
    Sql::Transaction tx;
    // Numbered per weighbridge; all complete but the last 150 of each, which wait for their tare.
    const SqlResult r = Sql::run(
        QStringLiteral(
            "with recursive n(i) as (select 0 union all select i + 1 from n where i + 1 < ?) "
            "insert into weight (ID, wb, cust_name, veh_no, product, gwtdate, gwttime, gwt, twtdate, twttime, twt, "
            "nwt, "
            "charge, fmode, smode, noedit, lno, lcity, lname, use, slpdt, trans) "
            "select i / 3 + 1, cast(i % 3 + 1 as text), 'PARTY ' || (i % 300), 'MH12AB' || (i % 9000), 'SAND', "
            "date('2020-01-01', '+' || (i / 600) || ' days'), '10:15', 10000 + i % 20000, "
            "case when i >= ? then null else date('2020-01-01', '+' || (i / 600) || ' days') end, "
            "case when i >= ? then null else '11:40' end, case when i >= ? then 0 else 4000 + i % 3000 end, "
            "case when i >= ? then 0 else 6000 + i % 17000 end, 50, 'D', 'D', "
            "case when i >= ? then 'notare' else 'complete' end, '', '', '', 'ADMIN', "
            "date('2020-01-01', '+' || (i / 600) || ' days'), 'DEBIT' from n"),
        {slips, slips - 450, slips - 450, slips - 450, slips - 450, slips - 450});
    if (!r.ok) {
        out << r.error << "\n";
        return false;
    }
    const SqlResult veh = Sql::run(
        QStringLiteral("insert into veh (vehno, twt) select distinct veh_no, 5000 from weight"));
    if (!veh.ok || !tx.commit()) {
        out << (veh.ok ? tx.error() : veh.error) << "\n";
        return false;
    }
    Sql::run(QStringLiteral("analyze"));
    return true;
}

void enterNewSlip(weightment &s, qint64 number)
{
    s.Text1->setText(QString::number(number));
    s.Text2->setText(QStringLiteral("BENCH%1").arg(number % 50));
    s.Combo1->setEditText(QStringLiteral("PARTY 7"));
    s.Text3->setText(QStringLiteral("24000"));
    s.Text9->setText(QStringLiteral("14/03/2026"));
    s.Text12->setText(QStringLiteral("09:05"));
    s.Text4->setText(QStringLiteral("0"));
    s.Text10->clear();
    s.Text13->clear();
    s.Text5->setText(QStringLiteral("0"));
    s.slipMode.startNew();
}

void enterSecondWeighing(weightment &s, qint64 number)
{
    enterNewSlip(s, number);
    s.Text4->setText(QStringLiteral("8000"));
    s.Text10->setText(QStringLiteral("14/03/2026"));
    s.Text13->setText(QStringLiteral("11:20"));
    s.Text5->setText(QStringLiteral("16000"));
    s.slipMode.startEditing();
}

// The time taken and the CPU time of this thread (the station's work and SQLite's, system calls
// included) since start, in ms.
class Stopwatch
{
public:
    Stopwatch()
    {
        m_wall.start();
        m_cpu = cpuNs();
    }
    double wallMs() const { return double(m_wall.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return double(cpuNs() - m_cpu) / 1e6; }

private:
    static qint64 cpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    QElapsedTimer m_wall;
    qint64 m_cpu = 0;
};

struct Times
{
    QList<double> wall, cpu;
    void add(const Stopwatch &w)
    {
        wall << w.wallMs();
        cpu << w.cpuMs();
    }
};

QString medianAnd95(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return QStringLiteral("median %1 ms, 95th percentile %2 ms")
        .arg(QString::number(ms.at(ms.size() / 2), 'f', 3), QString::number(ms.at(int(ms.size() * 0.95)), 'f', 3));
}

void report(QTextStream &out, const char *what, const Times &times, const Times &peer)
{
    out << what << " (" << times.wall.size() << " runs)\n"
        << "  time taken:  " << medianAnd95(times.wall) << "\n"
        << "  CPU time:    " << medianAnd95(times.cpu) << "\n"
        << "  peer, one row committed straight through SQLite: time " << QString::number(median(peer.wall), 'f', 3)
        << " ms, CPU " << QString::number(median(peer.cpu), 'f', 3) << " ms\n"
        << "  CPU beyond the peer: " << QString::number(median(times.cpu) - median(peer.cpu), 'f', 3) << " ms\n";
}

sqlite3 *rawHandle()
{
    const QVariant handle = QSqlDatabase::database().driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The peer: one slip row in its own transaction, prepared, bound and committed with SQLite alone,
// on weighbridge 9, which the saves never see.
bool commitOneRow(sqlite3 *db, qint64 number, Times &peer)
{
    static const char insert[] =
        "insert into weight (ID, cust_name, veh_type, veh_no, product, gwtdate, gwttime, gwt, twtdate, twttime, twt, "
        "nwt, charge, fmode, smode, noedit, lno, lcity, lname, use, slpdt, pic, inout, challan, transporter, source, "
        "desti, bags, adfield1, adfield2, adfield3, adfield4, adfield5, adfield6, trans, wb) "
        "values (?, 'PARTY 7', '', 'BENCH7', '', '2026-03-14', '09:05', 24000, null, null, 0, 0, 0, '', '', "
        "'notare', '', '', '', 'ADMIN', '2026-03-14', '', '', '', '', '', '', '', '', '', '', '', '', '', 'DEBIT', "
        "'9')";
    const Stopwatch w;
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, insert, int(sizeof insert - 1), &st, nullptr) == SQLITE_OK
        && sqlite3_bind_int64(st, 1, number) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    ok = sqlite3_exec(db, ok ? "commit" : "rollback", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    peer.add(w);
    return ok;
}
}

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int slips = benchSlips();
    const int runs = qEnvironmentVariableIsSet("RUNS") ? qEnvironmentVariableIntValue("RUNS") : 200;

    const QString synchronous = qEnvironmentVariable("SYNCHRONOUS", QStringLiteral("extra")).toLower();
    if (!QStringList{"off", "normal", "full", "extra"}.contains(synchronous)) {
        out << "SYNCHRONOUS is off, normal, full or extra\n";
        return 1;
    }

    QTemporaryDir dir;
    if (!openBenchStation(dir.path(), out))
        return 1;
    if (const SqlResult set = Sql::run(QStringLiteral("pragma synchronous = %1").arg(synchronous)); !set.ok) {
        out << set.error << "\n";
        return 1;
    }
    out << "synchronous = " << synchronous << (synchronous == "off" ? ": no flushes to the disk\n" : "\n");
    QElapsedTimer made;
    made.start();
    if (!makeStation(slips, out))
        return 1;
    out << slips << " slips stored in " << made.elapsed() / 1000.0 << " s\n";

    CountingDialogs dialogs;
    Dialogs::install(&dialogs);
    weightment screen;
    screen.Text23->setText(QStringLiteral("2"));
    screen.Label27->setText(QStringLiteral("ADMIN"));

    sqlite3 *raw = rawHandle();
    Times saves, completions, peer;
    QList<qint64> stored;
    qint64 next = *SlipNumbers::next(QStringLiteral("2"));
    // The peer's rows first: a commit between two saves would be a change the station did not make.
    for (qint64 peerNumber = 1; peerNumber <= runs; ++peerNumber)
        if (!commitOneRow(raw, peerNumber, peer)) {
            out << "the peer's row was not committed: " << sqlite3_errmsg(raw) << "\n";
            return 1;
        }
    for (int i = 0; i < runs; ++i) {
        enterNewSlip(screen, next);
        const Stopwatch w;
        const weightment::SaveResult result = screen.saveSlip(weightment::SaveOptions::saveCommand());
        next = *SlipNumbers::next(screen.Text23->text());   // proposed for the next slip, as F3 does
        saves.add(w);
        if (result != weightment::SaveResult::Inserted) {
            out << "save " << i << " was not stored: " << dialogs.last << "\n";
            return 1;
        }
        stored << next - 1;
    }
    for (qint64 number : stored) {
        enterSecondWeighing(screen, number);
        const Stopwatch w;
        const weightment::SaveResult result = screen.saveSlip(weightment::SaveOptions::saveCommand());
        completions.add(w);
        if (result != weightment::SaveResult::Updated) {
            out << "completion of " << number << " failed: " << dialogs.last << "\n";
            return 1;
        }
    }
    report(out, "Save of a new slip", saves, peer);
    report(out, "Completion of a pending slip", completions, peer);
    Dialogs::install(nullptr);
    return dialogs.shown == 0 ? 0 : 1;
}
