/*
 * Tests the rate master screen against the ratelist table. Each slot starts a logged-in station,
 * seeds rows through WB_SQL and opens the screen from its menu key. It then drives the boxes and
 * buttons and checks the dialogs raised, the rows stored and what the grid and boxes show. The
 * helpers read the five boxes in the grid's column order, type a band into them, read one stored
 * band back with SQL NULL written as "<null>", and look up a charge by type and weight. Qt Test
 * runs cleanup after every slot, so each slot starts without the previous main window.
 */
#include "MasterScreens.h"
#include "screens/masters/MasterGrid.h"
#include "screens/masters/Masters.h"
#include "screens/masters/rate_master.h"
#include "support/TestStation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace MasterScreens;

namespace {
// Opens the screen through the menu key "vhmst"; qobject_cast gives null if that key opens a
// widget of another class.
rate_master *open() { return qobject_cast<rate_master *>(Masters::openFromMenu(QStringLiteral("vhmst"))); }

QStringList boxes(rate_master *m)
{
    // The order matches the grid's columns ID, vname, fweight, tweight, rate, so one list compares
    // against a stored band or a grid row.
    return {m->Text4->text(), m->Combo1->currentText(), m->Text1->text(), m->Text2->text(), m->Text3->text()};
}

void enter(rate_master *m, const QString &type, const QString &from, const QString &to, const QString &rate)
{
    // setEditText puts the type into the editable combo even when it is not a listed vehicle type,
    // as in the refusals slot, which seeds no vehiclelist.
    m->Combo1->setEditText(type);
    m->Text1->setText(from);
    m->Text2->setText(to);
    m->Text3->setText(rate);
}

QStringList band(qint64 id)
{
    const SqlResult r = Sql::run(QStringLiteral("select ID, vname, fweight, tweight, rate from ratelist where ID = ?"),
                                 {id});
    QStringList values;
    // The count check makes a missing ID give an empty list, which the refusals slot uses to show
    // that nothing was stored.
    for (int c = 0; r.count() == 1 && c < r.columns.size(); ++c)
        values << (r.value(0, c).isNull() ? QStringLiteral("<null>") : r.value(0, c).toString());
    return values;
}

// The charge as the weighing screen looks it up for a vehicle type and a gross weight.
QVariant chargeFor(const QString &vehicleType, double gross)
{
    return Sql::run(QStringLiteral("select rate from ratelist where vname = ? and ? between fweight and tweight"),
                    {vehicleType, gross})
        .scalar();
}
}

class RateMasterTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { dropMainWindow(); }

    void bandsGiveTheCharge()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into vehiclelist values ('TRUCK'), ('TRACTOR')"));
        rate_master *m = open();
        QCOMPARE(m->windowTitle(), QStringLiteral("Rate Master"));
        // An empty ratelist offers 1 as the next ID.
        QCOMPARE(m->Text4->text(), QStringLiteral("1"));
        QCOMPARE(m->Combo1->count(), 2);
        QCOMPARE(m->Combo1->itemText(1), QStringLiteral("TRACTOR"));
        QCOMPARE(headers(m->MSHFlexGrid1), (QStringList{"ID", "vname", "fweight", "tweight", "rate"}));

        enter(m, QStringLiteral("TRUCK"), QStringLiteral("0"), QStringLiteral("10000"), QStringLiteral("150"));
        m->Command4->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Saved successfully"));
        // The band stays in the boxes, so that it is saved for the next type with one click.
        QCOMPARE(boxes(m), (QStringList{"2", "", "0", "10000", "150"}));
        m->Combo1->setEditText(QStringLiteral("TRACTOR"));
        m->Command4->click();
        enter(m, QStringLiteral("TRUCK"), QStringLiteral("10000.5"), QStringLiteral("25000"), QStringLiteral("250.5"));
        m->Command4->click();
        // ID 2 shows that the kept band was saved for TRACTOR without retyping; ID 3 keeps the
        // fractional From weight and rate as typed.
        QCOMPARE(band(2), (QStringList{"2", "TRACTOR", "0", "10000", "150"}));
        QCOMPARE(band(3), (QStringList{"3", "TRUCK", "10000.5", "25000", "250.5"}));
        QCOMPARE(columnOf(m->MSHFlexGrid1, 0), (QStringList{"1", "2", "3"}));
        QCOMPARE(columnOf(m->MSHFlexGrid1, 2), (QStringList{"0", "0", "10000.5"}));
        QCOMPARE(m->Text4->text(), QStringLiteral("4"));

        // Worked cases: between includes both ends, so 10000 still charges 150 and 25000 charges
        // 250.5. 10000.25 falls in the gap before the second band's 10000.5 and finds no band, as
        // TANKER does, having none. Lowercase "truck" still finds TRUCK's band.
        const struct
        {
            const char *type;
            double gross;
            QVariant charge;
        } cases[] = {
            {"TRUCK", 0, 150.0},       {"TRUCK", 10000, 150.0},      {"TRUCK", 10000.25, QVariant()},
            {"truck", 10000.5, 250.5}, {"TRUCK", 25000, 250.5},      {"TRUCK", 25000.5, QVariant()},
            {"TRACTOR", 5000, 150.0},  {"TANKER", 5000, QVariant()},
        };
        for (const auto &c : cases)
            QCOMPARE(chargeFor(QString::fromLatin1(c.type), c.gross), c.charge);
    }

    // Typing into the ID box loads the band of that ID when one exists, and otherwise leaves the
    // boxes as they were; row 2 has NULL in every column but the ID.
    void idBoxShowsTheBandAsTyped()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into ratelist values (1, 'TRUCK', 0, 100, 5), (2, NULL, NULL, NULL, NULL)"));
        rate_master *m = open();
        // With IDs 1 and 2 stored, the screen opens offering 3 with empty band boxes.
        QCOMPARE(boxes(m), (QStringList{"3", "", "", "", ""}));
        m->Text4->clear();
        QTest::keyClicks(m->Text4, QStringLiteral("1"));
        QCOMPARE(boxes(m), (QStringList{"1", "TRUCK", "0", "100", "5"}));
        QTest::keyClicks(m->Text4, QStringLiteral("2"));
        // "12" names no band, so band 1 stays shown rather than being cleared.
        QCOMPARE(boxes(m), (QStringList{"12", "TRUCK", "0", "100", "5"}));
        m->Text4->setText(QStringLiteral("x"));
        QCOMPARE(boxes(m), (QStringList{"x", "TRUCK", "0", "100", "5"}));
        m->Text4->setText(QStringLiteral("2"));
        // Row 2's NULL type shows as empty text and its NULL numbers as 0.
        QCOMPARE(boxes(m), (QStringList{"2", "", "0", "0", "0"}));
        // Loading by typing the ID keeps Save, unlike a grid pick, which turns the button to
        // Update.
        QCOMPARE(m->Command4->text(), QStringLiteral("Save"));
        QVERIFY(station.dialogs.shown.isEmpty());
    }

    void pickUpdateDelete()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into ratelist values (1, 'TRUCK', 0, 100, 5), (2, 'TRACTOR', 0, 50, 3)"));
        rate_master *m = open();
        // Clicking the first cell of the second grid row loads band 2 and puts the screen into
        // editing: the save button reads Update and Command6 shows.
        clickCell(m->MSHFlexGrid1, 1, 0);
        QCOMPARE(boxes(m), (QStringList{"2", "TRACTOR", "0", "50", "3"}));
        QCOMPARE(m->Command4->text(), QStringLiteral("Update"));
        QVERIFY(m->Command6->isVisibleTo(m));
        QCOMPARE(tabChain(m, QStringLiteral("Combo1")),
                 (QStringList{"Combo1", "Command5", "Text1", "Text2", "Text3", "Command4", "Command2", "Command1",
                              "Text4", "MSHFlexGrid1", "Command6"}));
        m->Text3->setText(QStringLiteral("4.25"));
        m->Command4->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Updated"));
        QCOMPARE(band(2), (QStringList{"2", "TRACTOR", "0", "50", "4.25"}));
        // After an update the ID box offers the next ID and the type clears, but the band stays,
        // as after a save.
        QCOMPARE(boxes(m), (QStringList{"3", "", "0", "50", "4.25"}));
        QCOMPARE(m->Command4->text(), QStringLiteral("Save"));
        QVERIFY(!m->Command6->isVisibleTo(m));
        QCOMPARE(columnOf(m->MSHFlexGrid1, 4), (QStringList{"5", "4.25"}));

        // A vehicle-type cell is no ID.
        clickCell(m->MSHFlexGrid1, 0, 1);
        // The clicked cell's text goes into the ID box whatever its column, so Delete then refuses
        // the non-numeric ID and removes nothing.
        QCOMPARE(m->Text4->text(), QStringLiteral("TRUCK"));
        QCOMPARE(m->Command4->text(), QStringLiteral("Update"));
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Enter Numeric Values"));
        QCOMPARE(stored(QStringLiteral("select count(*) from ratelist")), QStringList{"2"});

        clickCell(m->MSHFlexGrid1, 0, 0);
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Deleted"));
        QCOMPARE(stored(QStringLiteral("select ID from ratelist")), QStringList{"2"});
        // The deleted ID and its band stay in the boxes with the type cleared, so a second Delete
        // on the same ID finds no row.
        QCOMPARE(boxes(m), (QStringList{"1", "", "0", "100", "5"}));
        QCOMPARE(m->Command4->text(), QStringLiteral("Save"));
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Not Found"));

        m->Text4->clear();
        m->Command2->click();
        // An empty ID gets its own message rather than the numeric one.
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Please select rate list from the list"));
    }

    // After a pick, Add starts a new band: Save inserts it instead of updating a row that is not there.
    void addStartsANewBand()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into ratelist values (1, 'TRUCK', 0, 100, 5)"));
        rate_master *m = open();
        clickCell(m->MSHFlexGrid1, 0, 0);
        m->Command1->click();
        QCOMPARE(boxes(m), (QStringList{"2", "", "", "", ""}));
        QCOMPARE(m->Command4->text(), QStringLiteral("Save"));
        QVERIFY(!m->Command6->isVisibleTo(m));
        enter(m, QStringLiteral("TRUCK"), QStringLiteral("100.5"), QStringLiteral("200"), QStringLiteral("9"));
        m->Command4->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Saved successfully"));
        QCOMPARE(band(2), (QStringList{"2", "TRUCK", "100.5", "200", "9"}));
        QCOMPARE(band(1), (QStringList{"1", "TRUCK", "0", "100", "5"}));
    }

    // Each row gives the ID, From weight and Rate typed, the single dialog expected, and band 2 as
    // stored afterwards (empty when nothing may be stored). "1000000" is one past the weight
    // ceiling 999999 and "-10000000" one past the rate ceiling below zero. 309 nines exceed the
    // largest double, about 1.8e308, so the text fails to parse and gets the numeric message
    // instead. Empty From and Rate are stored as NULL.
    void refusals_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("weight in words") << "2" << "ten" << "5" << "Enter Numeric Values" << QStringList{};
        QTest::newRow("grouped digits") << "2" << "1,000" << "5" << "Enter Numeric Values" << QStringList{};
        QTest::newRow("ID not whole") << "2.5" << "0" << "5" << "Enter Numeric Values" << QStringList{};
        QTest::newRow("ID empty") << "" << "0" << "5" << "Enter Numeric Values" << QStringList{};
        QTest::newRow("empty numbers are Null")
            << "2" << "" << "" << "Saved successfully" << QStringList{"2", "TRUCK", "<null>", "100", "<null>"};
        QTest::newRow("ID taken") << "1" << "0" << "5" << "Record Not Saved\nRecord Already Exists" << QStringList{};
        QTest::newRow("weight beyond its ceiling")
            << "2" << "1000000" << "5"
            << "The From weight \"1000000\" is beyond the ceiling of a weight, 999999 either way." << QStringList{};
        QTest::newRow("rate beyond its ceiling")
            << "2" << "0" << "-10000000"
            << "The Rate (Rs.) \"-10000000\" is beyond the ceiling of a rate, 9999999 either way." << QStringList{};
        QTest::newRow("weight beyond any double")
            << "2" << QString(309, u'9') << "5" << "Enter Numeric Values" << QStringList{};
        QTest::newRow("at the ceilings") << "2" << "999999" << "9999999" << "Saved successfully"
                                         << QStringList{"2", "TRUCK", "999999", "100", "9999999"};
    }

    void refusals()
    {
        QFETCH(QString, id);
        QFETCH(QString, from);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into ratelist values (1, 'BUS', 0, 100, 5)"));
        rate_master *m = open();
        m->Text4->setText(id);
        enter(m, QStringLiteral("TRUCK"), from, QStringLiteral("100"), rate);
        m->Command4->click();
        // texts() must hold exactly the one message, so a refusal may not raise a second dialog.
        QCOMPARE(station.dialogs.texts(), QStringList{message});
        QCOMPARE(band(2), stored);
        // The seeded BUS band must survive every case, including the one whose ID 1 collides with
        // it.
        QCOMPARE(band(1), (QStringList{"1", "BUS", "0", "100", "5"}));
        if (stored.isEmpty())
            QCOMPARE(m->Combo1->currentText(), QStringLiteral("TRUCK"));   // the screen stays as it was
    }

    void vehicleTypesAreListedOnce()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into vehiclelist values ('TRUCK'), ('BUS')"));
        rate_master *m = open();
        Masters::openFromMenu(QStringLiteral("transmst"));
        activate(m);
        Masters::openFromMenu(QStringLiteral("transmst"));
        activate(m);
        // Opening another master and returning twice must not add the vehicle types again; the
        // type box is left empty and takes the focus.
        QCOMPARE(m->Combo1->count(), 2);
        QCOMPARE(m->Combo1->currentText(), QString());
        QCOMPARE(m->focusWidget(), m->Combo1);
    }
};

QTEST_MAIN(RateMasterTest)
#include "tst_ratemaster.moc"
