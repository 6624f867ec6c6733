// Capturing gross and tare from the live reading, without the screen.
#include "db/Sql.h"
#include "domain/weighing/WeighingKeys.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/Numbers.h"
#include "support/TestStation.h"

#include <QMap>
#include <QTest>

using WeightCapture::Box;

namespace {
const QDateTime now(QDate(2026, 3, 14), QTime(21, 5));

// Boxes as plain texts; the log tells which box was written last.
class Boxes : public WeightCapture::Boxes
{
public:
    QMap<Box, QString> texts;
    QList<Box> writes;
    QString text(Box box) const override { return texts.value(box); }
    void setText(Box box, const QString &text) override
    {
        texts[box] = text;
        writes << box;
    }
};

// gross|date|time, tare|date|time
Boxes boxes(const QString &gross, const QString &tare)
{
    Boxes b;
    const QStringList g = gross.split(QLatin1Char('|'));
    const QStringList t = tare.split(QLatin1Char('|'));
    b.texts = {{Box::Gross, g.value(0)}, {Box::GrossDate, g.value(1)}, {Box::GrossTime, g.value(2)},
               {Box::Tare, t.value(0)},  {Box::TareDate, t.value(1)},  {Box::TareTime, t.value(2)}};
    return b;
}

QString side(const Boxes &b, Box weight)
{
    const bool gross = weight == Box::Gross;
    return QStringList{b.text(weight), b.text(gross ? Box::GrossDate : Box::TareDate),
                       b.text(gross ? Box::GrossTime : Box::TareTime)}
        .join(QLatin1Char('|'));
}
}

class WeightCaptureTest : public QObject
{
    Q_OBJECT

private slots:
    // A reading that moved into the captured box, or a weight the scale held when the capture began
    // (F1, F2, the pick, Enter): either way the heavier weight ends in gross, each weight with its own
    // date, time and mode.
    void readingFlowsIntoTheCapturedBox_data()
    {
        QTest::addColumn<QString>("capturing");   // "gross", "tare" or ""
        QTest::addColumn<bool>("held");   // taken at rest, not followed
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("tare");
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("grossAfter");
        QTest::addColumn<QString>("tareAfter");
        QTest::addColumn<QString>("modesAfter");   // gross and tare; both "M" before
        QTest::addColumn<QString>("capturingAfter");
        const QString stamp = QStringLiteral("|14/03/2026|21:05");
        for (const bool held : {false, true}) {
            const char *how = held ? "held" : "moved";
            QTest::addRow("%s: gross, no tare", how)
                << "gross" << held << "0||" << "0||" << "12340" << "12340" + stamp << "0||" << "DM" << "gross";
            QTest::addRow("%s: gross lighter than the tare swaps", how)
                << "gross" << held << "0||" << "15000|10/03/2026|8:40" << "9000" << "15000|10/03/2026|8:40"
                << "9000" + stamp << "MD" << "tare";
            QTest::addRow("%s: gross swap rounds halves down to even", how)
                << "gross" << held << "0||" << "15000|10/03/2026|08:40" << "8000.5" << "15000|10/03/2026|08:40"
                << "8000" + stamp << "MD" << "tare";
            QTest::addRow("%s: gross swap rounds halves up to even", how)
                << "gross" << held << "0||" << "15000|10/03/2026|08:40" << "8001.5" << "15000|10/03/2026|08:40"
                << "8002" + stamp << "MD" << "tare";
            QTest::addRow("%s: gross heavier than the tare stays", how)
                << "gross" << held << "0||" << "9000|10/03/2026|08:40" << "15000" << "15000" + stamp
                << "9000|10/03/2026|08:40" << "DM" << "gross";
            QTest::addRow("%s: tare, no gross: never swaps", how)
                << "tare" << held << "0||" << "0||" << "30000" << "0||" << "30000" + stamp << "MD" << "tare";
            QTest::addRow("%s: tare heavier than the gross swaps", how)
                << "tare" << held << "12000|10/03/2026|08:40" << "0||" << "30000.5" << "30000" + stamp
                << "12000|10/03/2026|08:40" << "DM" << "gross";
            QTest::addRow("%s: tare lighter than the gross stays", how)
                << "tare" << held << "30000|10/03/2026|08:40" << "0||" << "12000" << "30000|10/03/2026|08:40"
                << "12000" + stamp << "MD" << "tare";
        }
        QTest::newRow("moved: gross, cut kept as it stands")
            << "gross" << false << "0||" << "0||" << "   1234" << "   1234" + stamp << "0||" << "DM" << "gross";
        QTest::newRow("moved: reading below zero with no tare moves to tare")
            << "gross" << false << "0||" << "0||" << "-20" << "0||" << "-20" + stamp << "MD" << "tare";
        QTest::newRow("moved: no capture") << "" << false << "5||" << "6||" << "12340" << "5||" << "6||" << "MM" << "";
    }

    void readingFlowsIntoTheCapturedBox()
    {
        using WeightCapture::Side;
        using Writer = WeightCapture::WeightOrigins::Writer;
        QFETCH(QString, capturing);
        QFETCH(bool, held);
        QFETCH(QString, gross);
        QFETCH(QString, tare);
        QFETCH(QString, live);
        QFETCH(QString, grossAfter);
        QFETCH(QString, tareAfter);
        QFETCH(QString, modesAfter);
        QFETCH(QString, capturingAfter);
        Boxes b = boxes(gross, tare);
        b.texts[Box::GrossMode] = b.texts[Box::TareMode] = QStringLiteral("M");
        WeightCapture::Capture running;
        const Side captureSide = capturing == QLatin1String("gross") ? Side::Gross : Side::Tare;
        if (!capturing.isEmpty())
            running.start(captureSide);
        if (held)
            WeightCapture::takeHeld(b, running, captureSide, live.toDouble(), now);
        else
            WeightCapture::takeReading(b, running, live, now, false);
        QCOMPARE(side(b, Box::Gross), grossAfter);
        QCOMPARE(side(b, Box::Tare), tareAfter);
        QCOMPARE(b.text(Box::GrossMode) + b.text(Box::TareMode), modesAfter);
        QCOMPARE(running.gross(), capturingAfter == QLatin1String("gross"));
        QCOMPARE(running.tare(), capturingAfter == QLatin1String("tare"));
        // The capture goes on in the box the indicator's weight ended in; the other keeps its writer.
        if (running.running()) {
            const Side captured = running.gross() ? Side::Gross : Side::Tare;
            QCOMPARE(running.origins().writer(captured), Writer::Indicator);
            QCOMPARE(running.origins().writer(captured == Side::Gross ? Side::Tare : Side::Gross), Writer::Slip);
        }
    }

    void swapWritesTheReadingLast()
    {
        // The net weight follows the weight box written last: after a swap that is the moved reading.
        Boxes b = boxes(QStringLiteral("0||"), QStringLiteral("15000||"));
        WeightCapture::Capture capture;
        capture.start(WeightCapture::Side::Gross);
        WeightCapture::takeReading(b, capture, QStringLiteral("9000"), now, false);
        QList<Box> weights;
        for (Box box : b.writes)
            if (box == Box::Gross || box == Box::Tare)
                weights << box;
        QCOMPARE(weights, (QList<Box>{Box::Gross, Box::Gross, Box::Tare}));
    }

    // Who wrote each box decides whether it may be stored: a weight of the indicator's only once the
    // scale held it, whatever ended its capture; the writers go with their weights when they swap.
    void aWeightOfTheIndicatorsIsStoredOnlyOnceTheScaleHeldIt()
    {
        using WeightCapture::Side;
        Boxes b = boxes(QStringLiteral("0||"), QStringLiteral("15000||"));
        b.texts[Box::TareMode] = QStringLiteral("M");
        WeightCapture::Capture capture;
        capture.origins().operatorTyped(Side::Tare);
        capture.start(Side::Gross);
        WeightCapture::takeReading(b, capture, QStringLiteral("9000"), now, false);
        // 9000 moved to the tare box with its mode; the typed 15000 is the gross, still the operator's.
        QCOMPARE(b.text(Box::GrossMode) + b.text(Box::TareMode), QStringLiteral("MD"));
        QCOMPARE(capture.origins().writer(Side::Gross), WeightCapture::WeightOrigins::Writer::Operator);
        const QString moving = QStringLiteral("The weight 9000 has not been held steady by the scale: nothing was "
                                              "stored. Save again once the display shows a steady weight.");
        QCOMPARE(capture.whyUnheld(false), moving);
        capture.end();   // by Enter, a card read, a key: the box stays unheld
        QCOMPARE(capture.whyUnheld(false),
                 QStringLiteral("The weight 9000 has not been held steady by the scale: nothing "
                                "was stored. Take the tare weight again with F2 once the "
                                "display shows a steady weight."));
        // The unattended key's logout drops the slip: its driver presents the card again.
        const QString byCard = QStringLiteral("Present the card again once the display shows a steady weight.");
        QCOMPARE(capture.whyUnheld(false, WeightCapture::Again::ByCard),
                 QStringLiteral("The weight 9000 has not been held steady by the scale: nothing was stored. ")
                     + byCard);
        capture.origins().scaleHeld(9020);
        QVERIFY(!capture.whyUnheld(false).isEmpty());
        capture.origins().scaleHeld(9000);
        QCOMPARE(capture.whyUnheld(false), QString());

        // Written by whoever does not say so (a stored slip, a tag, the axle total): not the indicator's.
        capture.origins().indicatorWrote(Side::Gross, 33000, false);
        QVERIFY(!capture.whyUnheld(false).isEmpty());
        {
            const WeightCapture::WeightOrigins::Writing told(capture.origins());
            capture.origins().changed(Side::Gross);
        }
        QVERIFY(!capture.whyUnheld(false).isEmpty());
        capture.origins().changed(Side::Gross);
        QCOMPARE(capture.whyUnheld(false), QString());

        // A capture begun on a moving scale waits for a weight it may take while the scale moves.
        capture.startWaitingForHold(Side::Tare);
        QCOMPARE(capture.whyUnheld(false), QString());
        QCOMPARE(capture.whyUnheld(true),
                 QStringLiteral("The scale has not held the weight steady yet: nothing was "
                                "stored. Save again once the display shows a steady weight."));
        QCOMPARE(capture.whyUnheld(true, WeightCapture::Again::ByCard),
                 QStringLiteral("The scale has not held the weight steady yet: nothing was stored. ") + byCard);
    }

    void enterConfirms_data()
    {
        QTest::addColumn<QString>("tare");
        QTest::addColumn<QString>("after");
        QTest::newRow("weight") << "12340||" << "12340|14/03/2026|21:05";
        QTest::newRow("weight already stamped") << "12340|01/01/2026|07:00" << "12340|14/03/2026|21:05";
        QTest::newRow("zero") << "0|01/01/2026|07:00" << "0||";
        QTest::newRow("not a number") << "12A|01/01/2026|07:00" << "12A||";
    }

    void enterConfirms()
    {
        QFETCH(QString, tare);
        QFETCH(QString, after);
        Boxes b = boxes(QStringLiteral("0||"), tare);
        WeightCapture::confirm(b, WeightCapture::Side::Tare, now);
        QCOMPARE(side(b, Box::Tare), after);
        QCOMPARE(side(b, Box::Gross), QStringLiteral("0||"));
    }

    // A reading no scale gives, or one below zero, is no weight to take: F1, F2, Enter and Add Axle
    // say why.
    void takeableWeights_data()
    {
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("taken");   // the weight, or what is said
        QTest::newRow("at the ceiling") << "  999999" << "999999";
        QTest::newRow("zero") << "0" << "0";
        QTest::newRow("minus zero") << "-0000" << "0";
        QTest::newRow("empty display") << "" << WeightCapture::noLiveWeight;
        QTest::newRow("beyond the ceiling")
            << "1000000"
            << "The reading 1000000 is beyond the ceiling of a weight, 999999 either way: nothing was taken.";
        QTest::newRow("beyond the ceiling below zero")
            << "-1000000"
            << "The reading -1000000 is beyond the ceiling of a weight, 999999 either way: nothing was taken.";
        QTest::newRow("below zero") << "-  120" << "The reading -120 is below zero: a weight below zero is not taken.";
    }

    void takeableWeights()
    {
        QFETCH(QString, live);
        QFETCH(QString, taken);
        const Result<double> weight = WeightCapture::takeable(live);
        QCOMPARE(weight.ok() ? Numbers::format(weight.value()) : weight.error(), taken);
    }

    void confirmationRule()
    {
        QVERIFY(WeightCapture::unconfirmed(12340, {}, {}));
        QVERIFY(!WeightCapture::unconfirmed(0, {}, {}));
        QVERIFY(!WeightCapture::unconfirmed(std::nullopt, {}, {}));
        QVERIFY(!WeightCapture::unconfirmed(12340, {}, QTime(21, 5)));
        QVERIFY(!WeightCapture::unconfirmed(12340, QDate(2026, 3, 14), {}));
    }

    void keys()
    {
        TestStation station;
        WB_SQL(QStringLiteral("update other set gwkey = ?, twkey = NULL, unlock = ? where ID = 1"), int('a'), int('U'));
        const WeighingKeys keys = WeighingKeys::read();
        // Typed characters are upper-cased first: a lower-case setting never matches.
        QVERIFY(!WeighingKeys::matches(keys.gross, QStringLiteral("a")));
        QVERIFY(!WeighingKeys::matches(keys.gross, QStringLiteral("A")));
        QVERIFY(!WeighingKeys::matches(keys.tare, QStringLiteral("/")));
        QVERIFY(WeighingKeys::matches(keys.unlock, QStringLiteral("u")));
        QVERIFY(WeighingKeys::matches(keys.unlock, QStringLiteral("U")));
        WB_SQL(QStringLiteral("delete from other"));
        QVERIFY(!WeighingKeys::matches(WeighingKeys::read().unlock, QStringLiteral("U")));

        WB_SQL(QStringLiteral("update use set allowunlock = 1 where uname = 'ruvel'"));
        QVERIFY(WeighingKeys::unlockAllowed(QStringLiteral("ruvel")));
        WB_SQL(QStringLiteral("update use set allowunlock = NULL where uname = 'ruvel'"));
        QVERIFY(!WeighingKeys::unlockAllowed(QStringLiteral("ruvel")));
        QVERIFY(!WeighingKeys::unlockAllowed(QStringLiteral("nobody")));
    }
};

QTEST_MAIN(WeightCaptureTest)
#include "tst_weightcapture.moc"
