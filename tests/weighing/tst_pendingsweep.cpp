// Which pending slips the noon sweep offers, what it asks and removes, and when it runs.
#include "db/Sql.h"
#include "domain/weighing/PendingSweep.h"
#include "support/TestStation.h"

#include <QTest>

using PendingSweep::Offer;
using PendingSweep::Side;

namespace {
// Tests the sweep of slips still waiting for their second weighing: readPending queries the weight
// table, offers filters and orders those rows for a given day, question and removedMessage word
// the prompt and the notice for one offer, remove marks the chosen slip complete, and NoonTrigger
// decides on each clock tick whether the sweep is due. The fixed day is passed to offers, so the
// ages these tests expect never depend on the real clock.
const QDate today(2026, 3, 14);

// Flattens each offer to "slip/weighbridge side vehicle date", so one QCOMPARE checks the order,
// the side chosen and the date text of a whole list at once.
QStringList describe(const QList<Offer> &offers)
{
    QStringList d;
    for (const Offer &o : offers)
        d << QStringLiteral("%1/%2 %3 %4 %5")
                 .arg(o.slipNo, o.weighbridge, o.side == Side::Gross ? QStringLiteral("gross") : QStringLiteral("tare"),
                      o.vehicleNo, o.date);
    return d;
}
}

class PendingSweepTest : public QObject
{
    Q_OBJECT

private slots:
    // Only three rows pass, and each other row breaks one rule named beside it. The last row
    // reuses ID 2 on weighbridge 3 and is expected between slips 1 and 3, so the list is ordered
    // by slip number, not by insertion or weighbridge.
    void slipsWaitingThreeDaysAreOffered()
    {
        TestStation station;
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no, noedit, gwtdate, twtdate) values "
                              "(1, '1', 'MH1', 'notare', '2026-03-11', NULL),"   // three days: offered
                              "(2, '1', 'MH2', 'notare', '2026-03-12', ''),"   // two days: not yet
                              "(3, '2', 'GJ3', 'nogross', NULL, '2026-03-01'),"   // tare side, another weighbridge
                              "(4, '1', 'NEW', 'notare', '2026-03-01', NULL),"   // placeholder numbers are never swept
                              "(5, '1', 'NEW-TRUCK', 'notare', '2026-03-01', NULL),"
                              "(6, '1', 'new-dumper', 'notare', '2026-03-01', NULL),"
                              "(7, '1', 'MH7', 'complete', '2026-03-01', NULL),"   // not pending
                              "(8, '1', 'MH8', 'notare', NULL, NULL),"   // no dates: no age
                              "(9, '1', 'MH9', 'notare', '2026-03-01', '2026-03-02'),"   // both weighings: no age
                              "(10, '1', 'MH10', 'notare', 'garbage', NULL),"   // unreadable date: no age
                              "(2, '3', 'TN2', 'notare', '2026-02-01', NULL)"));   // same number, ordered by number
        const SqlResult pending = PendingSweep::readPending();
        QVERIFY2(pending.ok, qPrintable(pending.error));
        // A 'notare' row is offered on its gross side with its gross date, a 'nogross' row on its
        // tare side with its tare date, and the stored year-month-day comes out as day/month/year.
        QCOMPARE(describe(PendingSweep::offers(pending, today)),
                 (QStringList{"1/1 gross MH1 11/03/2026", "2/3 gross TN2 01/02/2026", "3/2 tare GJ3 01/03/2026"}));
    }

    // Each side's wording is pinned exactly, separators and spaces included, because the gross and
    // tare texts do not follow one pattern.
    void questionsAndAnswers()
    {
        Offer gross{Side::Gross, "12", "1", "MH12AB1234", "11/03/2026"};
        QCOMPARE(PendingSweep::question(gross),
                 QStringLiteral("REMOVING VEHICLE FROM EDIT:GROSS DATE:'11/03/2026'|Slip "
                                "No. 12|Truckno. MH12AB1234| Not Returned After 3 Days"));
        QCOMPARE(PendingSweep::removedMessage(gross),
                 QStringLiteral("REMOVED VEHICLE FROM EDIT:GROSS DATE:'11/03/2026'|Slip No. 12|Truckno. MH12AB1234"));
        Offer tare{Side::Tare, "3", "2", "GJ3", "01/03/2026"};
        QCOMPARE(PendingSweep::question(tare),
                 QStringLiteral("REMOVING VEHICLE FROM EDIT:TARE DATE:'01/03/2026'|Slip "
                                "No. 3|Truckno. GJ3|Not Returned After 3 Days"));
        QCOMPARE(PendingSweep::removedMessage(tare),
                 QStringLiteral("REMOVED VEHICLE FROM EDIT:TARE DATE:'01/03/2026'|Slip No. 3 Truckno. GJ3"));
    }

    // Two slips share number 3 on weighbridges 1 and 2, so remove must match the weighbridge as
    // well as the number: only the row on weighbridge 2 becomes 'complete'.
    void removalChangesOnlyThatSlipAndSide()
    {
        TestStation station;
        WB_SQL(QStringLiteral("insert into weight (ID, wb, veh_no, noedit) values (3, '1', 'A', 'notare'), "
                              "(3, '2', 'B', 'notare'), (4, '1', 'C', 'nogross')"));
        const Result<bool> done = PendingSweep::remove(Offer{Side::Gross, "3", "2", "B", ""});
        QVERIFY(done.ok() && *done);
        QCOMPARE(stateOf(3, "2"), QStringLiteral("complete"));
        QCOMPARE(stateOf(3, "1"), QStringLiteral("notare"));
        // The side must still be the one missing: a slip completed meanwhile is not "removed".
        const Result<bool> wrongSide = PendingSweep::remove(Offer{Side::Gross, "4", "1", "C", ""});
        // Slip 4 is 'nogross', so a gross-side offer matches no row: the call still succeeds, but
        // it returns false and the state stays as it was.
        QVERIFY(wrongSide.ok() && !*wrongSide);
        QCOMPARE(stateOf(4, "1"), QStringLiteral("nogross"));
    }

    // In these ticks due answers true once a day: on the first tick at or after noon whose
    // previous tick was before noon, or on a first tick that falls within the noon second itself.
    // A first tick later in the afternoon only arms it for the next day.
    void noonComesOncePerDay()
    {
        PendingSweep::NoonTrigger noon;
        auto at = [](int day, int h, int m, int s, int ms = 0) {
            return QDateTime(QDate(2026, 3, day), QTime(h, m, s, ms));
        };
        QVERIFY(!noon.due(at(14, 11, 59, 59)));
        // Twenty milliseconds past noon is the first tick at or after noon, so it fires.
        QVERIFY(noon.due(at(14, 12, 0, 0, 20)));
        QVERIFY(!noon.due(at(14, 12, 0, 0, 900)));   // a second tick in that second
        QVERIFY(!noon.due(at(14, 12, 0, 1)));
        QVERIFY(!noon.due(at(15, 11, 59, 59)));
        QVERIFY(noon.due(at(15, 12, 0, 1)));   // the tick of 12:00:00 was skipped
        QVERIFY(!noon.due(at(15, 12, 0, 2)));

        // A station started in the afternoon waits for the next noon.
        PendingSweep::NoonTrigger late;
        // The first tick comes after noon and does not fire, and neither does the next tick that
        // afternoon.
        QVERIFY(!late.due(at(14, 15, 0, 0)));
        QVERIFY(!late.due(at(14, 15, 0, 1)));
        QVERIFY(late.due(at(15, 12, 0, 0)));
        PendingSweep::NoonTrigger exact;
        // A trigger first polled inside the noon second fires at once, unlike one first polled in
        // the afternoon.
        QVERIFY(exact.due(at(14, 12, 0, 0)));
    }
};

QTEST_GUILESS_MAIN(PendingSweepTest)
#include "tst_pendingsweep.moc"
