/*
 * Checks SlipTicket's two entry points, forPrintCommand and forUnattendedKey, which choose
 * plain-paper or pre-printed stationery from the p1 setting and print the screen's view. The
 * prompt wording and whether the slip number caption appears show which stationery was chosen.
 * Further tests feed control characters through the stored texts and print two copies to PDF files
 * to confirm the texts reach paper.
 */
#include "TicketFixture.h"
#include "domain/ticket/SlipTicket.h"
#include "support/TestStation.h"

#include <QTemporaryDir>
#include <QTest>

using namespace TicketFixture;

class SlipTicketTest : public QObject
{
    Q_OBJECT

private slots:
    void stationeryBySetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("unattended");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("captions");
        // p1 of 1 picks pre-printed and 0 or null plain paper; with no settings row at all the
        // print command picks pre-printed.
        QTest::newRow("pre-printed") << "1" << false << "Enter No. of Slips To Print" << false;
        QTest::newRow("plain") << "0" << false << "Enter No. of Slip to Print" << true;
        QTest::newRow("not set") << "null" << false << "Enter No. of Slip to Print" << true;
        QTest::newRow("no settings row") << "no row" << false << "Enter No. of Slips To Print" << false;
        // The unattended pre-printed case asks with the plain-paper wording yet prints without
        // captions, matching PreprintedTicket's unattended option.
        QTest::newRow("unattended, pre-printed") << "1" << true << "Enter No. of Slip to Print" << false;
        QTest::newRow("unattended, plain") << "null" << true << "Enter No. of Slip to Print" << true;
    }

    void stationeryBySetting()
    {
        QFETCH(QString, setting);
        QFETCH(bool, unattended);
        QFETCH(QString, prompt);
        QFETCH(bool, captions);
        TestStation station;
        setStation();
        // "null" stores a null p1 while "no row" removes the settings row, two cases that choose
        // differently.
        if (setting == QLatin1String("no row"))
            WB_SQL(QStringLiteral("delete from other"));
        else
            set(QStringLiteral("other"), QStringLiteral("p1"),
                setting == QLatin1String("null") ? QVariant() : QVariant(setting.toInt()));
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("1");

        const auto screen = [] { return completeView(); };
        const TicketOutcome outcome = unattended ? SlipTicket::forUnattendedKey(screen)
                                                 : SlipTicket::forPrintCommand(screen);

        QCOMPARE(station.dialogs.inputPrompts, QStringList{prompt});
        QCOMPARE(outcome.printed, 1);
        // The slip number caption shows only on plain paper; the value 1042 prints either way.
        QCOMPARE(printer.jobs.first().find(QStringLiteral("SLIP NO.")) != nullptr, captions);
        QCOMPARE(printer.jobs.first().find(QStringLiteral("1042")) != nullptr, true);
    }

    // A stored slip or setting with a line end or tab prints it as a space, on the item's own line.
    void controlCharactersPrintAsSpaces()
    {
        TestStation station;
        setStation();
        set(QStringLiteral("other"), QStringLiteral("company"), QStringLiteral("Shree\r\nBalaji"));
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("1");
        const TicketOutcome outcome = SlipTicket::forPrintCommand([] {
            TicketView v = completeView();
            v.slip.vehicleNo = QStringLiteral("KA-06\r\nAB\t4321");
            v.captions.party = QStringLiteral("PARTY\nNAME");
            // Other control characters become spaces too, so this name ends with a space.
            v.slip.operatorName = QStringLiteral("ruvel\x1a");
            return v;
        });
        QCOMPARE(outcome.printed, 1);
        const RecordingPrinter::Job &job = printer.jobs.first();
        // CR and LF each become a space, so a CRLF pair turns into two; a tab becomes one.
        for (const char *text : {"Shree  Balaji", "KA-06  AB 4321", "PARTY NAME", "ruvel "})
            QVERIFY2(job.find(QString::fromLatin1(text)), text);
        // No printed text may keep any non-printable character.
        for (const QString &text : job.texts())
            for (QChar c : text)
                QVERIFY2(c.isPrint(), qPrintable(text));
    }

    // Prints two copies through a QtPrinter writing PDF; the second copy lands in a file with "-2"
    // before the extension and must read exactly like the first.
    void completeTicketOnPaper()
    {
        TestStation station;
        setStation();
        QTemporaryDir out;
        QtPrinter pdf(out.filePath(QStringLiteral("ticket.pdf")));
        // Installed by hand, so it is cleared right after printing, before pdf goes out of scope.
        Printer::install(&pdf);
        station.dialogs.inputs << QStringLiteral("2");

        const TicketOutcome outcome = SlipTicket::forPrintCommand([] { return completeView(); });
        Printer::install(nullptr);

        QCOMPARE(outcome.printed, 2);
        QVERIFY(station.dialogs.shown.isEmpty());
        const QString first = pdfText(out.filePath(QStringLiteral("ticket.pdf")));
        const QString second = pdfText(out.filePath(QStringLiteral("ticket-2.pdf")));
        for (const char *text :
             {"Shree Balaji Weighbridge", "NH-4, Tumkur Road, Bengaluru", "SLIP NO.", "1042", "KA-06-AB-4321",
              "Gross Weight (kg)", "24560", "Net Weight (kg)", "16240", "Sri Ganesh Stone Crushers", "Kaveri Roadways",
              "REMARK", "Operator:", "ruvel", "Signature", "Axle Weight", "axleno", "Axle Total:"})
            QVERIFY2(first.contains(QString::fromLatin1(text)), text);
        // The whole extracted text of the two copies must match.
        QCOMPARE(second, first);
    }
};

QTEST_MAIN(SlipTicketTest)
#include "tst_slipticket.moc"
