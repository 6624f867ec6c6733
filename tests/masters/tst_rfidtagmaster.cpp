/*
 * Tests the RFID tag master screen against the rfiddata and use tables. Saving a new tag also
 * creates a login of the same name, and saving when not adding updates the tag. Delete, edit,
 * refusals and a failed user insert are checked through the dialogs raised and the rows stored.
 * The helpers set and read the eleven boxes in rfiddata's column order, and read one tag or user
 * row with SQL NULL written as "<null>". One slot saves a tag, feeds its number to the card login
 * screen over a serial port pair, and waits for that login to be marked.
 */
#include "MasterScreens.h"
#include "domain/devices/SerialPortControl.h"
#include "screens/app/Screens.h"
#include "screens/app/rfidlogin.h"
#include "screens/masters/Masters.h"
#include "screens/masters/rptdtslip.h"
#include "support/PortPair.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace MasterScreens;

namespace {
rptdtslip *open() { return qobject_cast<rptdtslip *>(Masters::openFromMenu(QStringLiteral("rfid"))); }

QList<QLineEdit *> inColumnOrder(rptdtslip *m)
{
    // This is rfiddata's column order, so shown() compares directly with tagRow(); the ID box
    // Text1 comes first.
    return {m->Text1, m->Text2, m->Text3, m->Text5,  m->Text10, m->Text8,
            m->Text7, m->Text6, m->Text9, m->Text11, m->Text4};
}

void fill(rptdtslip *m, const QStringList &values)
{
    const QList<QLineEdit *> boxes = inColumnOrder(m);
    // QStringList::value gives an empty string past the end of the list, so a short list clears
    // the remaining boxes.
    for (int i = 0; i < boxes.size(); ++i)
        boxes.at(i)->setText(values.value(i));
}

QStringList shown(rptdtslip *m)
{
    QStringList values;
    for (QLineEdit *box : inColumnOrder(m))
        values << box->text();
    return values;
}

QStringList tagRow(const QString &id)
{
    const SqlResult r = Sql::run(QStringLiteral("select * from rfiddata where ID = ?"), {id});
    QStringList values;
    // Gives exactly one row or an empty list; an empty list tells that the tag is absent.
    for (int c = 0; r.count() == 1 && c < r.columns.size(); ++c)
        values << (r.value(0, c).isNull() ? QStringLiteral("<null>") : r.value(0, c).toString());
    return values;
}

QStringList userRow(const QString &name)
{
    const SqlResult r = Sql::run(QStringLiteral("select * from use where uname = ?"), {name});
    QStringList values;
    for (int c = 0; r.count() == 1 && c < r.columns.size(); ++c)
        values << (r.value(0, c).isNull() ? QStringLiteral("<null>") : r.value(0, c).toString());
    return values;
}

// This is the use row a saved tag creates: its name is the tag ID, its third column is 0 and every
// other column is NULL.
const QStringList cardUser{"E2004A", "<null>", "0",      "<null>", "<null>", "<null>",
                           "<null>", "<null>", "<null>", "<null>", "<null>"};
}

class RfidTagMasterTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { dropMainWindow(); }

    void newTagGetsACardUser()
    {
        LoggedInStation station;
        rptdtslip *m = open();
        QCOMPARE(m->windowTitle(), QStringLiteral("RFID TAG MASTER"));
        // The screen opens adding, and the tab order runs through the boxes in column order before
        // the buttons.
        QVERIFY(m->adding());
        QCOMPARE(tabChain(m, QStringLiteral("Text1")),
                 (QStringList{"Text1", "Text2", "Text3", "Text5", "Text10", "Text8", "Text7", "Text6", "Text9",
                              "Text11", "Text4", "Command6", "Command3", "Command1", "Command11", "Command5",
                              "Command2"}));
        const QStringList typed{"e2004a", "mh12ab1234", "acme", "sand",  "quarry co", "fast lines",
                                "pit 3",  "site b",     "55.5", "12000", "200"};
        const QList<QLineEdit *> boxes = inColumnOrder(m);
        // keyClicks types as a user would; every text box stores its text in uppercase, as the
        // expected row shows.
        for (int i = 0; i < boxes.size(); ++i)
            QTest::keyClicks(boxes.at(i), typed.at(i));
        m->Command6->click();
        QCOMPARE(station.dialogs.texts(), (QStringList{"Saved successfully", "NEW RFID USER CREATED"}));
        // The save notice carries no icon and the new-user notice an information icon.
        QCOMPARE(station.dialogs.shown.at(0).icon, Dialogs::Icon::None);
        QCOMPARE(station.dialogs.shown.at(1).icon, Dialogs::Icon::Information);
        const QStringList row{"E2004A", "MH12AB1234", "ACME", "SAND",  "QUARRY CO", "FAST LINES",
                              "PIT 3",  "SITE B",     "55.5", "12000", "200"};
        QCOMPARE(tagRow(QStringLiteral("E2004A")), row);
        QCOMPARE(shown(m), row);
        // After a save the screen is no longer adding, so the next Save updates this tag.
        QVERIFY(!m->adding());

        // The card logs in by its number alone: a user with no password, not logged in, no rights.
        QCOMPARE(userRow(QStringLiteral("E2004A")), cardUser);
        // The lowercase name finds the uppercase row, so the stored login answers a lookup in
        // either case.
        QCOMPARE(stored(QStringLiteral("select uname from use where uname = ?"), {QStringLiteral("e2004a")}),
                 QStringList{"E2004A"});

        // Save again updates the same tag.
        m->Text9->setText(QStringLiteral("60"));
        m->Command6->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("RFID TAG DETAILS UPDATED"));
        QCOMPARE(tagRow(QStringLiteral("E2004A")).at(8), QStringLiteral("60"));

        // The login stays when the tag goes; the next tag of that number uses it.
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("RFID TAG DELETED"));
        QVERIFY(tagRow(QStringLiteral("E2004A")).isEmpty());
        QCOMPARE(userRow(QStringLiteral("E2004A")), cardUser);
        QVERIFY(!m->adding());
        // The deleted tag's number stays in the ID box.
        QCOMPARE(shown(m).first(), QStringLiteral("E2004A"));
        m->Command1->click();
        // Command1 clears all eleven boxes and starts adding again.
        QCOMPARE(shown(m), QStringList(11, QString()));
        QVERIFY(m->adding());
        fill(m, {"E2004A"});
        // The dialogs are cleared so that texts() holds only this save's messages.
        station.dialogs.clear();
        m->Command6->click();
        QCOMPARE(station.dialogs.texts(), (QStringList{"Saved successfully", "USER ALREADY EXIST CHOOSE ANOTHER"}));
        QCOMPARE(station.dialogs.shown.at(1).icon, Dialogs::Icon::Information);
        // The tag is saved even though its user exists: empty boxes store empty text in the first
        // eight columns and NULL in the three numeric ones.
        QCOMPARE(tagRow(QStringLiteral("E2004A")),
                 (QStringList{"E2004A", "", "", "", "", "", "", "", "<null>", "<null>", "<null>"}));
        // Only one login remains for the number.
        QCOMPARE(stored(QStringLiteral("select count(*) from use where uname = 'E2004A'")), QStringList{"1"});
    }

    void savedTagLogsInAtTheCardLogin()
    {
        LoggedInStation station;
        rptdtslip *m = open();
        fill(m, {"E2004A", "MH12AB1234"});
        m->Command6->click();
        QCOMPARE(station.dialogs.texts(), (QStringList{"Saved successfully", "NEW RFID USER CREATED"}));
        dropMainWindow();

        PortPair reader(station.folder(), 4);   // port row 4 names the card reader's COM4
        QVERIFY(reader.isReady());
        rfidlogin *login = Screens::get<rfidlogin>();
        login->show();
        QVERIFY2(login->MSComm1->PortOpen(), qPrintable(login->MSComm1->error()));
        QVERIFY(QMetaObject::invokeMethod(login, "Timer1_Timer"));   // the clock shows: cards are taken
        // The card number arrives padded with spaces, followed by a line end and a final byte; the
        // login must still find user E2004A.
        QVERIFY(reader.send("E2004A    \r\n\x03"));
        // QTRY_COMPARE keeps processing events until the use row shows a non-zero stat or its
        // timeout ends.
        QTRY_COMPARE(stored(QStringLiteral("select uname from use where stat <> 0")), QStringList{"E2004A"});
        deleteAllWindows();
    }

    void usedTagNumberIsOverwrittenOnlyBySavingAgain()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into rfiddata (ID, veh_no, tare) values ('T1', 'OLD', 9000)"));
        rptdtslip *m = open();
        // The lowercase "t1" meets the stored T1, so the number counts as used.
        fill(m, {"t1", "NEW"});
        m->Command6->click();
        QCOMPARE(station.dialogs.texts(), QStringList{"Tag ID Already Used"});
        QCOMPARE(tagRow(QStringLiteral("T1")).at(1), QStringLiteral("OLD"));
        QVERIFY(userRow(QStringLiteral("T1")).isEmpty());
        // The refusal ends adding, so a second Save overwrites T1 with the boxes as they stand.
        QVERIFY(!m->adding());
        m->Command6->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("RFID TAG DETAILS UPDATED"));
        // Every column is overwritten, so the stored tare 9000 becomes NULL from the empty box.
        QCOMPARE(tagRow(QStringLiteral("T1")),
                 (QStringList{"T1", "NEW", "", "", "", "", "", "", "<null>", "<null>", "<null>"}));
    }

    void editLoadsAStoredTag()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into rfiddata (ID, veh_no, ratept, tare) values ('T1', NULL, 55.5, 9000)"));
        rptdtslip *m = open();
        fill(m, {"KEEP"});
        // These are queued answers to the three Edit prompts. The empty answer and the unknown
        // number leave the boxes and the adding state untouched, and "t1" loads T1.
        station.dialogs.inputs << QString() << QStringLiteral("NOPE") << QStringLiteral("t1");
        m->Command3->click();
        m->Command3->click();
        QCOMPARE(shown(m).first(), QStringLiteral("KEEP"));
        QVERIFY(m->adding());
        m->Command3->click();
        QCOMPARE(station.dialogs.inputPrompts, QStringList(3, QStringLiteral("Enter Tag ID to Edit")));
        // The NULL vehicle number shows as empty text, with the rate 55.5 and the tare 9000 in
        // their boxes.
        QCOMPARE(shown(m), (QStringList{"T1", "", "", "", "", "", "", "", "55.5", "9000", ""}));
        QVERIFY(!m->adding());
        // The empty and unknown answers raise no message box.
        QVERIFY(station.dialogs.shown.isEmpty());

        // Coming back to the screen means adding again.
        Masters::openFromMenu(QStringLiteral("transmst"));
        activate(m);
        // Returning sets adding without clearing the boxes, so Save then meets the stored T1.
        QVERIFY(m->adding());
        QCOMPARE(shown(m).first(), QStringLiteral("T1"));
        m->Command6->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Tag ID Already Used"));
    }

    void controlCharactersAreStoredAsSpaces()
    {
        LoggedInStation station;
        rptdtslip *m = open();
        // Each control character becomes one space: the tab after T7 gives "T7 ", and CR LF gives
        // two spaces in the vehicle number.
        fill(m, {"T7\t", "MH12\r\nAB1234"});
        m->Command6->click();
        QCOMPARE(station.dialogs.texts().first(), QStringLiteral("Saved successfully"));
        QCOMPARE(stored(QStringLiteral("select ID || '|' || veh_no from rfiddata")), QStringList{"T7 |MH12  AB1234"});
        // The card user is the tag as stored, so that the card logs in.
        QCOMPARE(stored(QStringLiteral("select count(*) from use where uname = 'T7 '")), QStringList{"1"});
    }

    // Each row gives the box values, whether Save runs while adding or after Command5 switches to
    // updating, and the single message expected. 1000000 is one past the weight ceiling, 10000000
    // one past the rate ceiling, and the thirteen-digit charge one past the twelve-digit amount
    // ceiling.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("message");
        QTest::newRow("no tag number") << QStringList{"", "MH12"} << true << "Please Enter Tag ID";
        QTest::newRow("no tag number to update") << QStringList{"", "MH12"} << false << "Please Enter Tag ID";
        QTest::newRow("tare in words") << QStringList{"T9", "", "", "", "", "", "", "", "5", "ten", "1"} << true
                                       << "Enter Numeric Values";
        QTest::newRow("charge with comma")
            << QStringList{"T9", "", "", "", "", "", "", "", "5", "10", "1,5"} << false << "Enter Numeric Values";
        // Updating needs the tag to be stored, and T9 is not.
        QTest::newRow("tag not stored") << QStringList{"T9"} << false << "Record Not Found";
        QTest::newRow("tare beyond its ceiling")
            << QStringList{"T9", "", "", "", "", "", "", "", "5", "1000000", "1"} << true
            << "The TARE WEIGHT \"1000000\" is beyond the ceiling of a weight, 999999 either way.";
        QTest::newRow("rate beyond its ceiling")
            << QStringList{"T9", "", "", "", "", "", "", "", "10000000", "10", "1"} << true
            << "The RATE/TON \"10000000\" is beyond the ceiling of a rate, 9999999 either way.";
        QTest::newRow("charge beyond its ceiling")
            << QStringList{"T9", "", "", "", "", "", "", "", "5", "10", "1000000000000"} << true
            << "The CHARGE \"1000000000000\" is beyond the ceiling of an amount, 999999999999 either way.";
    }

    void refusals()
    {
        QFETCH(QStringList, values);
        QFETCH(bool, adding);
        QFETCH(QString, message);
        LoggedInStation station;
        rptdtslip *m = open();
        fill(m, values);
        // Command5 takes the screen out of adding before the Save, as the later adding() check
        // shows.
        if (!adding)
            m->Command5->click();
        m->Command6->click();
        QCOMPARE(station.dialogs.texts(), QStringList{message});
        // A refusal leaves the adding state as it was.
        QCOMPARE(m->adding(), adding);
        QCOMPARE(stored(QStringLiteral("select count(*) from rfiddata")), QStringList{"0"});
        QCOMPARE(stored(QStringLiteral("select count(*) from use")), QStringList{"1"});   // the administrator
    }

    void failuresLeaveNothingHalfDone()
    {
        LoggedInStation station;
        // The trigger makes every insert into use fail, so creating the card user fails.
        WB_SQL(QStringLiteral(
            "create trigger no_users before insert on use begin select raise(abort, 'no more users'); end"));
        rptdtslip *m = open();
        fill(m, {"T5", "MH12"});
        m->Command6->click();
        QCOMPARE(station.dialogs.shown.size(), 1);
        QVERIFY(station.dialogs.lastText().startsWith(QLatin1String("Record Not Saved\n")));
        QCOMPARE(station.dialogs.shown.last().icon, Dialogs::Icon::Critical);
        // The tag row is not left behind when its user cannot be made, so the two inserts stand or
        // fail together.
        QVERIFY(tagRow(QStringLiteral("T5")).isEmpty());
        // The screen stays adding, as nothing was saved.
        QVERIFY(m->adding());

        // Delete on the unsaved T5 finds no row; with the ID box empty it asks for an ID.
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Not Found"));
        m->Text1->clear();
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Please Enter Tag ID"));
    }
};

QTEST_MAIN(RfidTagMasterTest)
#include "tst_rfidtagmaster.moc"
