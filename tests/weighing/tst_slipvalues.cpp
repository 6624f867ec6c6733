// The slip's boxes read into values once, by the station's number grammar and date form; every
// box that does not parse is named; the values shown again give the boxes back.
#include "domain/weighing/SlipValues.h"
#include "platform/DateFormat.h"

#include <QTest>

namespace {
// A slip whose every box holds what the screen would show.
SlipTexts filledBoxes()
{
    // Every box holds a value that parses: number boxes in plain decimal, dates as day/month/year,
    // which is the default short form here, and times as hours:minutes. A test can then change one
    // box and know that any failure comes from that box.
    SlipTexts t;
    t.slipNo = QStringLiteral("41");
    t.weighbridge = QStringLiteral("1");
    t.vehicleNo = QStringLiteral("MH12AB1234");
    t.party = QStringLiteral("ACME");
    t.supplier = QStringLiteral("SUPPLY CO");
    t.vehicleType = QStringLiteral("TRUCK");
    t.material = QStringLiteral("SAND");
    t.gross = QStringLiteral("25000.5");
    t.grossMode = QStringLiteral("D");
    t.grossDate = QStringLiteral("03/03/2026");
    t.grossTime = QStringLiteral("09:05");
    t.tare = QStringLiteral("8000");
    t.tareMode = QStringLiteral("M");
    t.tareDate = QStringLiteral("04/03/2026");
    t.tareTime = QStringLiteral("21:40");
    t.net = QStringLiteral("17000.5");
    // A negative charge is accepted here, and it parses to -20.
    t.charge = QStringLiteral("-20");
    t.pricePerTonne = QStringLiteral("150");
    t.amount = QStringLiteral("2550");
    t.royaltyNo = QStringLiteral("R-9");
    t.city = QStringLiteral("PUNE");
    t.inOut = QStringLiteral("IN");
    t.challan = QStringLiteral("CH1");
    t.transporter = QStringLiteral("FAST");
    t.source = QStringLiteral("QUARRY");
    t.destination = QStringLiteral("SITE");
    t.bags = QStringLiteral("10 bags");
    // All six user fields are filled, though the round trip below compares only the first and the
    // sixth.
    t.userFields = {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
                    QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("F6")};
    t.picturePath = QStringLiteral("/pics/a.bmp");
    t.payment = QStringLiteral("DEBIT");
    t.operatorName = QStringLiteral("ADMIN");
    t.mobile = QStringLiteral("+919800000000");
    return t;
}

// Maps a test's box name to that box in t. The names are the same words the failure messages use.
// A name missing from the table yields a null pointer, so every data row must use a listed name.
QString *boxOf(SlipTexts &t, const QString &name)
{
    // The table is rebuilt on each call, so its pointers point into the t given, never into an
    // earlier slip.
    const QHash<QString, QString *> boxes{{"slip number", &t.slipNo},   {"gross weight", &t.gross},
                                          {"gross date", &t.grossDate}, {"gross time", &t.grossTime},
                                          {"tare weight", &t.tare},     {"tare date", &t.tareDate},
                                          {"tare time", &t.tareTime},   {"net weight", &t.net},
                                          {"charge", &t.charge},        {"price per tonne", &t.pricePerTonne},
                                          {"amount", &t.amount}};
    return boxes.value(name);
}

// A station date format whose short date pattern is fixed when it is made, so a test can install a
// form other than the default.
class ShortDate : public StationDateFormat
{
public:
    explicit ShortDate(const QString &pattern) { setShortDate(pattern); }
};
}

class SlipValuesTest : public QObject
{
    Q_OBJECT

private slots:
    void aFilledSlipParsesAndShowsAsItsBoxes()
    {
        const SlipTexts boxes = filledBoxes();
        const ParsedSlip parsed = boxes.parse();
        QVERIFY2(parsed.ok(), qPrintable(parsed.why()));
        const SlipValues &v = parsed.values;
        QCOMPARE(v.slipNo, std::optional<qint64>(41));
        QCOMPARE(v.gross, std::optional<double>(25000.5));
        QCOMPARE(v.charge, std::optional<double>(-20));
        QCOMPARE(v.grossDate, QDate(2026, 3, 3));
        QCOMPARE(v.tareTime, QTime(21, 40));
        QCOMPARE(v.bags, QStringLiteral("10 bags"));   // a text box is never read as a number

        // Every box of the filled slip is already written as shown would write it, for example
        // "25000.5" and not "25000.50". Reading the values back must therefore give each box
        // exactly.
        const SlipTexts shown = SlipTexts::shown(v);
        const auto all = [](const SlipTexts &t) {
            return QStringList{t.slipNo,      t.weighbridge,  t.vehicleNo,     t.party,         t.supplier,
                               t.vehicleType, t.material,     t.gross,         t.grossMode,     t.grossDate,
                               t.grossTime,   t.tare,         t.tareMode,      t.tareDate,      t.tareTime,
                               t.net,         t.charge,       t.pricePerTonne, t.amount,        t.royaltyNo,
                               t.city,        t.inOut,        t.challan,       t.transporter,   t.source,
                               t.destination, t.bags,         t.userFields[0], t.userFields[5], t.picturePath,
                               t.payment,     t.operatorName, t.mobile};
        };
        QCOMPARE(all(shown), all(boxes));
    }

    // Each row holds the box to change, the text typed and the text shown again after parsing. For
    // example, "+7.50" reads as 7.5 and shows as "7.5", losing its sign and trailing zero.
    void goodBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");   // the value shown again

        QTest::newRow("weight with blanks around") << "gross weight" << " 25000 " << "25000";
        QTest::newRow("sign and decimals") << "tare weight" << "+7.50" << "7.5";
        QTest::newRow("negative charge") << "charge" << "-20" << "-20";
        // An empty or blank number box parses to no value, not to zero, and shows as empty.
        QTest::newRow("empty number box has none") << "net weight" << "" << "";
        QTest::newRow("blank number box has none") << "amount" << "  " << "";
        QTest::newRow("price") << "price per tonne" << "0.25" << "0.25";
        // A whole number written with ".0" is accepted as the slip number 7, while "41.5" is
        // refused.
        QTest::newRow("whole slip number written with .0") << "slip number" << "7.0" << "7";
        QTest::newRow("slip number with blanks") << "slip number" << " 41 " << "41";
        QTest::newRow("empty date has none") << "gross date" << "" << "";
        QTest::newRow("leap day") << "tare date" << "29/02/2024" << "29/02/2024";
        QTest::newRow("time without leading zero") << "gross time" << "9:05" << "09:05";
        QTest::newRow("empty time has none") << "tare time" << "" << "";
        // Each ceiling is inclusive and holds for either sign: 999999 for a weight, 9999999 for a
        // rate, 999999999999 for an amount.
        QTest::newRow("weight at its ceiling") << "gross weight" << "999999" << "999999";
        QTest::newRow("price at its ceiling") << "price per tonne" << "9999999" << "9999999";
        QTest::newRow("amount at its ceiling") << "amount" << "-999999999999" << "-999999999999";
    }

    // Only the named box differs from the filled slip, so parse must succeed. The same box is then
    // read back from shown.
    void goodBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        SlipTexts boxes = filledBoxes();
        *boxOf(boxes, box) = text;
        const ParsedSlip parsed = boxes.parse();
        QVERIFY2(parsed.ok(), qPrintable(parsed.why()));
        SlipTexts again = SlipTexts::shown(parsed.values);
        QCOMPARE(*boxOf(again, box), shown);
    }

    // Every number box by the one grammar: the whole box must be a number, never a leading one, and
    // no larger than the ceiling of its kind (weights, the price per tonne as a rate, charge and
    // amount as amounts).
    void badBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");

        const QString number = QStringLiteral("is not a number");
        const char *numberBoxes[] = {"gross weight", "tare weight",     "net weight",
                                     "charge",       "price per tonne", "amount"};
        // All six number boxes must refuse the same five texts. The 309 nines exceed the largest
        // double, which is about 1.8e308.
        for (const char *box : numberBoxes) {
            QTest::addRow("%s: unit after the number", box) << box << "25000 KG" << number;
            QTest::addRow("%s: letters", box) << box << "abc" << number;
            QTest::addRow("%s: grouping", box) << box << "1,000" << number;
            QTest::addRow("%s: two points", box) << box << "1.5.0" << number;
            QTest::addRow("%s: beyond any double", box) << box << QString(309, u'9') << number;
        }
        // Exponent notation is refused even though "1e3" would be 1000.
        QTest::newRow("gross: exponent") << "gross weight" << "1e3" << number;
        QTest::newRow("net: trailing mark") << "net weight" << "17000/" << number;
        QTest::newRow("charge: currency after") << "charge" << "200 RS" << number;
        QTest::newRow("slip number: fraction") << "slip number" << "41.5" << "is not a whole number";
        QTest::newRow("slip number: letters") << "slip number" << "41X" << "is not a whole number";
        // Unlike the number boxes, an empty slip number is a failure.
        QTest::newRow("slip number: empty") << "slip number" << "" << "is not a whole number";
        QTest::newRow("gross date: no such day") << "gross date" << "31/02/2026" << "is not a date";
        // Only the station's short form reads as a date. The ISO form is refused.
        QTest::newRow("tare date: stored form") << "tare date" << "2026-03-04" << "is not a date";
        QTest::newRow("gross time: no such time") << "gross time" << "25:70" << "is not a time";
        QTest::newRow("tare time: point") << "tare time" << "9.05" << "is not a time";

        const QString weight = QStringLiteral("is beyond the ceiling of a weight, 999999 either way");
        const QString amount = QStringLiteral("is beyond the ceiling of an amount, 999999999999 either way");
        QTest::newRow("gross a gram beyond") << "gross weight" << "999999.001" << weight;
        // Here "17" followed by 307 zeros is 1.7e308, which still fits in a double. It therefore
        // passes the grammar and is refused by the weight ceiling instead.
        QTest::newRow("gross of 309 digits") << "gross weight" << "17" + QString(307, u'0') << weight;
        QTest::newRow("tare beyond, negative") << "tare weight" << "-1000000" << weight;
        QTest::newRow("net beyond") << "net weight" << "5000000" << weight;
        // The price per tonne is checked against the rate ceiling, not the weight ceiling.
        QTest::newRow("price beyond") << "price per tonne" << "10000000"
                                      << "is beyond the ceiling of a rate, 9999999 either way";
        QTest::newRow("charge beyond") << "charge" << "1000000000000" << amount;
        // Twenty digits fit in a double but exceed the amount ceiling.
        QTest::newRow("amount of 20 digits") << "amount" << "99999999999999999999" << amount;
    }

    void badBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, why);
        SlipTexts boxes = filledBoxes();
        *boxOf(boxes, box) = text;
        const ParsedSlip parsed = boxes.parse();
        // Exactly one failure is expected, worded as "the <box> "<text>" <why>" from this row's
        // data.
        QCOMPARE(parsed.failures, QStringList{QStringLiteral("the %1 \"%2\" %3").arg(box, text, why)});
        // With a single failure, why() is just that failure. With several, they are joined by ";
        // ".
        QCOMPARE(parsed.why(), parsed.failures.first());
    }

    void textBoxesKeepNoControlCharacters()
    {
        SlipTexts boxes = filledBoxes();
        // Each control character becomes one space, so "\r\n" turns into two spaces: "MH12  AB
        // 1234".
        boxes.vehicleNo = QStringLiteral("MH12\r\nAB\t1234");
        boxes.party = QStringLiteral("ACME\nTOTAL ENTRY 999");
        // The line separator U+2028, 0x1a and U+0085 each become a space, leaving three spaces.
        boxes.userFields[5] = QString(QChar(0x2028)) + QChar(0x1a) + QChar(0x85);
        const ParsedSlip parsed = boxes.parse();
        QVERIFY2(parsed.ok(), qPrintable(parsed.why()));
        QCOMPARE(parsed.values.vehicleNo, QStringLiteral("MH12  AB 1234"));
        QCOMPARE(parsed.values.party, QStringLiteral("ACME TOTAL ENTRY 999"));
        QCOMPARE(parsed.values.userFields[5], QStringLiteral("   "));
        // A box with no control characters keeps its text unchanged.
        QCOMPARE(parsed.values.material, QStringLiteral("SAND"));
    }

    void everyBoxThatFailsIsNamedInBoxOrder()
    {
        SlipTexts boxes = filledBoxes();
        boxes.amount = QStringLiteral("x");
        // Blanks inside the number are refused, though blanks around it are accepted.
        boxes.slipNo = QStringLiteral("4 1");
        boxes.tareDate = QStringLiteral("32/01/2026");
        const ParsedSlip parsed = boxes.parse();
        // Failures come in box order (slip number, tare date, amount), not in the order the boxes
        // were set.
        QCOMPARE(parsed.why(),
                 QStringLiteral("the slip number \"4 1\" is not a whole number; "
                                "the tare date \"32/01/2026\" is not a date; "
                                "the amount \"x\" is not a number"));
        QCOMPARE(parsed.values.gross, std::optional<double>(25000.5));   // the others still read
    }

    void datesFollowTheStationsShortDateForm()
    {
        ShortDate dotted(QStringLiteral("yyyy.MM.dd"));
        // Installs the dotted form for both parse and shown. It is removed again before any
        // comparison, because a failing QCOMPARE returns from the test and would otherwise leave
        // the dotted form installed.
        DateFormat::install(&dotted);
        SlipTexts boxes = filledBoxes();
        boxes.grossDate = QStringLiteral("2026.03.03");
        // A date in the default form is refused while the dotted form is installed.
        boxes.tareDate = QStringLiteral("04/03/2026");
        const ParsedSlip parsed = boxes.parse();
        const SlipTexts shown = SlipTexts::shown(parsed.values);
        DateFormat::install(nullptr);
        QCOMPARE(parsed.values.grossDate, QDate(2026, 3, 3));
        QCOMPARE(parsed.failures, QStringList{"the tare date \"04/03/2026\" is not a date"});
        // shown writes the date back in the installed form, not in the default one.
        QCOMPARE(shown.grossDate, QStringLiteral("2026.03.03"));
    }
};

QTEST_GUILESS_MAIN(SlipValuesTest)
#include "tst_slipvalues.moc"
