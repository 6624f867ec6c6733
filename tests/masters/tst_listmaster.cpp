/*
 * Drives the list_master family of master screens through Qt Test, one member at a time, as a
 * logged-in operator would. Each screen is opened through its own menu item, found by screen name
 * in ListMasterKind. The tests check its texts, its captions taken from menu items, the add,
 * search, pick, rename and delete flow against the database, the messages for each failure, what a
 * new activation keeps and the Tab order. Dialogs land in the station's record (station.dialogs)
 * instead of on screen, so each test reads the last text shown. After every test, cleanup deletes
 * the main window, so no screen carries into the next test.
 */
#include "MasterScreens.h"
#include "db/Connection.h"
#include "domain/masters/ListMasterKind.h"
#include "screens/masters/MasterGrid.h"
#include "screens/masters/Masters.h"
#include "screens/masters/list_master.h"
#include "support/OtherProgram.h"
#include "support/TestStation.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace MasterScreens;

namespace {
// Looks the screen name up in ListMasterKind and opens it through the kind's menu item. Returns
// null for an unknown name, or when the opened widget is not a list_master, so a test that opens
// an unknown name fails at QVERIFY(m) rather than crashing.
list_master *open(const QString &screen)
{
    const ListMasterKind *kind = ListMasterKind::byScreen(screen);
    return kind ? qobject_cast<list_master *>(Masters::openFromMenu(kind->menuItem)) : nullptr;
}

// The action is parented to the main window, so MDIForm1's findChild can reach it by object name,
// and it is deleted with the window in cleanup. Only the name and the text are set: the action is
// never put into a menu.
void addMenuItem(const QString &name, const QString &caption)
{
    auto *item = new QAction(caption, MDIForm1::instance());
    item->setObjectName(name);
}

const QStringList allMembers{"Form2", "city",  "desti", "roycity", "Prod_list", "veh_type",
                             "Form7", "Form8", "Form9", "Form10",  "Form11",    "Form12"};
}

class ListMasterTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and after every data row. Deleting the main
    // window also takes the screens and the actions added by addMenuItem. Without it, open() would
    // hand back the screen left by the previous row.
    void cleanup() { dropMainWindow(); }

    // Texts are compared character for character. Leading, doubled and trailing spaces, the
    // shortened field label and the empty window title of Prod_list are all part of the expected
    // value.
    void membersShowTheirOwnTexts_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Form2") << "Form2" << "Transport Master" << "Transport Master" << "Transport"
                               << "Select on Transport name to update or delete";
        QTest::newRow("city") << "city" << "Add Source" << "Source Master" << "Source"
                              << "Select on Source name to update or delete";
        QTest::newRow("desti") << "desti" << "Add Destination" << " Destination Master" << "Destination"
                               << "Select on destination name to update or delete";
        QTest::newRow("roycity") << "roycity" << "Add City" << "City Master" << "City"
                                 << "Select on City name to update or delete";
        QTest::newRow("Prod_list") << "Prod_list" << "" << "Material Master" << "Material "
                                   << "Select on name to update or delete";
        QTest::newRow("veh_type") << "veh_type" << "Add  Vehicle" << "Add Vehicle Type" << "Add Vehicl"
                                  << "Select on Vehicle name to update or delete";
        QTest::newRow("Form7") << "Form7" << "field1 master" << "Field1 Master" << "Field1 "
                               << "Select  to update or delete";
        QTest::newRow("Form9") << "Form9" << "field3 master" << "Field3 Master" << "Field3 "
                               << "Select to update or delete";
        QTest::newRow("Form12") << "Form12" << "field6 master" << "Field6 Master" << "Field6 "
                                << "Select  to update or delete";
    }

    // Titles that follow a menu item take its caption (the main window's menus exist from the start).
    void membersShowTheirOwnTexts()
    {
        QFETCH(QString, screen);
        QFETCH(QString, window);
        QFETCH(QString, title);
        QFETCH(QString, field);
        QFETCH(QString, hint);
        LoggedInStation station;
        list_master *m = open(screen);
        QVERIFY(m);
        QCOMPARE(m->objectName(), screen);
        QCOMPARE(m->windowTitle(), window);
        QCOMPARE(m->Label1->text(), title);
        QCOMPARE(m->Label2[0]->text(), field);
        // Every member shows the same search label next to its search box.
        QCOMPARE(m->Label2[1]->text(), QStringLiteral("Search:"));
        QCOMPARE(m->Label4->text(), hint);
        // Each member opens maximised inside the main window's MDI area.
        QVERIFY(MDIForm1::instance()->windowOf(m)->isMaximized());
        // Opening a member never raises a dialog, even when the list is empty.
        QVERIFY(station.dialogs.shown.isEmpty());
    }

    // The field label is the caption with every "Master" removed, while the title keeps the whole
    // caption. For example, "Master Grade Master" gives " Grade ", and "Grade master Master" loses
    // only the capitalised word and gives "Grade master ". A caption of just "Master" leaves an
    // empty label. Form2 keeps its own texts even when a "transmst" item exists.
    void captionsComeFromTheMenuItem_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("field");
        QTest::newRow("user field") << "Form7" << "fd1" << "Grade Master" << "Grade Master" << "Grade ";
        QTest::newRow("material design caption")
            << "Prod_list" << "prdmst" << "Material Master" << "Material Master" << "Material ";
        QTest::newRow("vehicle type") << "veh_type" << "vehtyp" << "Vehicle Type Master" << "Vehicle Type Master"
                                      << "Vehicle Type ";
        QTest::newRow("Null caption") << "Form12" << "fd6" << "1 Master" << "1 Master" << "1 ";
        QTest::newRow("every occurrence goes")
            << "Form9" << "fd3" << "Master Grade Master" << "Master Grade Master" << " Grade ";
        QTest::newRow("case counts") << "Form10" << "fd4" << "Grade master Master" << "Grade master Master"
                                     << "Grade master ";
        QTest::newRow("six characters") << "Form8" << "fd2" << "Master" << "Master" << "";
        QTest::newRow("not a menu-caption member")
            << "Form2" << "transmst" << "Lorry Master" << "Transport Master" << "Transport";
    }

    void captionsComeFromTheMenuItem()
    {
        QFETCH(QString, screen);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, field);
        LoggedInStation station;
        // The item must exist before open(), because the screen reads the caption when it opens.
        addMenuItem(item, caption);
        list_master *m = open(screen);
        // No QVERIFY(m) here: every screen in the data rows is a known member, so open() does not
        // return null for them.
        QCOMPARE(m->Label1->text(), title);
        QCOMPARE(m->Label2[0]->text(), field);
    }

    // Renaming the action after opening and then activating the screen again changes both labels,
    // so the caption is read on activation and not only at open. For example, "Size Master" gives
    // the field label "Size ".
    void captionIsReadAtEveryActivation()
    {
        LoggedInStation station;
        addMenuItem(QStringLiteral("fd1"), QStringLiteral("Grade Master"));
        list_master *m = open(QStringLiteral("Form7"));
        // Opening a second member moves activation away from m, so activate(m) below brings it
        // back.
        list_master *other = open(QStringLiteral("Form2"));
        MDIForm1::instance()->findChild<QAction *>(QStringLiteral("fd1"))->setText(QStringLiteral("Size Master"));
        activate(m);
        QCOMPARE(m->Label1->text(), QStringLiteral("Size Master"));
        QCOMPARE(m->Label2[0]->text(), QStringLiteral("Size "));
        QVERIFY(other);
    }

    // Each row gives the member's table, the weight column that marks a value as in use, whether
    // typed letters turn to capitals, and the two refusal messages, compared exactly. The loop
    // builds Form7 to Form12. For n = 3 it gives Form9, table fld3mst, slip column adfield3 and
    // "Please select field3 from the list".
    void keepsItsList_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("slipColumn");
        QTest::addColumn<bool>("upperCase");
        QTest::addColumn<QString>("emptyMessage");
        QTest::addColumn<QString>("inUseMessage");
        QTest::newRow("Form2") << "Form2" << "transport" << "transporter" << false
                               << "Please select transport from the list"
                               << "Caonnot Delete Transactions already done for the transport";
        QTest::newRow("city") << "city" << "city" << "source" << true << "Please select city from the list"
                              << "Caonnot Delete Transactions already done for the city";
        QTest::newRow("desti") << "desti" << "dcity" << "desti" << true << "Please select dcity from the list"
                               << "Caonnot Delete Transactions already done for the dcity";
        QTest::newRow("roycity") << "roycity" << "rcity" << "lcity" << true << "Please select city from the list"
                                 << "Caonnot Delete Transactions already done for the city";
        QTest::newRow("Prod_list") << "Prod_list" << "productlist" << "product" << true
                                   << "Please select product from the list"
                                   << "Caonnot Delete Transactions already done for the product";
        QTest::newRow("veh_type") << "veh_type" << "vehiclelist" << "veh_type" << false
                                  << "Please select transport from the list"
                                  << "Caonnot Delete Vehicle Name already done for the transport";
        for (int n = 1; n <= 6; ++n) {
            const QString f = QStringLiteral("fld%1").arg(n);
            QTest::newRow(qPrintable(QStringLiteral("Form%1").arg(n + 6)))
                << QStringLiteral("Form%1").arg(n + 6) << f + QStringLiteral("mst")
                << QStringLiteral("adfield%1").arg(n) << false
                << QStringLiteral("Please select field%1 from the list").arg(n)
                << QStringLiteral("Caonnot Delete Transactions already done for the ") + f;
        }
    }

    // Add, duplicate, search, pick, rename, in-use refusal and delete, as the operator does them.
    void keepsItsList()
    {
        QFETCH(QString, screen);
        QFETCH(QString, table);
        QFETCH(QString, slipColumn);
        QFETCH(bool, upperCase);
        QFETCH(QString, emptyMessage);
        QFETCH(QString, inUseMessage);
        LoggedInStation station;
        const ListMasterKind *kind = ListMasterKind::byScreen(screen);
        // Reads back the kind's column from the row's table, which is the same column the grid
        // shows as its single header.
        const QString listed = QStringLiteral("select %1 from %2").arg(kind->column, table);
        list_master *m = open(screen);
        // The station starts with empty tables, so the grid has no rows. A new screen is in Save
        // mode with Cancel Update (Command4) hidden.
        QCOMPARE(m->MSHFlexGrid1->rowCount(), 0);
        QCOMPARE(headers(m->MSHFlexGrid1), QStringList{kind->column});
        QCOMPARE(m->Command1->text(), QStringLiteral("Save"));
        QVERIFY(!m->Command4->isVisibleTo(m));

        // Typed in small letters; an apostrophe is a value like any other.
        QTest::keyClicks(m->Text1, QStringLiteral("o'neil road"));
        // Members that turn letters to capitals do so key by key while typing, so the box already
        // reads in capitals before Save.
        const QString first = upperCase ? QStringLiteral("O'NEIL ROAD") : QStringLiteral("o'neil road");
        QCOMPARE(m->Text1->text(), first);
        m->Command1->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Saved successfully"));
        QCOMPARE(stored(listed), QStringList{first});
        QCOMPARE(columnOf(m->MSHFlexGrid1), QStringList{first});
        // A successful save empties the entry box, ready for the next value.
        QCOMPARE(m->Text1->text(), QString());

        // The same value in other letters is there already (pasted text keeps its case).
        m->Text1->setText(upperCase ? first.toLower() : first.toUpper());
        m->Command1->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Already Exists Cannot add Again"));
        QCOMPARE(stored(listed).size(), 1);
        QCOMPARE(m->Text1->text(), upperCase ? first.toLower() : first.toUpper());

        m->Text1->setText(QStringLiteral("B2"));
        m->Command1->click();
        // A new value is listed after the ones already there.
        QCOMPARE(columnOf(m->MSHFlexGrid1), (QStringList{first, QStringLiteral("B2")}));

        // Search narrows by the beginning, in either case; an empty search box shows all again.
        QTest::keyClicks(m->Text2, QStringLiteral("o"));
        // "o" matches the first value whether or not it was turned to capitals; "B2" drops out.
        QCOMPARE(columnOf(m->MSHFlexGrid1), QStringList{first});
        m->Text1->setText(QStringLiteral("typed"));
        m->Text2->clear();
        QCOMPARE(columnOf(m->MSHFlexGrid1), (QStringList{first, QStringLiteral("B2")}));
        QCOMPARE(m->Text1->text(), QString());

        // Pick and rename; the slips keep the old text.
        QVERIFY(addSlip(slipColumn, first));
        clickCell(m->MSHFlexGrid1, 0);
        QCOMPARE(m->Text1->text(), first);
        // Picking a row switches the screen to Update mode and shows Cancel Update.
        QCOMPARE(m->Command1->text(), QStringLiteral("Update"));
        QVERIFY(m->Command4->isVisibleTo(m));
        m->Text1->setText(QStringLiteral("RENAMED"));
        m->Command1->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Updated"));
        QCOMPARE(stored(listed), (QStringList{QStringLiteral("RENAMED"), QStringLiteral("B2")}));
        QCOMPARE(m->Command1->text(), QStringLiteral("Save"));
        QVERIFY(!m->Command4->isVisibleTo(m));
        // After a successful update, the screen forgets the picked value and returns to Save mode.
        QCOMPARE(m->chosenValue(), QString());
        QCOMPARE(stored(QStringLiteral("select %1 from weight").arg(slipColumn)), QStringList{first});

        // A slip that holds the value (in other letters) keeps it from being deleted.
        QVERIFY(addSlip(slipColumn, QStringLiteral("renamed")));
        m->Text1->setText(QStringLiteral("RENAMED"));
        // Delete works on the text in the entry box; no row needs to be picked.
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), inUseMessage);
        QCOMPARE(stored(listed).size(), 2);

        // The lower-case "b2" still deletes "B2", so the delete lookup also ignores case.
        m->Text1->setText(QStringLiteral("b2"));
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Deleted"));
        QCOMPARE(stored(listed), QStringList{QStringLiteral("RENAMED")});
        QCOMPARE(columnOf(m->MSHFlexGrid1), QStringList{QStringLiteral("RENAMED")});

        // The successful delete emptied the entry box, so a second Delete meets an empty value and
        // shows the member's own message.
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), emptyMessage);

        // Every dialog raised during the flow is a plain OK box with the application title and no
        // icon.
        for (const Dialogs::Box &box : station.dialogs.shown) {
            QCOMPARE(box.icon, Dialogs::Icon::None);
            QCOMPARE(box.title, Dialogs::applicationTitle());
            QCOMPARE(box.buttons, Dialogs::Buttons::Ok);
        }
    }

    // The value is held only in a slip's lcity column. The source master checks only its own
    // column ("source" in the data above), so the delete goes through.
    void sourceMasterLooksOnlyAtTheSourceColumn()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into city values ('QUARRY')"));
        QVERIFY(addSlip(QStringLiteral("lcity"), QStringLiteral("QUARRY")));
        list_master *m = open(QStringLiteral("city"));
        m->Text1->setText(QStringLiteral("QUARRY"));
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Deleted"));
    }

    // A blank row would show in every list of the master's values.
    void emptyValueIsNeverSaved()
    {
        LoggedInStation station;
        list_master *m = open(QStringLiteral("Form2"));
        m->Command1->click();
        // Exactly one dialog is raised. stored() returns count(*) as text, hence "0".
        QCOMPARE(station.dialogs.texts(), QStringList{"Please select transport from the list"});
        QCOMPARE(stored(QStringLiteral("select count(*) from transport")), QStringList{"0"});
    }

    void enterOnTheGridPicksAsAClickDoes()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into transport values ('ABC'), ('XYZ')"));
        list_master *m = open(QStringLiteral("Form2"));
        m->MSHFlexGrid1->setCurrentCell(1, 0);
        // Return on the current cell picks that row just as a click does, filling the box and
        // switching to Update.
        QTest::keyClick(m->MSHFlexGrid1, Qt::Key_Return);
        QCOMPARE(m->Text1->text(), QStringLiteral("XYZ"));
        QCOMPARE(m->chosenValue(), QStringLiteral("XYZ"));
        QCOMPARE(m->Command1->text(), QStringLiteral("Update"));

        // Cancel Update leaves the rows alone.
        m->Command4->click();
        QCOMPARE(m->Command1->text(), QStringLiteral("Save"));
        QVERIFY(!m->Command4->isVisibleTo(m));
        QCOMPARE(m->Text1->text(), QString());
        QCOMPARE(stored(QStringLiteral("select transport from transport")), (QStringList{"ABC", "XYZ"}));
    }

    void pickingFromAnEmptyListDoesNothing()
    {
        LoggedInStation station;
        list_master *m = open(QStringLiteral("Form2"));
        // On an empty grid, (5, 5) hits no cell, and the Return that follows has no row to pick.
        QTest::mouseClick(m->MSHFlexGrid1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(m->MSHFlexGrid1, Qt::Key_Return);
        QCOMPARE(m->Command1->text(), QStringLiteral("Save"));
        QCOMPARE(m->Text1->text(), QString());

        // Nor does the title row of a list.
        WB_SQL(QStringLiteral("insert into transport values ('ABC')"));
        m->Text2->setText(QStringLiteral("A"));
        QHeaderView *title = m->MSHFlexGrid1->horizontalHeader();
        // The point is inside the first header section. A click on the title row and a Return
        // afterwards leave the screen in Save mode.
        QTest::mouseClick(title->viewport(), Qt::LeftButton, {}, QPoint(title->sectionPosition(0) + 5, 5));
        QTest::keyClick(m->MSHFlexGrid1, Qt::Key_Return);
        QCOMPARE(m->Command1->text(), QStringLiteral("Save"));
        QCOMPARE(m->Text1->text(), QString());
    }

    // In Update mode, an emptied box is refused with the member's message and the mode stays
    // Update, so the picked value is not lost.
    void updateRefusesWhatWouldLoseTheValue()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into productlist values ('SAND')"));
        list_master *m = open(QStringLiteral("Prod_list"));
        clickCell(m->MSHFlexGrid1, 0);
        m->Text1->clear();
        m->Command1->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Please select product from the list"));
        QCOMPARE(stored(QStringLiteral("select product from productlist")), QStringList{"SAND"});
        QCOMPARE(m->Command1->text(), QStringLiteral("Update"));

        // The picked value went meanwhile: nothing is renamed, and no success is claimed.
        WB_SQL(QStringLiteral("delete from productlist"));
        m->Text1->setText(QStringLiteral("GRAVEL"));
        m->Command1->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Not Found"));
        QVERIFY(stored(QStringLiteral("select product from productlist")).isEmpty());
        QCOMPARE(m->Command1->text(), QStringLiteral("Update"));
    }

    void aDatabaseAnotherProgramHoldsChangesNothing_data()
    {
        QTest::addColumn<QString>("change");   // the button: Save, Update or Delete
        QTest::newRow("save") << "Save";
        QTest::newRow("update") << "Update";
        QTest::newRow("delete") << "Delete";
    }

    // Each change waits for the other program, then says why nothing was changed; the screen keeps
    // what was typed. The wait is cut short here: its 5 s are the save's test.
    void aDatabaseAnotherProgramHoldsChangesNothing()
    {
        QFETCH(QString, change);
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into transport values ('ABC')"));
        list_master *m = open(QStringLiteral("Form2"));
        // Update and Delete need a picked row first; Save works on the typed text alone.
        if (change != QLatin1String("Save"))
            clickCell(m->MSHFlexGrid1, 0);
        // Delete names the existing row. Save and Update use a new value, so each button would
        // change the table if the lock did not stop it.
        m->Text1->setText(change == QLatin1String("Delete") ? QStringLiteral("ABC") : QStringLiteral("XYZ"));
        station.dialogs.clear();
        {
            // OtherProgram holds an exclusive transaction and brief limits the wait to 200 ms.
            // Both end at the closing brace, so the lock is released before stored() reads the
            // table back.
            OtherProgram other;
            other.run(QStringLiteral("begin exclusive"));
            const Sql::WaitLimit brief(200);
            (change == QLatin1String("Delete") ? m->Command2 : m->Command1)->click();
            // gaveUp() confirms that the click really waited out the limit and did not fail for
            // another reason.
            QVERIFY(brief.gaveUp());
        }
        QCOMPARE(station.dialogs.shown.size(), 1);
        // section(sep, 1) keeps everything after the first line. Only that part, which is the same
        // for all three buttons, is compared.
        QCOMPARE(station.dialogs.lastText().section(QLatin1Char('\n'), 1),
                 QStringLiteral("The database is in use by another program, which holds it locked. Nothing was "
                                "changed: try again once that program has let go of the database."));
        QCOMPARE(stored(QStringLiteral("select transport from transport")), QStringList{"ABC"});
        // The screen keeps its mode: Save stays Save, and both Update and Delete stay Update.
        QCOMPARE(m->Command1->text(),
                 change == QLatin1String("Save") ? QStringLiteral("Save") : QStringLiteral("Update"));
        QVERIFY(!m->Text1->text().isEmpty());
    }

    // noSlips renames the weight table, so the in-use query fails. keepRows adds a trigger that
    // aborts every delete on the named table. Form2 and desti differ only when the in-use query
    // fails: Form2 reports its in-use message and desti reports "Record Not Deleted". An empty
    // breakIt leaves the database alone.
    void deleteFailures_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("breakIt");
        QTest::addColumn<QString>("expected");
        const QString noSlips = QStringLiteral("alter table weight rename to weight_away");
        const QString keepRows = QStringLiteral(
            "create trigger kept before delete on %1 begin select raise(abort, 'rows are kept'); end");
        QTest::newRow("in-use test fails, carry on")
            << "Form2" << noSlips << "Caonnot Delete Transactions already done for the transport";
        QTest::newRow("in-use test fails, stop") << "desti" << noSlips << "Record Not Deleted";
        QTest::newRow("delete fails, carry on")
            << "Form2" << keepRows.arg(QStringLiteral("transport")) << "Record Not Deleted";
        QTest::newRow("delete fails, stop") << "desti" << keepRows.arg(QStringLiteral("dcity")) << "Record Not Deleted";
        QTest::newRow("no such value") << "Form2" << QString() << "Record Not Found";
    }

    // No failure reads as "Record Deleted"; the screen stays as it was.
    void deleteFailures()
    {
        QFETCH(QString, screen);
        QFETCH(QString, breakIt);
        QFETCH(QString, expected);
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into transport values ('ABC')"));
        WB_SQL(QStringLiteral("insert into dcity values ('ABC')"));
        if (!breakIt.isEmpty())
            WB_SQL(breakIt);
        list_master *m = open(screen);
        clickCell(m->MSHFlexGrid1, 0);
        // With nothing broken, the box is changed to "ABD", which neither table holds, so the
        // expected message is "Record Not Found".
        if (breakIt.isEmpty())
            m->Text1->setText(QStringLiteral("ABD"));
        m->Command2->click();
        QCOMPARE(station.dialogs.shown.size(), 1);
        // Only the first line of the message is compared; any further lines are not checked.
        QCOMPARE(station.dialogs.lastText().section(QLatin1Char('\n'), 0, 0), expected);
        QCOMPARE(m->Command1->text(), QStringLiteral("Update"));
        QVERIFY(!m->Text1->text().isEmpty());
        // Both tables are checked, whichever screen ran the delete, so neither member removed a
        // row.
        QCOMPARE(stored(QStringLiteral("select count(*) from transport")), QStringList{"1"});
        QCOMPARE(stored(QStringLiteral("select count(*) from dcity")), QStringList{"1"});
    }

    void activationKeepsTheModeAndReadsTheListAnew()
    {
        LoggedInStation station;
        WB_SQL(QStringLiteral("insert into transport values ('ABC')"));
        list_master *m = open(QStringLiteral("Form2"));
        clickCell(m->MSHFlexGrid1, 0);
        QTest::keyClicks(m->Text2, QStringLiteral("A"));
        list_master *other = open(QStringLiteral("city"));
        QVERIFY(other);
        WB_SQL(QStringLiteral("insert into transport values ('LATER')"));
        // Coming back empties the entry box but keeps Update mode, the picked value and the search
        // text.
        activate(m);
        QCOMPARE(m->Text1->text(), QString());
        QCOMPARE(m->Command1->text(), QStringLiteral("Update"));
        QCOMPARE(m->chosenValue(), QStringLiteral("ABC"));
        QCOMPARE(m->Text2->text(), QStringLiteral("A"));
        // The list is read anew on activation and shows LATER, even though the search box still
        // holds "A".
        QCOMPARE(columnOf(m->MSHFlexGrid1), (QStringList{"ABC", "LATER"}));
        QCOMPARE(m->focusWidget(), m->Text1);

        // Two members of the family are two screens.
        QVERIFY(other != m);
        // Opening a member that is already open returns the same screen, not a second one.
        QCOMPARE(open(QStringLiteral("Form2")), m);
    }

    // Expected Tab orders, exactly as each member has them. city, desti and roycity list only four
    // controls. Prod_list and Form7 to Form11 share one order, while Form2, veh_type and Form12
    // each have their own.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("order");
        const QStringList transport{"Command3", "Command2", "Command1", "Text1", "Command4", "MSHFlexGrid1", "Text2"};
        const QStringList fields{"Command4", "Text1", "Command1", "Command2", "Command3", "MSHFlexGrid1", "Text2"};
        QTest::newRow("Form2") << "Form2" << transport;
        for (const char *s : {"city", "desti", "roycity"})
            QTest::newRow(s) << s << QStringList{"Text1", "Command1", "MSHFlexGrid1", "Text2"};
        QTest::newRow("Prod_list") << "Prod_list" << fields;
        QTest::newRow("veh_type") << "veh_type" << QStringList{"Text2",    "Command4", "Text1",       "Command1",
                                                               "Command2", "Command3", "MSHFlexGrid1"};
        for (const char *s : {"Form7", "Form8", "Form9", "Form10", "Form11"})
            QTest::newRow(s) << s << fields;
        QTest::newRow("Form12") << "Form12" << QStringList{"Text2", "Command3", "Command2",    "Command1",
                                                           "Text1", "Command4", "MSHFlexGrid1"};
    }

    // With Cancel Update shown, the Tab key visits exactly these controls in this order.
    void tabOrder()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, order);
        LoggedInStation station;
        // A row in the member's own table gives clickCell something to pick, which shows Cancel
        // Update so it can join the chain.
        WB_SQL(QStringLiteral("insert into %1 values ('A')").arg(ListMasterKind::byScreen(screen)->table));
        list_master *m = open(screen);
        clickCell(m->MSHFlexGrid1, 0);
        // tabChain keeps only visible, tab-focusable direct children of the screen, starting at
        // the first expected name. Comparing whole lists therefore checks both which controls are
        // visited and their order.
        QCOMPARE(tabChain(m, order.first()), order);
    }
};

// QTEST_MAIN creates the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ListMasterTest)
#include "tst_listmaster.moc"
