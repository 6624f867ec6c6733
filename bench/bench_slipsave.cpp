// The Save command with a large station: SLIPS slips (default 1000000) over three weighbridges.
// Times one Save of a new slip (checks, duplicate check, insert, completion, pending list, the
// next slip number) and one completion of a pending slip, RUNS times each (default 200), and
// prints the median and the 95th percentile. Run by hand: build/bench/bench_slipsave.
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

#include <algorithm>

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

void report(QTextStream &out, const char *what, QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    out << what << ": median " << QString::number(ms.at(ms.size() / 2), 'f', 2) << " ms, 95th percentile "
        << QString::number(ms.at(int(ms.size() * 0.95)), 'f', 2) << " ms over " << ms.size() << " runs\n";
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

    QTemporaryDir dir;
    if (!openBenchStation(dir.path(), out))
        return 1;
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

    QList<double> saves, completions;
    QList<qint64> stored;
    qint64 next = *SlipNumbers::next(QStringLiteral("2"));
    for (int i = 0; i < runs; ++i) {
        enterNewSlip(screen, next);
        QElapsedTimer t;
        t.start();
        const weightment::SaveResult result = screen.saveSlip(weightment::SaveOptions::saveCommand());
        next = *SlipNumbers::next(screen.Text23->text());   // proposed for the next slip, as F3 does
        saves << t.nsecsElapsed() / 1e6;
        if (result != weightment::SaveResult::Inserted) {
            out << "save " << i << " was not stored: " << dialogs.last << "\n";
            return 1;
        }
        stored << next - 1;
    }
    for (qint64 number : stored) {
        enterSecondWeighing(screen, number);
        QElapsedTimer t;
        t.start();
        const weightment::SaveResult result = screen.saveSlip(weightment::SaveOptions::saveCommand());
        completions << t.nsecsElapsed() / 1e6;
        if (result != weightment::SaveResult::Updated) {
            out << "completion of " << number << " failed: " << dialogs.last << "\n";
            return 1;
        }
    }
    report(out, "Save of a new slip", saves);
    report(out, "Completion of a pending slip", completions);
    Dialogs::install(nullptr);
    return dialogs.shown == 0 ? 0 : 1;
}
