/*
 * Checks PreprintedTicket, which prints values alone onto pre-printed stationery at places read
 * from the preticket table. The tests cover the placed values of a complete and a plain slip, the
 * body font on every copy, which options ask for a copy count and with what wording, and which
 * layout row each option reads. Setup follows the plain-paper tests: a TestStation filled by
 * setStation, a RecordingPrinter, and prompt answers queued before print is called.
 */
#include "TicketFixture.h"
#include "domain/ticket/PreprintedTicket.h"
#include "support/TestStation.h"

#include <QTest>

using namespace TicketFixture;

class PreprintedTicketTest : public QObject
{
    Q_OBJECT

private slots:
    void completeSlipAtThePreprintedPlaces()
    {
        TestStation station;
        setStation();
        set(QStringLiteral("preticket"), QStringLiteral("citydataleft"), 2800.0);
        set(QStringLiteral("preticket"), QStringLiteral("citydatatop"), 6000.0);
        // The two settings above give the city value a place, yet the expected list below holds no
        // city value.
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("1");

        const TicketOutcome outcome = PreprintedTicket().print([] { return completeView(); });

        // The wording and case differ from the plain-paper prompt, which lets other tests tell the
        // stationery apart.
        QCOMPARE(station.dialogs.inputPrompts, QStringList{QStringLiteral("Enter No. of Slips To Print")});
        QCOMPARE(outcome.printed, 1);
        QCOMPARE(printer.jobs.size(), 1);
        // Values only: no heading, no captions, no "Operator:" or "Signature", no village/city.
        // clang-format off
        const QStringList expected =
            QStringList{QStringLiteral("2800,1600 1042"),          QStringLiteral("2800,1880 KA-06-AB-4321"),
                        QStringLiteral("2800,3280 24560"),         QStringLiteral("2800,3560 8320"),
                        QStringLiteral("2800,3840 16240"),         QStringLiteral("2800,4120 14/03/2024"),
                        QStringLiteral("8200,4120 09:05"),         QStringLiteral("2800,4400 14/03/2024"),
                        QStringLiteral("8200,4400 11:40"),         QStringLiteral("2800,2160 Sri Ganesh Stone Crushers"),
                        QStringLiteral("8200,1880 OUT"),           QStringLiteral("8200,2160 CH-55"),
                        QStringLiteral("8200,2440 Kaveri Roadways"), QStringLiteral("8200,2720 0"),
                        QStringLiteral("8200,3000 Hebbal"),        QStringLiteral("8200,3280 Yelahanka"),
                        QStringLiteral("8200,1600 RY-7781"),       QStringLiteral("2800,4680 150"),
                        QStringLiteral("2800,2440 Hebbal Quarry"), QStringLiteral("2800,2720 10 WHEEL"),
                        QStringLiteral("2800,3000 20MM JELLY"),    QStringLiteral("2800,4960 450"),
                        QStringLiteral("2800,5240 7308"),          QStringLiteral("8200,3560 U1"),
                        QStringLiteral("8200,3840 U2"),            QStringLiteral("8200,4680 U3"),
                        QStringLiteral("8200,4960 U4"),            QStringLiteral("8200,5240 U5"),
                        QStringLiteral("8200,5520 U6"),            QStringLiteral("2800,5520 2"),
                        QStringLiteral("picture 600,5900 3880x940"), QStringLiteral("8200,5900 ruvel"),
                        QStringLiteral("picture 0,9700 11520x5000")}   // clang-format on
            + axleLines();
        QCOMPARE(placed(printer.jobs.first()), expected);
        QVERIFY(printer.jobs.first().ended);
    }

    // Two copies with identical placed values, every text in the body font since no heading or
    // captions are printed.
    void everyCopyInTheBodyFont()
    {
        TestStation station;
        setStation();
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("2");

        PreprintedTicket().print([] { return completeView(); });

        QCOMPARE(printer.jobs.size(), 2);
        QCOMPARE(placed(printer.jobs.at(1)), placed(printer.jobs.at(0)));
        for (const RecordingPrinter::Job &job : printer.jobs) {
            QVERIFY(job.ended);
            for (const RecordingPrinter::Item &item : job.items) {
                if (item.picture)
                    continue;
                QCOMPARE(item.fontName, QStringLiteral("Arial"));
                QCOMPARE(item.fontSize, 11.0);
            }
        }
    }

    void hiddenBoxesLeaveTheirValuesOut()
    {
        TestStation station;
        setStation();
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("1");
        TicketView v = plainView();
        v.slip.bags = QStringLiteral("120");   // held by a hidden box
        v.shown.challan = true;
        v.slip.challan.clear();   // shown but empty

        PreprintedTicket().print([&] { return v; });

        // The empty challan still places its value at its position, while the bags value stays out
        // because its box is hidden.
        const QStringList expected{
            QStringLiteral("2800,1600 1042"),       QStringLiteral("2800,1880 KA-06-AB-4321"),
            QStringLiteral("2800,3280 24560"),      QStringLiteral("2800,3560 8320"),
            QStringLiteral("2800,3840 16240"),      QStringLiteral("2800,4120 14/03/2024"),
            QStringLiteral("8200,4120 09:05"),      QStringLiteral("2800,4400 14/03/2024"),
            QStringLiteral("8200,4400 11:40"),      QStringLiteral("2800,2160 Sri Ganesh Stone Crushers"),
            QStringLiteral("8200,2160 "),           QStringLiteral("2800,2440 Hebbal Quarry"),
            QStringLiteral("2800,3000 20MM JELLY"), QStringLiteral("8200,5900 ruvel")};
        QCOMPARE(placed(printer.jobs.first()), expected);
    }

    void copyCountByKind_data()
    {
        QTest::addColumn<bool>("unattended");
        QTest::addColumn<int>("rfid");
        QTest::addColumn<QString>("prompt");   // empty: nothing asked
        QTest::addColumn<int>("jobs");
        // The print command asks even under rfid weighing; the cancelled answer then prints
        // nothing.
        QTest::newRow("print asks under rfid weighing") << false << 1 << "Enter No. of Slips To Print" << 0;
        QTest::newRow("print asks") << false << 0 << "Enter No. of Slips To Print" << 0;
        // Only the unattended option under rfid skips the prompt and prints one copy; without rfid
        // it asks, with the plain-paper wording.
        QTest::newRow("unattended: one copy under rfid weighing") << true << 1 << "" << 1;
        QTest::newRow("unattended asks otherwise") << true << 0 << "Enter No. of Slip to Print" << 0;
    }

    void copyCountByKind()
    {
        QFETCH(bool, unattended);
        QFETCH(int, rfid);
        QFETCH(QString, prompt);
        QFETCH(int, jobs);
        TestStation station;
        setStation();
        set(QStringLiteral("other"), QStringLiteral("rfid"), rfid);
        RecordingPrinter printer;
        // A cancelled prompt counts as zero copies wherever a prompt is shown.
        station.dialogs.inputs << QString();   // cancelled

        PreprintedTicket(unattended ? PreprintedTicket::Options::unattended()
                                    : PreprintedTicket::Options::printCommand())
            .print([] { return plainView(); });

        QCOMPARE(station.dialogs.inputPrompts, prompt.isEmpty() ? QStringList() : QStringList{prompt});
        QCOMPARE(printer.jobs.size(), jobs);
    }

    void layoutRowByKind()
    {
        TestStation station;
        setStation();
        // The added row's slip value position 111,222 differs from the fixture's 2800,1600, so
        // each job's first line shows which row was read.
        WB_SQL(QStringLiteral("insert into preticket (ID, slipdataleft, slipdatatop) values (0, 111, 222)"));
        RecordingPrinter printer;
        // One answer for each print call below.
        station.dialogs.inputs << QStringLiteral("1") << QStringLiteral("1");

        PreprintedTicket(PreprintedTicket::Options::printCommand()).print([] { return plainView(); });
        PreprintedTicket(PreprintedTicket::Options::unattended()).print([] { return plainView(); });

        QCOMPARE(printer.jobs.size(), 2);
        QCOMPARE(placed(printer.jobs.at(0)).first(), QStringLiteral("2800,1600 1042"));   // the row whose ID is 1
        QCOMPARE(placed(printer.jobs.at(1)).first(), QStringLiteral("111,222 1042"));   // the first row
    }
};

QTEST_MAIN(PreprintedTicketTest)
#include "tst_preprintedticket.moc"
