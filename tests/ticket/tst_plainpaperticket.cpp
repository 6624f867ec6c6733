/*
 * Drives PlainPaperTicket::print against a recording printer and a test station to check the
 * plain-paper slip: each placed text and picture, the copies prompt, the fonts, the heading read
 * from the settings table, and what prints when settings or layout rows are missing. Each test
 * builds a TestStation, fills it through setStation, installs a printer, queues the prompt answer
 * in station.dialogs.inputs and then prints, so the order of those steps matters. placed() turns a
 * recorded job into "x,y text" lines that compare in drawing order. FailingPrinter stands in for a
 * printer whose jobs fail at their end, and the last test calls ticketItems directly to check
 * derived captions.
 */
#include "TicketFixture.h"
#include "domain/ticket/PlainPaperTicket.h"
#include "domain/ticket/TicketItems.h"
#include "support/TestStation.h"

#include <QTest>

using namespace TicketFixture;

namespace {
// The slip number, vehicle, weights, dates and times, party, material of completeView().
const QStringList alwaysPrinted{QStringLiteral("600,1600 SLIP NO."),
                                QStringLiteral("2800,1600 1042"),
                                QStringLiteral("600,1880 VEHICLE NO."),
                                QStringLiteral("2800,1880 KA-06-AB-4321"),
                                QStringLiteral("600,3280 Gross Weight (kg)"),
                                QStringLiteral("2800,3280 24560"),
                                QStringLiteral("600,3560 Tare Weight (kg)"),
                                QStringLiteral("2800,3560 8320"),
                                QStringLiteral("600,3840 Net Weight (kg)"),
                                QStringLiteral("2800,3840 16240"),
                                QStringLiteral("600,4120 Date"),
                                QStringLiteral("2800,4120 14/03/2024"),
                                QStringLiteral("6000,4120 Time"),
                                QStringLiteral("8200,4120 09:05"),
                                QStringLiteral("600,4400 Date"),
                                QStringLiteral("2800,4400 14/03/2024"),
                                QStringLiteral("6000,4400 Time"),
                                QStringLiteral("8200,4400 11:40"),
                                QStringLiteral("600,2160 PARTY NAME"),
                                QStringLiteral("2800,2160 Sri Ganesh Stone Crushers")};

// The two heading lines, company name then address, which open each plain job built from the
// fixture settings.
const QStringList heading{QStringLiteral("3500,300 Shree Balaji Weighbridge"),
                          QStringLiteral("3500,900 NH-4, Tumkur Road, Bengaluru")};

// Operator caption, operator name and signature caption; the tests expect them after the body
// items and the first picture.
const QStringList operatorAndSignature{QStringLiteral("6000,5900 Operator:"), QStringLiteral("8200,5900 ruvel"),
                                       QStringLiteral("6000,6600 Signature")};

// Installs itself as the printer for its lifetime, counts started jobs, and hands out jobs that
// draw nothing and report failure from EndDoc, so print sees a copy fail only when it ends the
// job.
class FailingPrinter : public Printer
{
public:
    class Job : public PrintJob
    {
    public:
        // The only failure this job reports; all drawing calls below do nothing and return
        // normally.
        bool EndDoc() override { return false; }

    protected:
        void drawText(double, double, const QFont &, const QString &) override {}
        void drawPicture(const QImage &, double, double, double, double) override {}
        void drawLine(double, double, double, double) override {}
        void newPage() override {}
    };

    // Installing here and clearing in the destructor keeps the global printer pointing only at a
    // live object.
    FailingPrinter() { Printer::install(this); }
    ~FailingPrinter() override { Printer::install(nullptr); }
    std::unique_ptr<PrintJob> startJob() override
    {
        // Lets printerFailureIsReportedOnce prove that printing stops after the first failed job.
        ++started;
        return std::make_unique<Job>();
    }
    int started = 0;
};
}

class PlainPaperTicketTest : public QObject
{
    Q_OBJECT

private slots:
    // Prints the fixture's complete view with one copy answered and checks the prompt wording, the
    // outcome, every placed item in order and the font of each.
    void completeSlipAtItsPlaces()
    {
        TestStation station;
        setStation();
        RecordingPrinter printer;
        // Consumed by the copies prompt; the prompt text recorded in inputPrompts tells which
        // stationery asked.
        station.dialogs.inputs << QStringLiteral("1");

        // print takes a function that returns the view, not the view itself; copies() shows it is
        // called once when any copy prints and not at all when none do.
        const TicketOutcome outcome = PlainPaperTicket().print([] { return completeView(); });

        QCOMPARE(station.dialogs.inputPrompts, QStringList{QStringLiteral("Enter No. of Slip to Print")});
        QCOMPARE(outcome.printed, 1);
        QVERIFY(!outcome.failed);
        QCOMPARE(printer.jobs.size(), 1);
        // Expected order: heading, the always-printed items, the optional boxes the complete view
        // shows, the first picture, operator and signature, the second picture, then the fixture's
        // axle lines.
        const QStringList expected = heading + alwaysPrinted
            + QStringList{QStringLiteral("6000,1880 IN/OUT"),         QStringLiteral("8200,1880 OUT"),
                          QStringLiteral("6000,2160 Challan"),        QStringLiteral("8200,2160 CH-55"),
                          QStringLiteral("6000,2440 Transporter"),    QStringLiteral("8200,2440 Kaveri Roadways"),
                          QStringLiteral("6000,2720 Bags "),          QStringLiteral("8200,2720 0"),
                          QStringLiteral("6000,3000 Source"),         QStringLiteral("8200,3000 Hebbal"),
                          QStringLiteral("6000,3280 Destination"),    QStringLiteral("8200,3280 Yelahanka"),
                          QStringLiteral("6000,1600 ROYALTY NO."),    QStringLiteral("8200,1600 RY-7781"),
                          QStringLiteral("600,4680 CHARGE"),          QStringLiteral("2800,4680 150"),
                          QStringLiteral("600,2440 SUPPLIER"),        QStringLiteral("2800,2440 Hebbal Quarry"),
                          QStringLiteral("600,2720 Vehicle Type"),    QStringLiteral("2800,2720 10 WHEEL"),
                          QStringLiteral("600,3000 MATERIAL"),        QStringLiteral("2800,3000 20MM JELLY"),
                          QStringLiteral("600,4960 Price/Tons"),      QStringLiteral("2800,4960 450"),
                          QStringLiteral("600,5240 Amount"),          QStringLiteral("2800,5240 7308"),
                          QStringLiteral("6000,3560 SITE"),           QStringLiteral("8200,3560 U1"),
                          QStringLiteral("6000,3840 PO NO."),         QStringLiteral("8200,3840 U2"),
                          QStringLiteral("6000,4680 DRIVER"),         QStringLiteral("8200,4680 U3"),
                          QStringLiteral("6000,4960 SEAL"),           QStringLiteral("8200,4960 U4"),
                          QStringLiteral("6000,5240 GATE"),           QStringLiteral("8200,5240 U5"),
                          QStringLiteral("6000,5520 REMARK"),         QStringLiteral("8200,5520 U6"),
                          QStringLiteral("600,5520 Weighbridge"),     QStringLiteral("2800,5520 2"),
                          QStringLiteral("picture 600,5900 3880x940")}
            + operatorAndSignature + QStringList{QStringLiteral("picture 0,9700 11520x5000")} + axleLines();
        // Comparing the whole list checks positions, texts and drawing order at once.
        QCOMPARE(placed(printer.jobs.first()), expected);
        QVERIFY(printer.jobs.first().ended);

        // Heading font, address font, then the body font for everything else.
        const QList<RecordingPrinter::Item> &items = printer.jobs.first().items;
        // Item 0 is the company name and item 1 the address, each in its own font from the
        // settings; the flags check bold and italic separately.
        QCOMPARE(items.at(0).fontName, QStringLiteral("Times New Roman"));
        QCOMPARE(items.at(0).fontSize, 18.0);
        QVERIFY(items.at(0).bold && !items.at(0).italic);
        QCOMPARE(items.at(1).fontName, QStringLiteral("Courier New"));
        QCOMPARE(items.at(1).fontSize, 9.0);
        QVERIFY(!items.at(1).bold && items.at(1).italic);
        // From item 2 on every text is in the body font, plain; pictures carry no font and are
        // skipped.
        for (qsizetype i = 2; i < items.size(); ++i) {
            if (items.at(i).picture)
                continue;
            QCOMPARE(items.at(i).fontName, QStringLiteral("Arial"));
            QCOMPARE(items.at(i).fontSize, 11.0);
            QVERIFY(!items.at(i).bold && !items.at(i).italic);
        }
    }

    // The plain view hides the optional boxes, so only the always-printed items, supplier,
    // material, operator and signature remain, with no pictures or axle lines.
    void hiddenBoxesLeaveTheirItemsOut()
    {
        TestStation station;
        setStation();
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("1");

        PlainPaperTicket().print([] { return plainView(); });

        QCOMPARE(printer.jobs.size(), 1);
        // The screen never hides the supplier box.
        const QStringList expected = heading + alwaysPrinted
            + QStringList{QStringLiteral("600,2440 SUPPLIER"), QStringLiteral("2800,2440 Hebbal Quarry"),
                          QStringLiteral("600,3000 MATERIAL"), QStringLiteral("2800,3000 20MM JELLY")}
            + operatorAndSignature;
        QCOMPARE(placed(printer.jobs.first()), expected);
    }

    // With the rfid setting on, the unattended option prints one copy without asking, leaves out
    // the vehicle type and the axle table, and sets even the heading in the plain body font.
    void unattendedKeyTicket()
    {
        TestStation station;
        setStation();
        set(QStringLiteral("other"), QStringLiteral("rfid"), 1);
        RecordingPrinter printer;

        // The unattended option is chosen here instead of the default one that the other tests
        // use.
        PlainPaperTicket(PlainPaperTicket::Options::unattended()).print([] { return completeView(); });

        QVERIFY(station.dialogs.inputPrompts.isEmpty());
        QCOMPARE(printer.jobs.size(), 1);
        const RecordingPrinter::Job &job = printer.jobs.first();
        const QStringList lines = placed(job);
        // The heading still comes first; only its font differs, as the loop below checks.
        QCOMPARE(lines.mid(0, 2), heading);
        QVERIFY(!lines.contains(QStringLiteral("600,2720 Vehicle Type")));
        QVERIFY(!lines.contains(QStringLiteral("2800,2720 10 WHEEL")));
        QVERIFY(!job.find(QStringLiteral("Axle Weight")));
        // The last five lines: first picture, operator caption, operator name, signature, and the
        // second picture.
        QCOMPARE(lines.mid(lines.size() - 5),
                 QStringList{QStringLiteral("picture 600,5900 3880x940")} + operatorAndSignature
                     + QStringList{QStringLiteral("picture 0,9700 11520x5000")});
        for (const RecordingPrinter::Item &item : job.items) {
            if (!item.picture) {
                QCOMPARE(item.fontName, QStringLiteral("Arial"));
                QCOMPARE(item.fontSize, 11.0);
                QVERIFY(!item.bold);
            }
        }
    }

    // rfid is the settings value, answer the typed count, jobs the expected printed copies and
    // asked whether the prompt appeared.
    void copies_data()
    {
        QTest::addColumn<int>("rfid");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("jobs");
        QTest::addColumn<bool>("asked");
        QTest::newRow("two") << 0 << "2" << 2 << true;
        QTest::newRow("none") << 0 << "0" << 0 << true;
        QTest::newRow("cancelled") << 0 << "" << 0 << true;
        // Under rfid weighing the queued 5 is never read, so exactly one copy prints.
        QTest::newRow("rfid weighing: one without asking") << 1 << "5" << 1 << false;
    }

    void copies()
    {
        QFETCH(int, rfid);
        QFETCH(QString, answer);
        QFETCH(int, jobs);
        QFETCH(bool, asked);
        TestStation station;
        setStation();
        set(QStringLiteral("other"), QStringLiteral("rfid"), rfid);
        RecordingPrinter printer;
        station.dialogs.inputs << answer;
        // Counts calls to the view function: once for any number of copies, never when the count
        // is zero or cancelled.
        int viewsTaken = 0;

        const TicketOutcome outcome = PlainPaperTicket().print([&] {
            ++viewsTaken;
            return completeView();
        });

        // Under rfid weighing no prompt appears even with the default options.
        QCOMPARE(station.dialogs.inputPrompts.size(), asked ? 1 : 0);
        QCOMPARE(printer.jobs.size(), jobs);
        QCOMPARE(outcome.printed, jobs);
        QCOMPARE(viewsTaken, jobs ? 1 : 0);
        // Zero or cancelled counts end quietly, with no message dialog.
        QVERIFY(station.dialogs.shown.isEmpty());
        // Every copy matches the first in placed text and in each item's font name, size and
        // weight.
        for (const RecordingPrinter::Job &job : printer.jobs) {
            QVERIFY(job.ended);
            QCOMPARE(placed(job), placed(printer.jobs.first()));
            for (qsizetype i = 0; i < job.items.size(); ++i) {
                QCOMPARE(job.items.at(i).fontName, printer.jobs.first().items.at(i).fontName);
                QCOMPARE(job.items.at(i).fontSize, printer.jobs.first().items.at(i).fontSize);
                QCOMPARE(job.items.at(i).bold, printer.jobs.first().items.at(i).bold);
            }
        }
    }

    void headingTexts_data()
    {
        QTest::addColumn<QVariant>("company");
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QString>("printedCompany");
        QTest::addColumn<QString>("printedAddress");
        QTest::newRow("stored") << QVariant(QStringLiteral("Shree Balaji Weighbridge"))
                                << QVariant(QStringLiteral("Tumkur Road")) << "Shree Balaji Weighbridge"
                                << "Tumkur Road";
        // A null company or address prints built-in fallback texts in place of the stored value.
        QTest::newRow("null") << QVariant() << QVariant() << "Weighbridge Demo" << "Address Not Available";
        // An empty string is printed as it is; only null takes the fallback.
        QTest::newRow("empty") << QVariant(QStringLiteral("")) << QVariant(QStringLiteral("")) << "" << "";
    }

    void headingTexts()
    {
        QFETCH(QVariant, company);
        QFETCH(QVariant, address);
        QFETCH(QString, printedCompany);
        QFETCH(QString, printedAddress);
        TestStation station;
        setStation();
        set(QStringLiteral("other"), QStringLiteral("company"), company);
        set(QStringLiteral("other"), QStringLiteral("addr"), address);
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("1");

        PlainPaperTicket().print([] { return plainView(); });

        // Only the first two placed lines, the heading, are compared.
        QCOMPARE(placed(printer.jobs.first()).mid(0, 2),
                 (QStringList{QStringLiteral("3500,300 ") + printedCompany,
                              QStringLiteral("3500,900 ") + printedAddress}));
    }

    // Deleting the settings row leaves both heading texts empty, unlike null values in an existing
    // row, and one copy prints without a prompt.
    void withoutSettingsRowTheHeadingIsEmptyAndOneCopyPrints()
    {
        TestStation station;
        setStation();
        WB_SQL(QStringLiteral("delete from other"));
        RecordingPrinter printer;

        PlainPaperTicket().print([] { return plainView(); });

        QVERIFY(station.dialogs.inputPrompts.isEmpty());
        QCOMPARE(printer.jobs.size(), 1);
        QCOMPARE(placed(printer.jobs.first()).mid(0, 2),
                 (QStringList{QStringLiteral("3500,300 "), QStringLiteral("3500,900 ")}));
    }

    // A null slipleft or vehnodatatop leaves only that coordinate to the printer's running
    // position, while the other still comes from the layout row.
    void nullPositionKeepsThatCoordinate()
    {
        TestStation station;
        setStation();
        set(QStringLiteral("ticket"), QStringLiteral("slipleft"), QVariant());
        set(QStringLiteral("ticket"), QStringLiteral("vehnodatatop"), QVariant());
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("1");

        PlainPaperTicket().print([] { return plainView(); });

        const RecordingPrinter::Job &job = printer.jobs.first();
        const RecordingPrinter::Item *slipCaption = job.find(QStringLiteral("SLIP NO."));
        QVERIFY(slipCaption);
        QCOMPARE(slipCaption->x, 0.0);   // the left margin the address left
        QCOMPARE(slipCaption->y, 1600.0);
        const RecordingPrinter::Item *vehicle = job.find(QStringLiteral("KA-06-AB-4321"));
        QVERIFY(vehicle);
        QCOMPARE(vehicle->x, 2800.0);
        QVERIFY(vehicle->y > 1880 && vehicle->y < 1880 + 600);   // the line below its caption
    }

    // With the layout table empty, every text prints at x 0, each below the one before, and
    // pictures, having no position, are not drawn.
    void withoutLayoutRowTextsRunDownTheLeftMargin()
    {
        TestStation station;
        setStation();
        WB_SQL(QStringLiteral("delete from ticket"));
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("1");

        PlainPaperTicket().print([] { return completeView(); });

        const RecordingPrinter::Job &job = printer.jobs.first();
        QVERIFY(job.ended);
        // Starts below any real y so the first item passes the strictly rising check.
        double y = -1;
        for (const RecordingPrinter::Item &item : job.items) {
            QVERIFY2(!item.picture, "a picture without its position is not painted");
            QCOMPARE(item.x, 0.0);
            QVERIFY(item.y > y);
            y = item.y;
        }
        // The axle total line still prints, its caption and value joined by the run of spaces
        // sp(26) builds.
        QVERIFY(job.find(QStringLiteral("Axle Total:") + sp(26) + QStringLiteral("24560")));
    }

    // Null font name and size columns for the heading keep whatever font a fresh job starts with,
    // while bold still applies.
    void nullFontColumnsKeepThePrintersFont()
    {
        TestStation station;
        setStation();
        set(QStringLiteral("printer"), QStringLiteral("hfoname"), QVariant());
        set(QStringLiteral("printer"), QStringLiteral("hfosize"), QVariant());
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("1");
        // A fresh job's font is read as the reference, then its recorded job is dropped so
        // jobs.first() below is the ticket's own.
        const QFont fresh = Printer::instance().startJob()->font();
        printer.jobs.clear();

        PlainPaperTicket().print([] { return plainView(); });

        const RecordingPrinter::Item &company = printer.jobs.first().items.first();
        QCOMPARE(company.fontName, fresh.family());
        QCOMPARE(company.fontSize, fresh.pointSizeF());
        QVERIFY(company.bold);
    }

    // Three copies are asked for, but print stops after the first job fails at EndDoc, reports no
    // copy printed and shows the not-printed message once.
    void printerFailureIsReportedOnce()
    {
        TestStation station;
        setStation();
        FailingPrinter printer;
        station.dialogs.inputs << QStringLiteral("3");

        const TicketOutcome outcome = PlainPaperTicket().print([] { return completeView(); });

        QVERIFY(outcome.failed);
        QCOMPARE(outcome.printed, 0);
        QCOMPARE(printer.started, 1);
        QCOMPARE(station.dialogs.texts(), QStringList{TicketCopies::notPrinted});
    }

    // Each caption string holds the gross, tare, net and date/time screen captions split by bars;
    // the other columns are the captions ticketItems is expected to derive from them.
    void weightAndDateCaptions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("tare");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("date");
        // "Gross Weight(F1)" becomes "Gross Weight (kg)": the part from the parenthesis on is
        // replaced by " (kg)", and "Date/Time" keeps only "Date".
        QTest::newRow("design") << "Gross Weight(F1)|Tare Weight(F2)|Net Weight|Date/Time" << "Gross Weight (kg)"
                                << "Tare Weight (kg)" << "Net Weight (kg)" << "Date";
        QTest::newRow("delivered field names") << "GROSS WT.|TARE WT.|NET WT.|Date/Time" << "GROSS WT. (kg)"
                                               << "TARE WT. (kg)" << "NET WT. (kg)" << "Date";
        // A longer caption is cut before " (kg)" is added, so "Gross Weight in kg" also ends as
        // "Gross Weight (kg)"; "Dt" has no slash and stays whole.
        QTest::newRow("longer than the cut") << "Gross Weight in kg|Tare Weight in kg|Net Weight in kg|Dt"
                                             << "Gross Weight (kg)" << "Tare Weight (kg)" << "Net Weight (kg)"
                                             << "Dt";
        QTest::newRow("short") << "Gross|Tare|Net|Date/Time" << "Gross (kg)" << "Tare (kg)" << "Net (kg)" << "Date";
    }

    void weightAndDateCaptions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, gross);
        QFETCH(QString, tare);
        QFETCH(QString, net);
        QFETCH(QString, date);
        // Both date captions get the same fourth part, and both must come out alike.
        const QStringList c = caption.split(QLatin1Char('|'));
        TicketView v = plainView();
        v.captions.gross = c.at(0);
        v.captions.tare = c.at(1);
        v.captions.net = c.at(2);
        v.captions.grossDateTime = v.captions.tareDateTime = c.at(3);
        QHash<QString, QString> captionOf;
        // Captions are keyed by item stem; the time stems keep a fixed "Time" caption whatever the
        // screen shows.
        for (const TicketItem &item : ticketItems(v))
            captionOf.insert(item.stem, item.caption);
        QCOMPARE(captionOf.value(QStringLiteral("gross")), gross);
        QCOMPARE(captionOf.value(QStringLiteral("tare")), tare);
        QCOMPARE(captionOf.value(QStringLiteral("net")), net);
        QCOMPARE(captionOf.value(QStringLiteral("gdate")), date);
        QCOMPARE(captionOf.value(QStringLiteral("tdate")), date);
        QCOMPARE(captionOf.value(QStringLiteral("gtime")), QStringLiteral("Time"));
    }
};

QTEST_MAIN(PlainPaperTicketTest)
#include "tst_plainpaperticket.moc"
