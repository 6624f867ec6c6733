// Party bills without their screen: the slips a bill covers, the bill records with the payment
// marking, and the text bill file.
#include "bills/BillFixture.h"
#include "domain/bills/PartyBills.h"
#include "domain/bills/TextBill.h"
#include "platform/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
using BillFixture::billRow;
using BillFixture::bills;
using Kind = PartyBills::Outcome::Kind;

// Builds a Selection over the fixture's billing period, in the field order from, to, party, type,
// weighbridge; the party defaults to ACME and the weighbridge to "1", so most tests need name only
// the slip type.
PartyBills::Selection selection(const QString &type, const QString &wb = QStringLiteral("1"),
                                const QString &party = QStringLiteral("ACME"))
{
    return {BillFixture::from, BillFixture::to, party, type, wb};
}

// Builds a bill Entry for party ACME over the fixture period, with its number and amount as typed
// text; the amount defaults to "110" and the bill is unpaid unless told otherwise.
PartyBills::Entry entry(const QString &number, const QString &amount = QStringLiteral("110"), bool paid = false)
{
    return {number, QStringLiteral("ACME"), BillFixture::from, BillFixture::to, amount, paid};
}

// A bill on a long and short value of every field: a vehicle longer than its field, numbers longer
// than theirs, an empty row, a date that fills its field.
TextBill::Content longAndShort()
{
    TextBill::Content c;
    c.company = QStringLiteral("Weighbridge Demo");
    c.address = QStringLiteral("Plot 7, Ring Road");
    c.billNumber = QStringLiteral("007");
    c.party = QStringLiteral("SHREE GANESH STONE CRUSHERS");
    c.from = QStringLiteral("28/12/2024");
    c.to = QStringLiteral("05/01/2025");
    c.titles = PartyBills::gridTitles();
    c.rows = {{"1", "MH12AB1001", "30/12/2024", "20000", "7500", "12500", "50"},
              {"123456", "MH12AB1234567", "07/01/2025", "18000.5", "123456", "12000.5", "40.25"},
              {"", "", "", "", "", "", ""},
              {"9", "KA1", "", "5", "0", "5", "0"}};
    // The count includes the empty row, and the totals are the column sums of the rows: gross
    // 20000 + 18000.5 + 5 = 38005.5, tare 7500 + 123456 = 130956, net 12500 + 12000.5 + 5 =
    // 24505.5, charge 50 + 40.25 = 90.25.
    c.count = QStringLiteral("4");
    c.gross = QStringLiteral("38005.5");
    c.tare = QStringLiteral("130956");
    c.net = QStringLiteral("24505.5");
    c.amount = QStringLiteral("90.25");
    return c;
}

// WB_TESTS_FOLDER is joined to the literal at compile time, so the reference bill is read from the
// source tree and not from the build folder.
QString expectedFile() { return QStringLiteral(WB_TESTS_FOLDER "/bills/billing-expected.doc"); }

// Returns the reference bill split into lines; an unreadable file gives an empty list, which the
// caller turns into a failure instead of comparing nothing.
QStringList expectedLines()
{
    QFile expected(expectedFile());
    if (!expected.open(QIODevice::ReadOnly))
        return {};
    // The file ends each line with CRLF, so splitting on CRLF leaves one empty string after the
    // final line end.
    QStringList lines = QString::fromUtf8(expected.readAll()).split(QStringLiteral("\r\n"));
    lines.removeLast();   // after the last line end
    return lines;
}
}

// Most tests open a TestStation before they touch bills or slips; the text-layout test needs none,
// because it writes no file.
class PartyBillsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the selection as type, weighbridge and party, the slip numbers it should
    // list, and its five totals. BOTH is the sum of DEBIT and CASH on weighbridge 1, for example
    // charge 110 + 40.5 = 150.5 and count 2 + 1 = 3. The lowercase "acme" in the cash row shows
    // that the party matches regardless of case.
    void theSelectionListsTheSlipsOfTypeAndWeighbridgeWithTheirTotals_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("wb");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QStringList>("slips");
        QTest::addColumn<QStringList>("totals");   // charge, gross, tare, net, count
        QTest::newRow("debit") << "DEBIT" << "1" << "ACME" << QStringList{"1", "3"}
                               << QStringList{"110", "38000.5", "13500", "24500.5", "2"};
        QTest::newRow("cash") << "CASH" << "1" << "acme" << QStringList{"2"}
                              << QStringList{"40.5", "15000", "7500", "7500", "1"};
        QTest::newRow("both") << "BOTH" << "1" << "ACME" << QStringList{"1", "2", "3"}
                              << QStringList{"150.5", "53000.5", "21000", "32000.5", "3"};
        QTest::newRow("debit, weighbridge 2")
            << "DEBIT" << "2" << "ACME" << QStringList{"4"} << QStringList{"80", "30000", "10000", "20000", "1"};
        QTest::newRow("both, weighbridge 2")
            << "BOTH" << "2" << "ACME" << QStringList{"4", "8"} << QStringList{"110", "49000", "14000", "35000", "2"};
        // An empty party and an unknown type both select nothing, and every total then shows as
        // "0".
        QTest::newRow("no party") << "BOTH" << "1" << "" << QStringList{} << QStringList{"0", "0", "0", "0", "0"};
        QTest::newRow("another type") << "CREDIT" << "1" << "ACME" << QStringList{}
                                      << QStringList{"0", "0", "0", "0", "0"};
    }

    void theSelectionListsTheSlipsOfTypeAndWeighbridgeWithTheirTotals()
    {
        QFETCH(QString, type);
        QFETCH(QString, wb);
        QFETCH(QString, party);
        QFETCH(QStringList, slips);
        QFETCH(QStringList, totals);
        TestStation station;
        BillFixture::addSlips();
        // The grid and the totals are read with one filter, so the listed slips and their sums
        // describe the same selection.
        const ReportFilter filter = selection(type, wb, party).filter();
        const Result<ReportRows> rows = PartyBills::slips().grid(filter);
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        QCOMPARE(rows->titles(), PartyBills::gridTitles());
        QStringList listed;
        // Column 0 of each grid row is the slip number.
        for (int r = 0; r < rows->count(); ++r)
            listed << rows->shown(r, 0);
        QCOMPARE(listed, slips);
        const SqlResult sums = PartyBills::slips().readTotals(filter);
        QVERIFY2(sums.ok, qPrintable(sums.error));
        QStringList shown;   // charge, gross, tare, net, count
        // readTotals returns one row whose first five columns are charge, gross, tare, net and
        // count, each formatted through ReportRows::total.
        for (int c = 0; c < 5; ++c)
            shown << ReportRows::total(sums.value(0, c));
        QCOMPARE(shown, totals);
    }

    // Slip 3 is weighed first inside the period, but its tare date, 07/01/2025, falls after the
    // period end (05/01/2025). It is still listed, and its row shows that later date.
    void aSlipShowsItsTareDateThoughThePeriodIsOnItsFirstWeighing()
    {
        TestStation station;
        BillFixture::addSlips();
        const Result<ReportRows> rows = PartyBills::slips().grid(selection(QStringLiteral("DEBIT")).filter());
        QVERIFY2(rows.ok(), qPrintable(rows.error()));
        QCOMPARE(rows->count(), 2);
        // Net is gross less tare: 18000.5 - 6000 = 12000.5. The columns follow the grid titles:
        // number, vehicle, date, gross, tare, net, charge.
        const QStringList slip3{"3", "TN09Z3003", "07/01/2025", "18000.5", "6000", "12000.5", "60"};
        QStringList shown;
        for (int c = 0; c < 7; ++c)
            shown << rows->shown(1, c);
        QCOMPARE(shown, slip3);
    }

    void aNewBillIsNumberedAfterTheHighest()
    {
        TestStation station;
        // With no bills stored, numbering starts at 1. After that it is one above the highest
        // stored number, whatever the insert order: with 1, 7 and 2 stored the next is 8.
        QCOMPARE(PartyBills::nextNumber().value(), 1);
        WB_SQL("insert into bill values (1, 'A', '2025-01-01', '2025-01-02', 5, 0), "
               "(7, 'B', '2025-01-01', '2025-01-02', 5, 0), (2, 'C', '2025-01-01', '2025-01-02', 5, 0)");
        QCOMPARE(PartyBills::nextNumber().value(), 8);
    }

    void aNewBillIsStoredAsEntered()
    {
        TestStation station;
        BillFixture::addSlips();
        const QMap<QString, QString> types = BillFixture::types();
        // The typed number "007" is stored as the integer 7.
        const PartyBills::Outcome done = PartyBills::add(entry(QStringLiteral("007"), QStringLiteral("150.5"), true));
        QCOMPARE(done.kind, Kind::Stored);
        QCOMPARE(done.messages, QStringList{"Saved successfully"});
        // The stored bill keeps the typed amount, stores its dates in ISO form and stores the paid
        // tick as 1.
        QCOMPARE(billRow(7), (QStringList{"7", "ACME", "2024-12-28", "2025-01-05", "150.5", "1"}));
        QCOMPARE(PartyBills::find(7).value()->to, BillFixture::to);
        QCOMPARE(PartyBills::highest().value()->number, 7);
        // Adding a bill never converts slips, even when it is ticked paid; only an update given a
        // selection marks them.
        QCOMPARE(BillFixture::types(), types);   // paid when stored, yet no slip is marked
    }

    // Each row is a number and amount that add must refuse, with the single message expected. A
    // bill numbered 5 is already stored when each row runs.
    void badBillsAreRefusedAndNothingIsStored_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString badNumber = QStringLiteral("Bill No. must be a whole number above 0.");
        const QString badAmount = QStringLiteral("The bill amount (Total) must be a number.");
        QTest::newRow("stored already") << "5" << "10" << "Bill No. already exist";
        // "5.0" is read as the whole number 5, so it collides with the stored bill instead of
        // failing as a fraction.
        QTest::newRow("stored already, typed 5.0") << "5.0" << "10" << "Bill No. already exist";
        QTest::newRow("empty number") << "" << "10" << badNumber;
        QTest::newRow("zero") << "0" << "10" << badNumber;
        QTest::newRow("below zero") << "-3" << "10" << badNumber;
        QTest::newRow("fraction") << "2.5" << "10" << badNumber;
        QTest::newRow("letters") << "12A" << "10" << badNumber;
        QTest::newRow("empty amount") << "6" << "" << badAmount;
        QTest::newRow("amount with letters") << "6" << "12abc" << badAmount;
        QTest::newRow("amount grouped") << "6" << "1,200" << badAmount;
        // The ceiling is 999999999999 in either sign, so 10^12 is one past it and gets the ceiling
        // message.
        QTest::newRow("amount beyond the ceiling")
            << "6" << "1000000000000"
            << "The bill amount (Total) \"1000000000000\" is beyond the ceiling of an amount, 999999999999 either way.";
        // 309 nines is about 10^309, beyond the largest double, so the text does not parse as a
        // number at all and gets the plain amount message, not the ceiling one.
        QTest::newRow("amount beyond any double") << "6" << QString(309, u'9') << badAmount;
    }

    void badBillsAreRefusedAndNothingIsStored()
    {
        QFETCH(QString, number);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        TestStation station;
        WB_SQL("insert into bill values (5, 'ACME', '2025-01-01', '2025-01-02', 5, 0)");
        const PartyBills::Outcome done = PartyBills::add(entry(number, amount));
        QCOMPARE(done.kind, Kind::Refused);
        QCOMPARE(done.messages, QStringList{message});
        // A refused add leaves only the bill that was there before.
        QCOMPARE(bills(), 1);
        // The same for a change of a stored bill.
        const PartyBills::Outcome changed = PartyBills::update(entry(number, amount), selection("DEBIT"));
        // Updating bill 5 as bill 5 is a valid change, so the duplicate-number rows are not
        // checked as refused here.
        if (message != QLatin1String("Bill No. already exist")) {
            QCOMPARE(changed.kind, Kind::Refused);
            QCOMPARE(changed.messages, QStringList{message});
            // A refused update leaves bill 5 with its stored period, amount and unpaid flag.
            QCOMPARE(billRow(5), (QStringList{"5", "ACME", "2025-01-01", "2025-01-02", "5", "0"}));
        }
    }

    // nowCash names each slip expected to turn CASH as weighbridge/slip. CASH selects slips that
    // are already cash, so it changes nothing. BOTH on weighbridge 1 converts only the debit slips
    // 1 and 3, and weighbridge 2 converts only slip 4.
    void aPaidBillTurnsExactlyItsSelectedSlipsToCash_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("wb");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QStringList>("nowCash");
        QTest::newRow("debit") << "DEBIT" << "1" << true << QStringList{"1/1", "1/3"};
        QTest::newRow("cash") << "CASH" << "1" << true << QStringList{};
        QTest::newRow("both") << "BOTH" << "1" << true << QStringList{"1/1", "1/3"};
        QTest::newRow("weighbridge 2") << "DEBIT" << "2" << true << QStringList{"2/4"};
        QTest::newRow("not ticked") << "DEBIT" << "1" << false << QStringList{};
    }

    void aPaidBillTurnsExactlyItsSelectedSlipsToCash()
    {
        QFETCH(QString, type);
        QFETCH(QString, wb);
        QFETCH(bool, paid);
        QFETCH(QStringList, nowCash);
        TestStation station;
        BillFixture::addSlips();
        WB_SQL("insert into bill values (4, 'ACME', '2024-12-01', '2024-12-02', 5, 0)");
        // The expected slip types are the snapshot before the update, with only the listed slips
        // overwritten as CASH.
        QMap<QString, QString> expected = BillFixture::types();
        for (const QString &slip : nowCash)
            expected[slip] = QStringLiteral("CASH");

        // The selection is passed only for a paid bill; an unpaid update gets no selection and may
        // mark no slip.
        const PartyBills::Outcome done = PartyBills::update(entry(QStringLiteral("4"), QStringLiteral("110"), paid),
                                                            paid ? std::optional(selection(type, wb)) : std::nullopt);
        QCOMPARE(done.kind, Kind::Stored);
        QStringList messages{"Updated successfully"};
        if (paid)
            messages << "Transaction for the party converted to CASH";
        QCOMPARE(done.messages, messages);
        // The update rewrites bill 4 with the entry's period, amount and paid flag, replacing the
        // December dates it was stored with.
        QCOMPARE(billRow(4), (QStringList{"4", "ACME", "2024-12-28", "2025-01-05", "110", paid ? "1" : "0"}));
        QCOMPARE(BillFixture::types(), expected);
    }

    void aChangeOfNoBillWritesNothing()
    {
        TestStation station;
        BillFixture::addSlips();
        const QMap<QString, QString> before = BillFixture::types();
        // Bill 9 does not exist, so the update is refused before any slip is marked and no bill
        // row is created.
        const PartyBills::Outcome done = PartyBills::update(entry(QStringLiteral("9"), QStringLiteral("110"), true),
                                                            selection("BOTH"));
        QCOMPARE(done.kind, Kind::Refused);
        QCOMPARE(done.messages, QStringList{"No bill has Bill No. 9: nothing was updated."});
        QCOMPARE(BillFixture::types(), before);
        QCOMPARE(bills(), 0);
    }

    void aFailedMarkingLeavesTheBillAsItWas()
    {
        TestStation station;
        BillFixture::addSlips();
        WB_SQL("insert into bill values (4, 'ACME', '2024-12-01', '2024-12-02', 5, 0)");
        // The trigger aborts every update of a weight row, so marking the slips is bound to fail.
        WB_SQL("create trigger no_marking before update on weight begin select raise(abort, 'slips locked'); end");
        const PartyBills::Outcome done = PartyBills::update(entry(QStringLiteral("4"), QStringLiteral("110"), true),
                                                            selection("DEBIT"));
        // The marking failure is reported as Failed, not Refused, and its first message carries
        // the database's own error text.
        QCOMPARE(done.kind, Kind::Failed);
        QVERIFY2(done.messages.value(0).contains(QStringLiteral("slips locked")), qPrintable(done.messages.value(0)));
        // Bill 4 keeps its stored values, so the bill change and the slip marking either both take
        // effect or neither does.
        QCOMPARE(billRow(4), (QStringList{"4", "ACME", "2024-12-01", "2024-12-02", "5", "0"}));
    }

    void theTextBillHasTheLinesOfTheExpectedFile()
    {
        const QStringList expected = expectedLines();
        QVERIFY(!expected.isEmpty());
        const QStringList lines = TextBill::lines(longAndShort());
        QCOMPARE(lines.size(), expected.size());
        // Comparing line by line makes a failure point at the first line that differs, instead of
        // at a list-size or whole-list mismatch.
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines.at(i), expected.at(i));
        // The empty row and the ordinary ones are 69 characters; longer numbers widen theirs.
        QCOMPARE(lines.at(16).size(), 69);
        QCOMPARE(lines.at(18), QString(69, QLatin1Char(' ')));
    }

    void theTextBillReplacesTheFileInTheProgramFolder()
    {
        TestStation station;
        const QString path = AppPaths::inProgramFolder(QStringLiteral("billing.doc"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The 5000 bytes are longer than the bill, so writing over the file without truncating it
        // would leave trailing x's and fail the byte comparison.
        old.write(QByteArray(5000, 'x'));
        old.close();
        const Result<QString> written = TextBill::write(longAndShort());
        QVERIFY2(written.ok(), qPrintable(written.error()));
        // The written file lands in the station's folder, which is where AppPaths::inProgramFolder
        // resolves during the test.
        QCOMPARE(QFileInfo(written.value()).absolutePath(), QDir(station.folder()).absolutePath());
        QFile expected(expectedFile());
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(fileContents(path), expected.readAll());
    }

    void aTextBillThatCannotBeWrittenSaysSo()
    {
        TestStation station;
        // A folder named billing.doc stands where the file must go, so the write cannot succeed.
        QVERIFY(QDir(station.folder()).mkdir(QStringLiteral("billing.doc")));
        const Result<QString> written = TextBill::write(longAndShort());
        QVERIFY(!written.ok());
        // The file is named: the system's reason alone does not say which file it was.
        QVERIFY2(written.error().startsWith(QStringLiteral("The text bill %1 was not written: ")
                                                .arg(QDir::toNativeSeparators(TextBill::file()))),
                 qPrintable(written.error()));
    }

    // A value with line ends, tabs or other control characters stays on its line: each such character
    // is written as a space.
    void controlCharactersInTheBillKeepItsLines()
    {
        TestStation station;
        // Six breaking characters are used: CR, LF, tab, 0x1A, the Unicode line separator and NEL.
        // The replacement text is as long as they are, so both versions keep the same widths.
        const QString breaks = QStringLiteral("\r\n\t\x1a") + QChar(0x2028) + QChar(0x85);
        const QString spaces(breaks.size(), QLatin1Char(' '));
        TextBill::Content broken = longAndShort();
        TextBill::Content spaced = longAndShort();
        using C = TextBill::Content;
        // A pointer-to-member loop appends the same suffix to every text field of both copies.
        for (QString C::*value : {&C::company, &C::address, &C::billNumber, &C::party, &C::from, &C::to, &C::count,
                                  &C::gross, &C::tare, &C::net, &C::amount}) {
            broken.*value += breaks + QStringLiteral("TOTAL ENTRY 999");
            spaced.*value += spaces + QStringLiteral("TOTAL ENTRY 999");
        }
        // Every cell of the broken copy gets a CR LF in front, and every cell of the spaced copy
        // gets two spaces, keeping the widths equal.
        for (int r = 0; r < broken.rows.size(); ++r)
            for (int i = 0; i < 7; ++i) {
                broken.rows[r][i].prepend(QStringLiteral("\r\n"));
                spaced.rows[r][i].prepend(QStringLiteral("  "));
            }

        const QStringList lines = TextBill::lines(broken);
        QCOMPARE(lines, TextBill::lines(spaced));
        // The control characters add no lines: the bill is still 19 lines plus one per row, 23
        // here.
        QCOMPARE(lines.size(), 19 + broken.rows.size());
        QVERIFY(lines.at(8).startsWith(QStringLiteral("Bill No. :   007      TOTAL ENTRY 999")));

        const Result<QString> written = TextBill::write(broken);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        const QByteArray bytes = fileContents(written.value());
        // CR LF, LF and CR each appear exactly once per line, so every CR and LF in the file
        // belongs to a line end, and none comes from a value.
        QCOMPARE(bytes.count("\r\n"), lines.size());
        QCOMPARE(bytes.count('\n'), lines.size());
        QCOMPARE(bytes.count('\r'), lines.size());
    }
};

// The test runs with a non-GUI application object; no screen is involved.
QTEST_GUILESS_MAIN(PartyBillsTest)
#include "tst_partybills.moc"
