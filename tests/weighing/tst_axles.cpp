// Axle-by-axle weighing: the stored axles, Add Axle, the axle grid and total, deleting an axle.
#include "db/Sql.h"
#include "domain/weighing/AxleWeights.h"
#include "domain/weighing/WeightCapture.h"
#include "screens/app/MDIForm1.h"
#include "screens/weighing/weightment.h"
#include "support/Recorders.h"
#include "support/SteadyReading.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {
// The axles of a slip as "number:weight", in number order.
QStringList storedAxles(qint64 slip, const QString &weighbridge)
{
    const SqlResult r = Sql::run(QStringLiteral("select axleno, wt from axle where ID=? and wb=? order by axleno"),
                                 {slip, weighbridge});
    QStringList axles;
    for (int i = 0; i < r.count(); ++i)
        axles << QStringLiteral("%1:%2").arg(r.value(i, 0).toString(), QString::number(r.value(i, 1).toDouble()));
    return axles;
}

QStringList gridRows(const QTableWidget *grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(grid->item(r, 0)->text(), grid->item(r, 1)->text(), grid->item(r, 2)->text());
    return rows;
}

int axleRowCount() { return Sql::run(QStringLiteral("select count(*) from axle")).scalar().toInt(); }

// Add Axle once the reading has held still.
void addAxle(weightment &screen, const QString &reading)
{
    showSteady(screen.Text14, screen.Timer3, reading);
    screen.Command7->click();
}

// Enter on one cell of the axle grid.
void enterOn(weightment &screen, int row, int column)
{
    screen.MSHFlexGrid3->setCurrentCell(row, column);
    QTest::keyClick(screen.MSHFlexGrid3, Qt::Key_Return);
}
}

class AxlesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    void eachAxleIsTheRiseOfTheReading()
    {
        TestStation station;
        struct Press
        {
            const char *weighbridge;
            double reading;
            int axleNo;
            double weight;
        };
        const Press presses[] = {
            {"1", 5000, 1, 5000},
            {"1", 12000, 2, 7000},
            {"2", 3000, 1, 3000},   // the same slip number on another weighbridge counts apart
            {"1", 12000, 3, 0},   // nothing more on the deck: an axle of nothing is still an axle
        };
        for (const Press &p : presses) {
            const Result<AxleWeights::Recorded> r = AxleWeights::record(QStringLiteral("7"),
                                                                        QString::fromLatin1(p.weighbridge), p.reading);
            QVERIFY2(r.ok(), qPrintable(r.error()));
            QCOMPARE(r->axleNo, p.axleNo);
            QCOMPARE(r->weight, p.weight);
        }
        QCOMPARE(storedAxles(7, QStringLiteral("1")), (QStringList{"1:5000", "2:7000", "3:0"}));
        QCOMPARE(storedAxles(7, QStringLiteral("2")), QStringList{"1:3000"});

        // The truck rolled back: a reading below the axles already stored would be an axle below zero.
        const Result<AxleWeights::Recorded> back = AxleWeights::record(QStringLiteral("7"), QStringLiteral("1"), 11990);
        QVERIFY(!back.ok());
        QCOMPARE(back.error(),
                 QStringLiteral("The reading 11990 is below the 12000 of the axles already recorded for "
                                "this slip: an axle below zero is not stored."));
        QCOMPARE(storedAxles(7, QStringLiteral("1")), (QStringList{"1:5000", "2:7000", "3:0"}));
    }

    void deletedAxlesLeaveTheirNumbersFree()
    {
        TestStation station;
        WB_SQL(QStringLiteral("insert into axle values (7, 1, 5000, '1'), (7, 2, 7000, '1'), (7, 3, 6000, '1'), "
                              "(7, 2, 4000, '2'), (8, 2, 4000, '1')"));
        const Result<int> removed = AxleWeights::remove(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("2"));
        QVERIFY(removed.ok());
        QCOMPARE(*removed, 1);
        QCOMPARE(storedAxles(7, QStringLiteral("2")), QStringList{"2:4000"});
        QCOMPARE(storedAxles(8, QStringLiteral("1")), QStringList{"2:4000"});

        // A middle axle leaves a gap; the reading is set against the axles that remain.
        Result<AxleWeights::Recorded> r = AxleWeights::record(QStringLiteral("7"), QStringLiteral("1"), 20000);
        QCOMPARE(r->axleNo, 4);
        QCOMPARE(r->weight, 9000.0);
        // The highest axle deleted and taken again where the vehicle stood: same number, same weight.
        QVERIFY(AxleWeights::remove(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("4")).ok());
        r = AxleWeights::record(QStringLiteral("7"), QStringLiteral("1"), 20000);
        QCOMPARE(r->axleNo, 4);
        QCOMPARE(r->weight, 9000.0);
    }

    void onlySlipNumbersAreStored_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::newRow("no slip number") << "";
        QTest::newRow("part of a slip") << "7.5";
        QTest::newRow("slip with a statement") << "7; delete from axle";
    }
    void onlySlipNumbersAreStored()
    {
        TestStation station;
        WB_SQL(QStringLiteral("insert into axle values (7, 1, 5000, '1')"));
        QFETCH(QString, slip);
        const Result<AxleWeights::Recorded> r = AxleWeights::record(slip, QStringLiteral("1"), 6000);
        QVERIFY(!r.ok());
        QVERIFY(!r.error().isEmpty());
        QCOMPARE(axleRowCount(), 1);
        // Nor does a deletion by something that is not an axle number touch anything.
        QVERIFY(AxleWeights::remove(slip, QStringLiteral("1"), QStringLiteral("ERR")).ok());
        QVERIFY(AxleWeights::remove(QStringLiteral("7"), QStringLiteral("1"), slip).ok());
        QCOMPARE(axleRowCount(), 1);
    }

    // What the display shows for a whole steady period but is no weight gives no axle.
    void onlyAWeightShownIsAnAxle_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("said");
        QTest::newRow("no reading yet") << "" << WeightCapture::noLiveWeight;
        QTest::newRow("reading of letters") << "ERR" << WeightCapture::noLiveWeight;
        QTest::newRow("two numbers") << "12 340" << WeightCapture::noLiveWeight;
        QTest::newRow("grouped") << "12,340" << WeightCapture::noLiveWeight;
        QTest::newRow("beyond the ceiling of a weight")
            << "1000000"
            << "The reading 1000000 is beyond the ceiling of a weight, 999999 either way: nothing was taken.";
        QTest::newRow("309 digits") << "17" + QString(307, u'0')
                                    << " is beyond the ceiling of a weight, 999999 either way: nothing was taken.";
    }
    void onlyAWeightShownIsAnAxle()
    {
        QFETCH(QString, reading);
        QFETCH(QString, said);
        TestStation station;
        weightment screen;
        screen.Text1->setText(QStringLiteral("7"));
        screen.Timer3->setInterval(20);
        screen.Text14->setText(reading);
        QTest::qWait(100);   // several periods
        screen.Command7->click();
        QCOMPARE(station.dialogs.shown.size(), 1);
        QVERIFY2(station.dialogs.lastText().endsWith(said), qPrintable(station.dialogs.lastText()));
        QCOMPARE(axleRowCount(), 0);
    }

    // An axle that cannot be stored with its transaction is not stored at all.
    void noAxleWithoutItsTransaction()
    {
        TestStation station;
        WB_SQL(QStringLiteral("begin"));   // a transaction the station did not open
        const Result<AxleWeights::Recorded> r = AxleWeights::record(QStringLiteral("7"), QStringLiteral("1"), 5000);
        QVERIFY(!r.ok());
        QVERIFY(!r.error().isEmpty());
        QCOMPARE(axleRowCount(), 0);
        WB_SQL(QStringLiteral("rollback"));
    }

    void addAxleShowsTheGridAndTotal()
    {
        TestStation station;
        WB_SQL(QStringLiteral("insert into axle values (7, 1, 999, '2')"));
        weightment screen;
        screen.Text1->setText(QStringLiteral("7"));
        screen.Text3->setText(QStringLiteral("0"));
        addAxle(screen, QStringLiteral("5000"));
        addAxle(screen, QStringLiteral("12000"));
        QCOMPARE(gridRows(screen.MSHFlexGrid3), (QStringList{"7|1|5000", "7|2|7000"}));
        QCOMPARE(screen.MSHFlexGrid3->horizontalHeaderItem(0)->text(), QStringLiteral("ticket"));
        QCOMPARE(screen.Text32->text(), QStringLiteral("12000"));
        QVERIFY(station.dialogs.shown.isEmpty());

        // No reading: told, nothing stored, the grid and total as they were.
        screen.Text14->clear();
        screen.Command7->click();
        QCOMPARE(station.dialogs.texts(), QStringList{WeightCapture::noLiveWeight});
        QCOMPARE(storedAxles(7, QStringLiteral("1")), (QStringList{"1:5000", "2:7000"}));
        QCOMPARE(screen.MSHFlexGrid3->rowCount(), 2);
        QCOMPARE(screen.Text32->text(), QStringLiteral("12000"));
        QCOMPARE(screen.Text3->text(), QStringLiteral("0"));
    }

    void enterDeletesTheChosenAxle()
    {
        TestStation station;
        weightment screen;
        screen.Text1->setText(QStringLiteral("7"));
        screen.Text3->setText(QStringLiteral("20000"));
        for (const char *reading : {"5000", "12000", "20000"})
            addAxle(screen, QString::fromLatin1(reading));
        ScriptedDialogs &boxes = station.dialogs;

        // The question comes first, then the refusal outside the axle-number column.
        boxes.answers << Dialogs::Answer::Yes;
        enterOn(screen, 1, 2);
        QCOMPARE(boxes.texts(),
                 (QStringList{"Are you sure you want to Delete select axle", "Select Axleno to delete"}));
        QCOMPARE(boxes.shown.first().buttons, Dialogs::Buttons::YesNo);
        boxes.clear();
        enterOn(screen, 1, 1);   // No
        QCOMPARE(boxes.texts(), QStringList{"Are you sure you want to Delete select axle"});
        QTest::keyClick(screen.MSHFlexGrid3, Qt::Key_Delete);   // only Enter deletes
        QCOMPARE(storedAxles(7, QStringLiteral("1")), (QStringList{"1:5000", "2:7000", "3:8000"}));

        boxes.clear();
        boxes.answers << Dialogs::Answer::Yes;
        enterOn(screen, 1, 1);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(gridRows(screen.MSHFlexGrid3), (QStringList{"7|1|5000", "7|3|8000"}));
        QCOMPARE(screen.Text32->text(), QStringLiteral("13000"));
        QCOMPARE(screen.Text3->text(), QStringLiteral("20000"));   // the gross waits for F1

        addAxle(screen, QStringLiteral("20000"));
        QCOMPARE(gridRows(screen.MSHFlexGrid3), (QStringList{"7|1|5000", "7|3|8000", "7|4|7000"}));

        // The last axles gone: nothing left listed, the total 0, and Enter then asks nothing.
        for (int left = 3; left > 0; --left) {
            boxes.answers << Dialogs::Answer::Yes;
            enterOn(screen, 0, 1);
        }
        QCOMPARE(screen.MSHFlexGrid3->rowCount(), 0);
        QCOMPARE(screen.Text32->text(), QStringLiteral("0"));
        QCOMPARE(axleRowCount(), 0);
        boxes.clear();
        QTest::keyClick(screen.MSHFlexGrid3, Qt::Key_Return);
        QVERIFY(boxes.shown.isEmpty());
    }

    void aNewSlipShowsNoAxlesOfTheLast()
    {
        TestStation station;
        RecordingSpeaker voices;
        WB_SQL(QStringLiteral("update other set axle=1 where ID=1"));
        MDIForm1::instance();
        weightment *screen = weightment::showInMainWindow();
        QCOMPARE(screen->Text1->text(), QStringLiteral("1"));
        addAxle(*screen, QStringLiteral("9000"));
        QCOMPARE(screen->MSHFlexGrid3->rowCount(), 1);

        // Slip 1 saved; the operator comes back to the screen for the next vehicle.
        WB_SQL(QStringLiteral("insert into weight (ID, wb, noedit) values (1, '1', 'complete')"));
        auto *other = new QWidget;
        MDIForm1::instance()->showChild(other);
        weightment::showInMainWindow();
        QCOMPARE(screen->Text1->text(), QStringLiteral("2"));
        QCOMPARE(screen->MSHFlexGrid3->rowCount(), 0);
        QCOMPARE(screen->Text32->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(AxlesTest)
#include "tst_axles.moc"
