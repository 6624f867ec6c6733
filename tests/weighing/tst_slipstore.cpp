// Storing a slip: insert and update by the dates it carries, duplicates, the state, the vehicle's
// remembered tare and the prepaid booking, all in one transaction.
#include "db/Sql.h"
#include "domain/weighing/SlipStore.h"
#include "support/TestStation.h"

#include <QTest>

using Columns = QMap<QString, QString>;

namespace {
using Kind = SlipStore::Outcome::Kind;

// A slip with every box filled: both weighings taken.
SlipTexts fullSlip()
{
    // Dates are typed as dd/MM/yyyy and stored as yyyy-MM-dd, so 03/03/2026 becomes 2026-03-03.
    SlipTexts s;
    s.slipNo = QStringLiteral("41");
    s.weighbridge = QStringLiteral("1");
    s.vehicleNo = QStringLiteral("MH12AB1234");
    s.party = QStringLiteral("ACME");
    s.supplier = QStringLiteral("SUPPLY CO");
    s.vehicleType = QStringLiteral("TRUCK");
    s.material = QStringLiteral("SAND");
    s.gross = QStringLiteral("25000");
    s.grossMode = QStringLiteral("D");
    s.grossDate = QStringLiteral("03/03/2026");
    s.grossTime = QStringLiteral("09:05");
    s.tare = QStringLiteral("8000");
    s.tareMode = QStringLiteral("M");
    s.tareDate = QStringLiteral("04/03/2026");
    s.tareTime = QStringLiteral("21:40");
    // Net is gross minus tare: 25000 − 8000 = 17000.
    s.net = QStringLiteral("17000");
    s.charge = QStringLiteral("200");
    s.pricePerTonne = QStringLiteral("150");
    // The amount is 17 tonnes × 150 per tonne = 2550.
    s.amount = QStringLiteral("2550");
    s.royaltyNo = QStringLiteral("R-9");
    s.city = QStringLiteral("PUNE");
    s.inOut = QStringLiteral("IN");
    s.challan = QStringLiteral("CH1");
    s.transporter = QStringLiteral("FAST");
    s.source = QStringLiteral("QUARRY");
    s.destination = QStringLiteral("SITE");
    s.bags = QStringLiteral("10");
    s.userFields = {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
                    QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("F6")};
    s.picturePath = QStringLiteral("/pics/a.bmp");
    s.payment = QStringLiteral("DEBIT");
    s.operatorName = QStringLiteral("ADMIN");
    return s;
}

// The slip as it stands after its first (gross) weighing: tare and net are 0 and there is no tare
// date or time.
SlipTexts grossOnly()
{
    SlipTexts s = fullSlip();
    s.tare = s.net = QStringLiteral("0");
    s.tareDate.clear();
    s.tareTime.clear();
    return s;
}

// Saved while the display was empty: no weight, no date.
SlipTexts unweighed()
{
    SlipTexts s = grossOnly();
    // The gross is zeroed as well and its date cleared, so neither weighing carries a date.
    s.gross = QStringLiteral("0");
    s.grossDate.clear();
    s.grossTime.clear();
    return s;
}

// Builds a Request from slip texts and stores it. prepaidUsage defaults to true and duplicates are
// looked for on the slip's own weighbridge unless anyWeighbridge is set.
SlipStore::Outcome store(const SlipTexts &slip, SlipStore::Mode mode, bool prepaidUsage = true,
                         bool anyWeighbridge = false)
{
    const ParsedSlip parsed = slip.parse();
    // A fixture that does not parse stops the whole run, rather than letting a parser failure pass
    // as a store result.
    if (!parsed.ok())
        qFatal("the test's slip does not parse: %s", qPrintable(parsed.why()));
    SlipStore::Request r;
    r.slip = parsed.values;
    r.mode = mode;
    r.prepaidUsage = prepaidUsage;
    r.duplicateOnAnyWeighbridge = anyWeighbridge;
    // The settings are read from the database at each call, so usePrepaid takes effect on the next
    // store.
    r.settings = Settings::first<Settings::Other>();
    return SlipStore::store(r);
}

// Keeps Null apart from empty text; the slpdt tests depend on telling them apart.
QString shown(const QVariant &v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

// Every column of one stored slip, Null shown as "<null>".
QMap<QString, QString> slipRow(int id, const QString &wb)
{
    // The number alone does not pick a slip: the same ID can exist once on each weighbridge.
    const SqlResult r = Sql::run(QStringLiteral("select * from weight where ID=? and wb=?"), {id, wb});
    QMap<QString, QString> row;
    for (int c = 0; c < r.columns.size(); ++c)
        row.insert(r.columns.at(c), shown(r.value(0, c)));
    return row;
}

// Changes the prepaid switch on settings row 1, which store reads through Settings::first.
void usePrepaid(bool on) { Sql::run(QStringLiteral("update other set usecredit=? where ID=1"), {on ? 1 : 0}); }
}

class SlipStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void insertWritesTheColumnsItsDatesAllow_data()
    {
        QTest::addColumn<SlipTexts>("slip");
        QTest::addColumn<Columns>("differences");

        SlipTexts tareFirst = fullSlip();
        tareFirst.gross = QStringLiteral("0");
        tareFirst.net = QStringLiteral("0");
        tareFirst.grossDate.clear();
        tareFirst.grossTime.clear();
        // With only a tare, the slip's date (slpdt) comes from the tare weighing and the state is
        // nogross.
        QTest::newRow("tare first") << tareFirst << QMap<QString, QString>{{"gwt", "0"},
                                                                           {"nwt", "0"},
                                                                           {"gwtdate", "<null>"},
                                                                           {"gwttime", "<null>"},
                                                                           {"slpdt", "2026-03-04"},
                                                                           {"ratept", "<null>"},
                                                                           {"totamt", "<null>"},
                                                                           {"noedit", "nogross"}};
        // In every row but "both weighings", price (ratept) and amount (totamt) are expected as
        // Null even though the boxes hold 150 and 2550.
        QTest::newRow("gross first") << grossOnly()
                                     << QMap<QString, QString>{{"twt", "0"},          {"nwt", "0"},
                                                               {"twtdate", "<null>"}, {"twttime", "<null>"},
                                                               {"ratept", "<null>"},  {"totamt", "<null>"},
                                                               {"noedit", "notare"}};
        QTest::newRow("both weighings") << fullSlip() << QMap<QString, QString>{};

        SlipTexts nothing = tareFirst;
        nothing.tare = QStringLiteral("0");
        nothing.tareDate.clear();
        nothing.tareTime.clear();
        // Nothing weighed: every weight is 0, every date is Null, including slpdt, and the state
        // is nogross.
        QTest::newRow("no weight yet") << nothing
                                       << QMap<QString, QString>{{"gwt", "0"},          {"twt", "0"},
                                                                 {"nwt", "0"},          {"gwtdate", "<null>"},
                                                                 {"gwttime", "<null>"}, {"twtdate", "<null>"},
                                                                 {"twttime", "<null>"}, {"slpdt", "<null>"},
                                                                 {"ratept", "<null>"},  {"totamt", "<null>"},
                                                                 {"noedit", "nogross"}};

        // A tare without its date still makes the slip complete: the state follows the weights.
        SlipTexts tareUndated = fullSlip();
        tareUndated.tareDate.clear();
        QTest::newRow("tare without date")
            << tareUndated << QMap<QString, QString>{{"twtdate", "<null>"}, {"ratept", "<null>"}, {"totamt", "<null>"}};
    }

    // Starts from the row fullSlip is expected to give and overlays the row's differences.
    void insertWritesTheColumnsItsDatesAllow()
    {
        QFETCH(SlipTexts, slip);
        QFETCH(Columns, differences);
        TestStation station;
        // clang-format off
        QMap<QString, QString> expected{
            {"ID", "41"},          {"cust_name", "ACME"},   {"veh_type", "TRUCK"},       {"veh_no", "MH12AB1234"},
            {"product", "SAND"},   {"gwtdate", "2026-03-03"}, {"gwttime", "09:05"},      {"gwt", "25000"},
            {"twtdate", "2026-03-04"}, {"twttime", "21:40"}, {"twt", "8000"},           {"nwt", "17000"},
            {"charge", "200"},     {"fmode", "D"},          {"smode", "M"},              {"noedit", "complete"},
            {"lno", "R-9"},        {"lcity", "PUNE"},       {"lname", "SUPPLY CO"},      {"use", "ADMIN"},
            {"slpdt", "2026-03-03"}, {"pic", "/pics/a.bmp"}, {"inout", "IN"},            {"challan", "CH1"},
            {"transporter", "FAST"}, {"source", "QUARRY"},  {"desti", "SITE"},           {"bags", "10"},
            {"ratept", "150"},     {"totamt", "2550"},      {"adfield1", "F1"},          {"adfield2", "F2"},
            {"adfield3", "F3"},    {"adfield4", "F4"},      {"adfield5", "F5"},          {"adfield6", "F6"},
            {"trans", "DEBIT"},    {"wb", "1"},             {"secweighby", "<null>"}};
        // clang-format on
        for (auto it = differences.cbegin(); it != differences.cend(); ++it)
            expected[it.key()] = it.value();

        // Compares the whole row, so a new column in weight must be added to expected here.
        QCOMPARE(store(slip, SlipStore::Mode::New).kind, Kind::Inserted);
        QCOMPARE(slipRow(41, "1"), expected);
    }

    void emptyBoxesStayTextOrCountZero()
    {
        TestStation station;
        // An empty charge is stored as 0, while empty text boxes are stored as empty text, not
        // Null.
        SlipTexts s = grossOnly();
        s.charge.clear();
        s.royaltyNo.clear();
        s.city.clear();
        s.supplier.clear();
        QCOMPARE(store(s, SlipStore::Mode::New).kind, Kind::Inserted);
        const QMap<QString, QString> row = slipRow(41, "1");
        QCOMPARE(row["charge"], QStringLiteral("0"));
        // shown gives "<null>" for Null, so an empty QString here means empty text was stored.
        QCOMPARE(row["lno"], QString());
        QCOMPARE(row["lcity"], QString());
        QCOMPARE(row["lname"], QString());
    }

    void stateFollowsTheWeights_data()
    {
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("tare");
        QTest::addColumn<QString>("state");
        QTest::newRow("gross only") << "25000" << "0" << "notare";
        QTest::newRow("tare only") << "0" << "8000" << "nogross";
        QTest::newRow("both") << "25000" << "8000" << "complete";
        // Empty boxes count as no weight, so the slip is nogross.
        QTest::newRow("neither") << "" << "" << "nogross";
        // Any gross above zero counts: 0.5 with no tare is notare.
        QTest::newRow("fraction") << "0.5" << "" << "notare";
    }

    void stateFollowsTheWeights()
    {
        QFETCH(QString, gross);
        QFETCH(QString, tare);
        QFETCH(QString, state);
        SlipTexts s;
        s.slipNo = QStringLiteral("1");
        s.gross = gross;
        s.tare = tare;
        // state is worked out from the values alone, with no database, which is why no TestStation
        // is needed.
        QCOMPARE(SlipStore::state(s.parse().values), state);
    }

    void aTakenNumberIsADuplicateOnItsOwnWeighbridgeOnly()
    {
        TestStation station;
        QCOMPARE(store(grossOnly(), SlipStore::Mode::New).kind, Kind::Inserted);

        SlipTexts again = fullSlip();
        // Same number on the same weighbridge in New mode is refused, and the stored gross-only
        // row is left alone.
        QCOMPARE(store(again, SlipStore::Mode::New).kind, Kind::Duplicate);
        QCOMPARE(slipRow(41, "1")["noedit"], QStringLiteral("notare"));   // untouched

        again.weighbridge = QStringLiteral("2");
        // With duplicateOnAnyWeighbridge the number alone is enough to refuse, whatever the
        // weighbridge.
        QCOMPARE(store(again, SlipStore::Mode::New, true, true).kind, Kind::Duplicate);   // number alone
        QCOMPARE(store(again, SlipStore::Mode::New).kind, Kind::Inserted);
        QCOMPARE(count("weight"), 2);
        // Mode None stores nothing, even for a slip that would insert.
        QCOMPARE(store(again, SlipStore::Mode::None).kind, Kind::NothingToStore);
        QCOMPARE(count("weight"), 2);
    }

    void updateWritesTheColumnsItsDatesAllow_data()
    {
        QTest::addColumn<SlipTexts>("slip");
        QTest::addColumn<Columns>("expected");

        // Stored first: the gross-first slip (gross 3 March, price and amount Null).
        SlipTexts second = fullSlip();
        // A different operator and picture: secweighby takes CLERK, while use and pic keep the
        // insert's values, as checked at 554–556.
        second.operatorName = QStringLiteral("CLERK");
        second.picturePath = QStringLiteral("/pics/other.bmp");
        QTest::newRow("second weighing") << second
                                         << QMap<QString, QString>{{"twtdate", "2026-03-04"}, {"twt", "8000"},
                                                                   {"ratept", "150"},         {"totamt", "2550"},
                                                                   {"noedit", "complete"},    {"secweighby", "CLERK"}};

        // A slip loaded with a Null charge or price shows empty boxes, hidden unless switched on.
        SlipTexts hiddenEmpty = fullSlip();
        hiddenEmpty.charge.clear();
        hiddenEmpty.pricePerTonne.clear();
        // The price is stored as 0, while totamt keeps the amount box's 2550.
        QTest::newRow("empty hidden boxes count 0")
            << hiddenEmpty << Columns{{"charge", "0"}, {"ratept", "0"}, {"totamt", "2550"}};

        SlipTexts corrected = grossOnly();
        corrected.grossDate = QStringLiteral("05/03/2026");
        corrected.payment = QStringLiteral("CASH");
        corrected.royaltyNo.clear();
        // The price of 999 is dropped to Null because the slip still has no tare.
        corrected.pricePerTonne = QStringLiteral("999");
        QTest::newRow("gross only corrected")
            << corrected
            << QMap<QString, QString>{{"gwtdate", "2026-03-05"}, {"twtdate", "<null>"}, {"trans", "CASH"}, {"lno", ""},
                                      {"ratept", "<null>"},      {"noedit", "notare"}};

        SlipTexts undated = grossOnly();
        undated.grossDate.clear();
        undated.grossTime.clear();
        undated.gross = QStringLiteral("0");
        // gwtdate keeps the stored 3 March while gwt drops to 0 and the state to nogross.
        QTest::newRow("no dates") << undated
                                  << QMap<QString, QString>{{"gwtdate", "2026-03-03"},
                                                            {"twtdate", "<null>"},
                                                            {"gwttime", "<null>"},
                                                            {"gwt", "0"},
                                                            {"noedit", "nogross"}};
    }

    void updateWritesTheColumnsItsDatesAllow()
    {
        QFETCH(SlipTexts, slip);
        QFETCH(Columns, expected);
        TestStation station;
        // The same number is stored on weighbridges 1 and 2, so the update must touch only the wb
        // 1 row. The wb 2 row is snapshotted and compared afterwards.
        QCOMPARE(store(grossOnly(), SlipStore::Mode::New).kind, Kind::Inserted);
        SlipTexts otherBridge = grossOnly();
        otherBridge.weighbridge = QStringLiteral("2");
        QCOMPARE(store(otherBridge, SlipStore::Mode::New).kind, Kind::Inserted);
        const QMap<QString, QString> untouched = slipRow(41, "2");

        QCOMPARE(store(slip, SlipStore::Mode::Editing).kind, Kind::Updated);
        const QMap<QString, QString> row = slipRow(41, "1");
        // Only the row's listed columns are checked, unlike the insert test, which compares every
        // column.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(row.value(it.key()), it.value());
        // The first weighing's user, date and picture stay as the insert wrote them.
        QCOMPARE(row["use"], QStringLiteral("ADMIN"));
        // slpdt stays 3 March even when the gross date is corrected to 5 March.
        QCOMPARE(row["slpdt"], QStringLiteral("2026-03-03"));
        QCOMPARE(row["pic"], QStringLiteral("/pics/a.bmp"));
        QCOMPARE(slipRow(41, "2"), untouched);
    }

    // A slip saved before the scale gave a weight has no date of its first weighing until it holds one.
    void aSlipTakesTheDateOfItsFirstWeighingOnce_data()
    {
        QTest::addColumn<QString>("storedDate");   // what the unweighed slip carries: Null or empty text
        QTest::addColumn<SlipTexts>("update");
        QTest::addColumn<QString>("expected");

        const SlipTexts nothing = unweighed();
        SlipTexts gross = unweighed();
        gross.gross = QStringLiteral("25000");
        gross.grossDate = QStringLiteral("03/03/2026");
        gross.grossTime = QStringLiteral("09:05");
        SlipTexts tare = unweighed();
        tare.tare = QStringLiteral("8000");
        tare.tareDate = QStringLiteral("04/03/2026");
        tare.tareTime = QStringLiteral("21:40");
        // Both weighed before this save (a remembered tare, say): the earlier of them, by date and time.
        SlipTexts tareTheNightBefore = fullSlip();
        tareTheNightBefore.grossDate = QStringLiteral("04/03/2026");
        tareTheNightBefore.grossTime = QStringLiteral("00:10");
        tareTheNightBefore.tareDate = QStringLiteral("03/03/2026");
        tareTheNightBefore.tareTime = QStringLiteral("23:50");
        SlipTexts sameDay = fullSlip();
        // Both on 3 March, with tare at 08:00 and gross at 09:05: the date is 2026-03-03 either
        // way.
        sameDay.tareDate = QStringLiteral("03/03/2026");
        sameDay.tareTime = QStringLiteral("08:00");

        QTest::newRow("gross weighed") << "<null>" << gross << "2026-03-03";
        QTest::newRow("tare weighed") << "<null>" << tare << "2026-03-04";
        QTest::newRow("gross weighed, empty text stored") << "" << gross << "2026-03-03";
        QTest::newRow("both, gross first") << "<null>" << fullSlip() << "2026-03-03";
        QTest::newRow("both, tare the night before") << "<null>" << tareTheNightBefore << "2026-03-03";
        QTest::newRow("both on one day") << "<null>" << sameDay << "2026-03-03";
        // With no weight the stored value stays as it was: Null stays Null and empty text stays
        // empty.
        QTest::newRow("still no weight") << "<null>" << nothing << "<null>";
        QTest::newRow("still no weight, empty text") << "" << nothing << "";
    }

    void aSlipTakesTheDateOfItsFirstWeighingOnce()
    {
        QFETCH(QString, storedDate);
        QFETCH(SlipTexts, update);
        QFETCH(QString, expected);
        TestStation station;
        // Inserted with no weight, so slpdt starts out Null.
        QCOMPARE(store(unweighed(), SlipStore::Mode::New).kind, Kind::Inserted);
        QCOMPARE(slipRow(41, "1")["slpdt"], QStringLiteral("<null>"));
        if (storedDate.isEmpty())
            WB_SQL(QStringLiteral("update weight set slpdt = '' where ID=41"));

        QCOMPARE(store(update, SlipStore::Mode::Editing).kind, Kind::Updated);
        QCOMPARE(slipRow(41, "1")["slpdt"], expected);

        // A later weighing never moves a date that is set.
        SlipTexts later = fullSlip();
        // Both weighings on 9 March: a slpdt still unset takes 2026-03-09, and one already set
        // keeps its value.
        later.grossDate = later.tareDate = QStringLiteral("09/03/2026");
        QCOMPARE(store(later, SlipStore::Mode::Editing).kind, Kind::Updated);
        QCOMPARE(slipRow(41, "1")["slpdt"],
                 expected == QStringLiteral("<null>") || expected.isEmpty() ? QStringLiteral("2026-03-09") : expected);
    }

    // Boxes that do not parse never reach the store: the parser's own table and the Save command's
    // cover them.
    void aFailingStoreWritesNothing_data()
    {
        QTest::addColumn<SlipTexts>("slip");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("reason");

        SlipTexts missing = fullSlip();
        missing.slipNo = QStringLiteral("99");
        // Editing a number that was never stored fails with an error containing "not stored".
        QTest::newRow("update: no such slip") << missing << int(SlipStore::Mode::Editing) << "not stored";
    }

    void aFailingStoreWritesNothing()
    {
        QFETCH(SlipTexts, slip);
        QFETCH(int, mode);
        QFETCH(QString, reason);
        TestStation station;
        // Prepaid is on, so a store that went further would book a charge, and the checks at
        // 651–652 would see it.
        usePrepaid(true);
        SlipTexts stored = grossOnly();
        stored.slipNo = QStringLiteral("40");
        // Slip 40 is stored as a cash entry (prepaidUsage false), and being gross only it
        // remembers no tare, so veh and prepaidusage start empty.
        QCOMPARE(store(stored, SlipStore::Mode::New, false).kind, Kind::Inserted);
        // In Editing mode slip 41 must exist so that its row can be compared before and after.
        if (mode == int(SlipStore::Mode::Editing))
            QCOMPARE(store(grossOnly(), SlipStore::Mode::New, false).kind, Kind::Inserted);
        const QMap<QString, QString> before = slipRow(41, "1");
        const int slips = count("weight");

        // Uses the default prepaidUsage of true, so nothing booked afterwards shows the whole
        // store was abandoned.
        const SlipStore::Outcome outcome = store(slip, SlipStore::Mode(mode));
        QCOMPARE(outcome.kind, Kind::Failed);
        QVERIFY2(outcome.error.contains(reason), qPrintable(outcome.error));
        QCOMPARE(count("weight"), slips);
        QCOMPARE(slipRow(41, "1"), before);
        QCOMPARE(count("veh"), 0);
        QCOMPARE(count("prepaidusage"), 0);
    }

    // Each part that the database refuses is named, with the database's words for why.
    void theDatabaseRefusingAnyPartUndoesTheWhole_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("words");
        const int editing = int(SlipStore::Mode::Editing);
        const int fresh = int(SlipStore::Mode::New);
        // Each row names the SQLite trigger event to refuse. The expected words name the part that
        // failed, followed by the trigger's message in brackets.
        QTest::newRow("slip insert refused")
            << "insert on weight" << fresh << "the slip could not be written to the database (disk full)";
        QTest::newRow("slip update refused")
            << "update on weight" << editing << "the stored slip could not be brought up to date (disk full)";
        // The expected words show that this refusal comes from the separate write of slpdt, not
        // from the main update.
        QTest::newRow("first date refused") << "update of slpdt on weight" << editing
                                            << "the date of the slip's first weighing could not be written (disk full)";
        // The tare memory, the prepaid usage and the balance are each refused once for an update
        // and once for an insert.
        for (const int mode : {editing, fresh}) {
            const char *how = mode == editing ? "update" : "insert";
            QTest::addRow("%s: tare memory refused", how)
                << "insert on veh" << mode << "the vehicle's tare could not be remembered (disk full)";
            QTest::addRow("%s: prepaid usage refused", how)
                << "insert on prepaidusage" << mode << "the prepaid charge could not be booked (disk full)";
            QTest::addRow("%s: balance refused", how)
                << "insert on remainbal" << mode << "the party's prepaid balance could not be worked out (disk full)";
        }
    }

    void theDatabaseRefusingAnyPartUndoesTheWhole()
    {
        QFETCH(QString, refused);
        QFETCH(int, mode);
        QFETCH(QString, words);
        TestStation station;
        usePrepaid(true);
        // Slip 41 is stored without booking, so the tables checked at the end start empty apart
        // from weight.
        QCOMPARE(store(grossOnly(), SlipStore::Mode::New, false).kind, Kind::Inserted);
        // A prepaid balance for ACME gives the booking and the balance step something to work
        // with.
        WB_SQL(QStringLiteral("insert into prepaidbal values (1, 'ACME', 1000, '2026-03-01', '10:00')"));
        WB_SQL(QStringLiteral("update weight set slpdt = null"));   // the update dates it too
        // A BEFORE trigger calling raise(abort, 'disk full') makes SQLite fail just that one
        // statement with the message "disk full".
        WB_SQL(
            QStringLiteral("create trigger refuse before %1 begin select raise(abort, 'disk full'); end").arg(refused));
        const QMap<QString, QString> before = slipRow(41, "1");

        SlipTexts s = fullSlip();
        if (mode == int(SlipStore::Mode::New))
            s.slipNo = QStringLiteral("42");
        // fullSlip has a tare of 8000 and prepaid is on, so this store reaches the veh,
        // prepaidusage and remainbal steps.
        const SlipStore::Outcome outcome = store(s, SlipStore::Mode(mode));
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.error, words);
        // Whichever part was refused, the earlier parts are undone too: row 41 is unchanged and no
        // other table gains a row.
        QCOMPARE(slipRow(41, "1"), before);
        QCOMPARE(count("weight"), 1);
        QCOMPARE(count("veh"), 0);
        QCOMPARE(count("prepaidusage"), 0);
        QCOMPARE(count("remainbal"), 0);
    }

    void theVehicleKeepsItsLastTare()
    {
        TestStation station;
        QCOMPARE(store(grossOnly(), SlipStore::Mode::New).kind, Kind::Inserted);
        // Only a slip with a tare weighs the vehicle empty, so a gross-only slip leaves veh empty.
        QCOMPARE(count("veh"), 0);   // no tare, nothing remembered

        QCOMPARE(store(fullSlip(), SlipStore::Mode::Editing).kind, Kind::Updated);
        QCOMPARE(Sql::run("select twt from veh where vehno='MH12AB1234'").scalar().toDouble(), 8000.0);

        SlipTexts next = fullSlip();
        next.slipNo = QStringLiteral("42");
        // The lower-case number updates the existing veh row instead of adding a second one, and
        // the last tare (7900) replaces 8000.
        next.vehicleNo = QStringLiteral("mh12ab1234");   // the same vehicle, typed in lower case
        next.tare = QStringLiteral("7900");
        QCOMPARE(store(next, SlipStore::Mode::New).kind, Kind::Inserted);
        QCOMPARE(count("veh"), 1);
        QCOMPARE(Sql::run("select twt from veh").scalar().toDouble(), 7900.0);
    }

    void aStoredSlipBooksItsChargeAndTheBalanceIsWorkedOutAgain()
    {
        TestStation station;
        // The clock's time becomes the usage date and time, with seconds: 2026-03-05 14:07:33.
        station.clock.set(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 33)));
        usePrepaid(true);
        // ACME has 1000 + 500 = 1500 prepaid. The OTHER party's 70 is not counted toward ACME.
        WB_SQL(QStringLiteral("insert into prepaidbal values (1, 'ACME', 1000, '2026-03-01', '10:00'), "
                              "(2, 'ACME', 500, '2026-03-02', '10:00'), (3, 'OTHER', 70, '2026-03-02', '10:00')"));
        WB_SQL(QStringLiteral("insert into prepaidusage values ('7', 'ACME', 200, '2026-03-02', '11:00')"));
        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 5)"));   // stale: worked out anew

        SlipTexts s = grossOnly();
        s.charge = QStringLiteral("50");
        // The balance is worked out from scratch: 1500 − 200 (slip 7) − 50 (this slip) = 1250,
        // replacing the stale 5.
        const SlipStore::Outcome outcome = store(s, SlipStore::Mode::New);
        QCOMPARE(outcome.kind, Kind::Inserted);
        QVERIFY(outcome.prepaidBooked);
        const SqlResult usage = Sql::run("select slipno, party, usageamt, usedate, usetime from prepaidusage "
                                         "where slipno='41'");
        QCOMPARE(usage.rows, (QList<QVariantList>{{"41", "ACME", 50.0, "2026-03-05", "14:07:33"}}));
        QCOMPARE(Sql::run("select balamt from remainbal where party='ACME'").scalar().toDouble(), 1250.0);

        // The second weighing stores the slip again, and books again.
        QVERIFY(store(fullSlip(), SlipStore::Mode::Editing).prepaidBooked);
        QCOMPARE(Sql::run("select balamt from remainbal where party='ACME'").scalar().toDouble(), 1050.0);
    }

    void nothingIsBookedWithoutAStoreOrForACashEntry()
    {
        TestStation station;
        usePrepaid(true);
        // prepaidUsage false marks a cash entry, which books nothing.
        QCOMPARE(store(grossOnly(), SlipStore::Mode::New, false).kind, Kind::Inserted);   // a cash entry
        // A duplicate or a store with nothing to store books nothing, and no balance is worked out
        // either.
        QCOMPARE(store(fullSlip(), SlipStore::Mode::New).kind, Kind::Duplicate);
        QCOMPARE(store(fullSlip(), SlipStore::Mode::None).kind, Kind::NothingToStore);
        QCOMPARE(count("prepaidusage"), 0);
        QCOMPARE(count("remainbal"), 0);

        // With prepaid switched off in the settings, even a request asking for prepaid usage books
        // nothing.
        usePrepaid(false);
        SlipTexts next = fullSlip();
        next.slipNo = QStringLiteral("42");
        const SlipStore::Outcome outcome = store(next, SlipStore::Mode::New);
        QCOMPARE(outcome.kind, Kind::Inserted);
        QVERIFY(!outcome.prepaidBooked);
        QCOMPARE(count("prepaidusage"), 0);
    }
};

// QTEST_MAIN supplies main() for the test object, and the moc include is needed because Q_OBJECT
// is declared in this .cpp file.
QTEST_MAIN(SlipStoreTest)
#include "tst_slipstore.moc"
