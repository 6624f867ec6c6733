// The reads behind the weighing screen's look-ups and its slip loader.
#include "db/Sql.h"
#include "domain/weighing/SlipLookups.h"
#include "domain/weighing/StoredSlip.h"
#include "support/TestStation.h"

#include <QTest>

// Tests the look-ups behind the weighing screen and the loader of stored slips, each against a
// fresh TestStation database seeded through WB_SQL. Each test builds its own station, inserts just
// the rows it needs, calls one SlipLookups or StoredSlip read, and compares what comes back. The
// reads return a result wrapping an optional: ok() says the query ran, and an empty optional means
// no row matched, which is not an error. Stored values pass through SlipTexts::shown, so these
// tests also fix how NULLs, dates and numbers are turned into box texts.
class SlipLookupsTest : public QObject
{
    Q_OBJECT

private slots:
    void rateByVehicleTypeAndGrossBand_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("gross");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("rate");
        // The TRUCK bands leave a gap between 10000 and 10000.01, so 10000.005 matches neither
        // band, while both of the bands' own bounds match; 0.0 falls in the first band because its
        // lower bound is 0.
        QTest::newRow("upper bound included") << "TRUCK" << 10000.0 << true << "50";
        QTest::newRow("between the bands") << "TRUCK" << 10000.005 << false << "";
        QTest::newRow("lower bound included") << "TRUCK" << 10000.01 << true << "80";
        QTest::newRow("second band") << "TRUCK" << 25000.0 << true << "80";
        QTest::newRow("no gross yet") << "TRUCK" << 0.0 << true << "50";
        QTest::newRow("above every band") << "TRUCK" << 40000.5 << false << "";
        QTest::newRow("type matched without case") << "truck" << 25000.0 << true << "80";
        QTest::newRow("other type") << "TEMPO" << 25000.0 << true << "12.5";
        // The TRACTOR band matches, but its rate is NULL, so the look-up gives an empty optional
        // rather than an empty string.
        QTest::newRow("band without a rate") << "TRACTOR" << 500.0 << false << "";
        QTest::newRow("unknown type") << "BUS" << 500.0 << false << "";
    }

    void rateByVehicleTypeAndGrossBand()
    {
        QFETCH(QString, type);
        QFETCH(double, gross);
        QFETCH(bool, found);
        QFETCH(QString, rate);
        TestStation station;
        // The values are inserted by position; read against the rows above, each one holds an id,
        // a vehicle type, a lower gross bound, an upper gross bound and a rate.
        WB_SQL(
            QStringLiteral("insert into ratelist values (1, 'TRUCK', 0, 10000, 50), (2, 'TRUCK', 10000.01, 40000, 80), "
                           "(3, 'TEMPO', 0, 40000, 12.5), (4, 'TRACTOR', 0, 1000, NULL)"));
        // ok() is only about the query; has_value() says whether a band matched, and value_or
        // gives the rate text, or an empty string when there is none.
        const SlipLookups::Found r = SlipLookups::rate(type, gross);
        QVERIFY(r.ok());
        QCOMPARE(r->has_value(), found);
        QCOMPARE(r->value_or(QString()), rate);
    }

    void partyPaymentAndBalance()
    {
        TestStation station;
        // BETA's payment mode is NULL, and the look-up is expected to give "CASH" for it; "acme"
        // shows that the party name is matched without case.
        WB_SQL(QStringLiteral("insert into customer (name, trans) values ('ACME', 'DEBIT'), ('BETA', NULL)"));
        // A NULL balance reads as "0", while a party with no row gives an empty optional.
        WB_SQL(QStringLiteral("insert into remainbal values ('ACME', 1250.5), ('BETA', NULL)"));
        // The first star unwraps the result and the second the optional, so these lines assume the
        // query succeeded and a row was found.
        QCOMPARE(**SlipLookups::partyPayment(QStringLiteral("acme")), QStringLiteral("DEBIT"));
        QCOMPARE(**SlipLookups::partyPayment(QStringLiteral("BETA")), QStringLiteral("CASH"));
        QVERIFY(!*SlipLookups::partyPayment(QStringLiteral("NOBODY")));
        QCOMPARE(**SlipLookups::prepaidBalance(QStringLiteral("ACME")), QStringLiteral("1250.5"));
        QCOMPARE(**SlipLookups::prepaidBalance(QStringLiteral("BETA")), QStringLiteral("0"));
        QVERIFY(!*SlipLookups::prepaidBalance(QStringLiteral("NOBODY")));
    }

    void supplierLastSlipOnAnyWeighbridge()
    {
        TestStation station;
        // RAM has slip 7 on weighbridge 1 and slip 12 on weighbridge 2; the highest ID wins across
        // weighbridges, and its NULL royalty number reads as empty rather than falling back to
        // slip 7's "R-1".
        WB_SQL(QStringLiteral("insert into weight (ID, wb, lname, lno, lcity) values (7, '1', 'RAM', 'R-1', 'PUNE'), "
                              "(12, '2', 'RAM', NULL, 'NASIK'), (30, '1', 'SHYAM', 'S-9', 'PUNE')"));
        const auto ram = SlipLookups::lastSlipOfSupplier(QStringLiteral("RAM"));
        QVERIFY(ram.ok() && *ram);
        QCOMPARE((*ram)->royaltyNo, QString());   // slip 12 is the last, and it has none
        QCOMPARE((*ram)->city, QStringLiteral("NASIK"));
        const auto none = SlipLookups::lastSlipOfSupplier(QStringLiteral("NOBODY"));
        QVERIFY(none.ok() && !*none);
    }

    void vehicleNumbersByPrefix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("numbers");
        // MH12AB1234 is stored twice (IDs 1 and 3) but is expected once, and MHX does not start
        // with "MH1", so it is left out.
        QTest::newRow("prefix") << "MH1" << QStringList{"MH12AB1234", "MH14CD5678"};
        QTest::newRow("without case") << "mh14" << QStringList{"MH14CD5678"};
        // If % were a wildcard, "MH%" would also return MH12AB1234, MH14CD5678 and MHX; only the
        // literal "MH%1" is expected.
        QTest::newRow("percent is literal") << "MH%" << QStringList{"MH%1"};
        // GJX5 would match "GJ_" if the underscore were a wildcard.
        QTest::newRow("underscore is literal") << "GJ_" << QStringList{"GJ_5"};
        QTest::newRow("escape character is literal") << "K!" << QStringList{"K!9"};
        QTest::newRow("none") << "TN" << QStringList{};
    }

    void vehicleNumbersByPrefix()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, numbers);
        TestStation station;
        // Row 2 has noedit 'notare' and is still returned for "mh14", so slips of either of the
        // two stored states are searched.
        WB_SQL(
            QStringLiteral("insert into weight (ID, wb, veh_no, noedit) values (1, '1', 'MH12AB1234', 'complete'), "
                           "(2, '2', 'MH14CD5678', 'notare'), (3, '1', 'MH12AB1234', 'complete'), "
                           "(4, '1', 'MH%1', 'complete'), (5, '1', 'GJ_5', 'complete'), (6, '1', 'GJX5', 'complete'), "
                           "(7, '1', 'K!9', 'complete'), (8, '1', 'MHX', 'complete')"));
        // The raw SqlResult is read row by row, taking column 0 as the vehicle number.
        const SqlResult r = SlipLookups::vehicleNumbersStartingWith(typed);
        QVERIFY2(r.ok, qPrintable(r.error));
        QStringList got;
        for (int i = 0; i < r.count(); ++i)
            got << r.value(i, 0).toString();
        QCOMPARE(got, numbers);
    }

    void rememberedTare()
    {
        TestStation station;
        // A vehicle whose stored tare is NULL reads as "0", while a vehicle with no row gives an
        // empty optional.
        WB_SQL(QStringLiteral("insert into veh values ('MH14CD5678', 4200), ('MH12', NULL)"));
        QCOMPARE(**SlipLookups::rememberedTare(QStringLiteral("MH14CD5678")), QStringLiteral("4200"));
        QCOMPARE(**SlipLookups::rememberedTare(QStringLiteral("MH12")), QStringLiteral("0"));
        QVERIFY(!*SlipLookups::rememberedTare(QStringLiteral("MH99")));
    }

    void storedSlipReadsEveryColumn()
    {
        TestStation station;
        // Every column gets a distinct value, so reading any column into the wrong field shows up
        // in the comparison below.
        WB_SQL(QStringLiteral(
            "insert into weight (ID, wb, cust_name, product, veh_no, veh_type, gwt, twt, nwt, charge, fmode, smode, "
            "lno, "
            "lcity, lname, gwtdate, gwttime, twtdate, twttime, pic, inout, challan, transporter, source, desti, bags, "
            "ratept, totamt, adfield1, adfield2, adfield3, adfield4, adfield5, adfield6, trans, noedit) values "
            "(12, '2', 'ACME', 'SAND', 'MH12AB1234', 'TRUCK', 15000, 6000.5, 8999.5, 50, 'D', 'M', 'R-1', 'PUNE', "
            "'RAM', "
            "'2026-03-01', '09:05', '2026-03-02', '21:40', '/pics/12.jpg', 'IN', 'CH-9', 'FAST', 'PUNE', 'NASIK', "
            "'40', "
            "400, 3600, 'U1', 'U2', 'U3', 'U4', 'U5', 'U6', 'DEBIT', 'complete')"));
        const Result<std::optional<SlipValues>> slip = StoredSlip::read(12, QStringLiteral("2"));
        QVERIFY(slip.ok() && *slip);
        // shown turns stored values into box texts: ISO dates such as 2026-03-01 become
        // 01/03/2026, and 6000.5 keeps its decimal.
        const SlipTexts v = SlipTexts::shown(**slip);
        const QStringList got{v.slipNo,        v.weighbridge,   v.party,         v.material,      v.vehicleNo,
                              v.vehicleType,   v.gross,         v.tare,          v.net,           v.charge,
                              v.grossMode,     v.tareMode,      v.royaltyNo,     v.city,          v.supplier,
                              v.grossDate,     v.grossTime,     v.tareDate,      v.tareTime,      v.picturePath,
                              v.inOut,         v.challan,       v.transporter,   v.source,        v.destination,
                              v.bags,          v.pricePerTonne, v.amount,        v.userFields[0], v.userFields[1],
                              v.userFields[2], v.userFields[3], v.userFields[4], v.userFields[5], v.payment};
        const QStringList expected{"12",         "2",     "ACME",       "SAND",   "MH12AB1234",
                                   "TRUCK",      "15000", "6000.5",     "8999.5", "50",
                                   "D",          "M",     "R-1",        "PUNE",   "RAM",
                                   "01/03/2026", "09:05", "02/03/2026", "21:40",  "/pics/12.jpg",
                                   "IN",         "CH-9",  "FAST",       "PUNE",   "NASIK",
                                   "40",         "400",   "3600",       "U1",     "U2",
                                   "U3",         "U4",    "U5",         "U6",     "DEBIT"};
        QCOMPARE(got, expected);

        // The weighbridge decides: slip 12 of weighbridge 1 is another slip, or none.
        const Result<std::optional<SlipValues>> other = StoredSlip::read(12, QStringLiteral("1"));
        QVERIFY(other.ok() && !*other);
    }

    void storedSlipNulls()
    {
        TestStation station;
        WB_SQL(QStringLiteral("insert into weight (ID, wb) values (3, '1')"));
        // value() assumes the slip was found; only ID and weighbridge are set, so every other
        // column is NULL.
        const SlipTexts v = SlipTexts::shown(StoredSlip::read(3, QStringLiteral("1"))->value());
        // Weights, price and amount show "0"; everything else, the charge too, shows empty.
        QCOMPARE((QStringList{v.gross, v.tare, v.net, v.pricePerTonne, v.amount}), QStringList(5, QStringLiteral("0")));
        QCOMPARE((QStringList{v.charge, v.party, v.grossDate, v.tareTime, v.picturePath, v.userFields[5], v.payment}),
                 QStringList(7, QString()));
    }
};

// The tests need no GUI objects, so only a core application is created.
QTEST_GUILESS_MAIN(SlipLookupsTest)
#include "tst_sliplookups.moc"
