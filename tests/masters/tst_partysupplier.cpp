/*
 * Qt Test suite for the name-and-address masters that the Customer and rname menu items open, both
 * reached as NameAddressMaster. The tests type and click as an operator does, then check the
 * dialogs the station recorded, the grid through helpers such as columnOf and clickCell, and the
 * rows stored in the database. The data-driven tests share kinds_data, whose two rows differ in
 * table, slip columns and messages. Only the party screen has the transaction combo Combo1, so the
 * code branches on that pointer being null.
 */
#include "MasterScreens.h"
#include "screens/masters/MasterGrid.h"
#include "screens/masters/Masters.h"
#include "screens/masters/cust_master.h"
#include "screens/masters/royname.h"
#include "support/TestStation.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace MasterScreens;

namespace {
NameAddressMaster *open(const QString &menuItem)
{
    // qobject_cast gives null when the item opens nothing or the screen is not a
    // NameAddressMaster.
    return qobject_cast<NameAddressMaster *>(Masters::openFromMenu(menuItem));
}

// The five text boxes in order, plus the combo text on the party screen only; this matches the
// column order rowOf returns, so the two lists can be compared directly.
QStringList boxTexts(NameAddressMaster *m)
{
    QStringList t{m->Text1->text(), m->Text2->text(), m->Text3->text(), m->Text4->text(), m->Text5->text()};
    if (m->Combo1)
        t << m->Combo1->currentText();
    return t;
}

// Returns the matching row as strings in column order, or an empty list when zero or several rows
// match, because count() == 1 is part of the loop condition.
QStringList rowOf(const QString &table, const QString &name)
{
    const SqlResult r = Sql::run(QStringLiteral("select * from %1 where name = ?").arg(table), {name});
    QStringList values;
    for (int c = 0; r.count() == 1 && c < r.columns.size(); ++c)
        values << r.value(0, c).toString();
    return values;
}
}

class PartySupplierTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { dropMainWindow(); }

    // slipColumn is the column whose slips must block deleting a name of this kind;
    // otherSlipColumn belongs to the other kind and must not block it.
    void kinds_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("slipColumn");
        QTest::addColumn<QString>("otherSlipColumn");
        QTest::addColumn<QString>("emptyMessage");
        QTest::addColumn<QString>("inUseMessage");
        QTest::newRow("party") << "Customer" << "customer" << "cust_name" << "lname"
                               << "Please select party from the list"
                               << "Caonnot Delete Customer Name Transactions already done for the party";
        QTest::newRow("supplier") << "rname" << "rname" << "lname" << "cust_name"
                                  << "Please select Supplier from the list"
                                  << "Caonnot Delete rname Name Transactions already done for the Supplier";
    }

    // Reuses the same two rows, so the whole round runs for both party and supplier.
    void keepsItsNames_data() { kinds_data(); }

    // Add, duplicate, search, pick, change, in-use refusal and delete, as the operator does them.
    void keepsItsNames()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, table);
        QFETCH(QString, slipColumn);
        QFETCH(QString, otherSlipColumn);
        QFETCH(QString, emptyMessage);
        QFETCH(QString, inUseMessage);
        LoggedInStation station;
        NameAddressMaster *m = open(menuItem);
        QVERIFY(m);
        // Only the party screen has Combo1, which adds a sixth value to every row and box list.
        const bool party = m->Combo1 != nullptr;
        QCOMPARE(m->MSHFlexGrid1->rowCount(), 0);
        QCOMPARE(headers(m->MSHFlexGrid1), QStringList{"name"});

        // Typed letters become capitals; pasted text keeps its case.
        QTest::keyClicks(m->Text1, QStringLiteral("o'brien & sons"));
        m->Text2->setText(QStringLiteral("Mill Road"));
        m->Text3->setText(QStringLiteral("Pune"));
        m->Text4->setText(QStringLiteral("020-555"));
        m->Text5->setText(QStringLiteral("98220"));
        if (party) {
            // The combo is cleared before typing, so the typed letters replace its default instead
            // of being appended to it.
            m->Combo1->setCurrentText(QString());
            QTest::keyClicks(m->Combo1, QStringLiteral("debit"));
        }
        m->Command4->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Saved successfully"));
        QStringList first{"O'BRIEN & SONS", "Mill Road", "Pune", "020-555", "98220"};
        if (party)
            first << QStringLiteral("DEBIT");
        QCOMPARE(rowOf(table, first.at(0)), first);
        QCOMPARE(columnOf(m->MSHFlexGrid1), QStringList{first.at(0)});
        // After a save every box is cleared, and the party combo goes back to CASH.
        QStringList empty(5, QString());
        if (party)
            empty << QStringLiteral("CASH");
        QCOMPARE(boxTexts(m), empty);

        // A name that differs from a stored one only in case counts as a duplicate, and the row
        // count stays at 1.
        m->Text1->setText(QStringLiteral("o'brien & SONS"));
        m->Command4->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Already Exists Cannot add Again"));
        QCOMPARE(stored(QStringLiteral("select count(*) from ") + table), QStringList{"1"});

        // A second name is saved so the search, pick and rename steps have two rows to work with.
        m->Text1->setText(QStringLiteral("ZEN TRADERS"));
        m->Command4->click();

        // Text6 filters the grid: "o" leaves only O'BRIEN & SONS. Clearing it shows both names
        // again and also empties Text2.
        QTest::keyClicks(m->Text6, QStringLiteral("o"));
        QCOMPARE(columnOf(m->MSHFlexGrid1), QStringList{first.at(0)});
        m->Text2->setText(QStringLiteral("typed"));
        m->Text6->clear();
        QCOMPARE(columnOf(m->MSHFlexGrid1), (QStringList{first.at(0), "ZEN TRADERS"}));
        QCOMPARE(m->Text2->text(), QString());

        // Picking loads the whole row; Update writes every box to it.
        clickCell(m->MSHFlexGrid1, 0);
        QCOMPARE(boxTexts(m), first);
        QCOMPARE(m->Command4->text(), QStringLiteral("Update"));
        QVERIFY(m->Command1->isVisibleTo(m));
        m->Text4->setText(QStringLiteral("020-777"));
        m->Command4->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Updated"));
        first[3] = QStringLiteral("020-777");
        QCOMPARE(rowOf(table, first.at(0)), first);
        // After the update the screen is back in Save mode and no name is chosen.
        QCOMPARE(m->Command4->text(), QStringLiteral("Save"));
        QVERIFY(!m->Command1->isVisibleTo(m));
        QCOMPARE(m->chosenName(), QString());

        // Two parties never share a name: the rename is refused and the screen stays as it was.
        clickValue(m->MSHFlexGrid1, QStringLiteral("ZEN TRADERS"));
        // Renaming to an existing name that differs only in case is refused with a critical
        // dialog. The typed text and Update mode stay, and the ZEN TRADERS row keeps all its
        // columns.
        m->Text1->setText(QStringLiteral("o'brien & sons"));
        m->Command4->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Not Updated\nRecord Already Exists"));
        QCOMPARE(station.dialogs.shown.last().icon, Dialogs::Icon::Critical);
        QCOMPARE(m->Command4->text(), QStringLiteral("Update"));
        QCOMPARE(m->Text1->text(), QStringLiteral("o'brien & sons"));
        QCOMPARE(rowOf(table, QStringLiteral("ZEN TRADERS")).size(), party ? 6 : 5);

        // Only the own slip column keeps a name from going.
        QVERIFY(addSlip(slipColumn, QStringLiteral("o'brien & sons")));
        QVERIFY(addSlip(otherSlipColumn, QStringLiteral("ZEN TRADERS")));
        m->Text1->setText(first.at(0));
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), inUseMessage);
        // The lower-case name still finds and removes the stored ZEN TRADERS row.
        m->Text1->setText(QStringLiteral("zen traders"));
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Deleted"));
        QCOMPARE(stored(QStringLiteral("select name from ") + table), QStringList{first.at(0)});
        QCOMPARE(m->Command4->text(), QStringLiteral("Save"));
        QCOMPARE(columnOf(m->MSHFlexGrid1), QStringList{first.at(0)});

        // The delete left the name box empty, so a further Delete gets the message asking for a
        // selection.
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), emptyMessage);
    }

    // Pasted line ends, tabs and other control characters are stored as spaces.
    void controlCharactersAreStoredAsSpaces()
    {
        LoggedInStation station;
        NameAddressMaster *m = open(QStringLiteral("Customer"));
        // Expected values: CR and LF become two spaces, giving "ACME  TOTAL ENTRY 999". The tab
        // becomes one space, and the trailing control character becomes a trailing space that is
        // kept, not trimmed. Only the first three columns are compared.
        m->Text1->setText(QStringLiteral("ACME\r\nTOTAL ENTRY 999"));
        m->Text2->setText(QStringLiteral("Mill\tRoad"));
        m->Text3->setText(QStringLiteral("Pune\x1a"));
        m->Command4->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Saved successfully"));
        QCOMPARE(rowOf(QStringLiteral("customer"), QStringLiteral("ACME  TOTAL ENTRY 999")).mid(0, 3),
                 (QStringList{"ACME  TOTAL ENTRY 999", "Mill Road", "Pune "}));
    }

    void refusals_data() { kinds_data(); }

    void refusals()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, table);
        QFETCH(QString, emptyMessage);
        LoggedInStation station;
        // One seeded row gives row 0 to pick; in rowOf's result, index 2 is the city.
        WB_SQL(QStringLiteral("insert into %1 (name, city) values ('ACME', 'Pune')").arg(table));
        NameAddressMaster *m = open(menuItem);

        // A picked name is never blanked.
        clickCell(m->MSHFlexGrid1, 0);
        // Blanking the name of a picked row and saving is refused, and the stored city is
        // untouched.
        m->Text1->clear();
        m->Command4->click();
        QCOMPARE(station.dialogs.lastText(), emptyMessage);
        QCOMPARE(rowOf(table, QStringLiteral("ACME")).value(2), QStringLiteral("Pune"));

        // A delete the database refuses is no "Record Deleted".
        WB_SQL(QStringLiteral("create trigger kept before delete on %1 begin select raise(abort, 'kept'); end")
                   .arg(table));
        m->Text1->setText(QStringLiteral("ACME"));
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Record Not Deleted"));
        QCOMPARE(m->Command4->text(), QStringLiteral("Update"));
        QCOMPARE(m->Text1->text(), QStringLiteral("ACME"));

        // Neither is a delete of a name that no row has.
        m->Text1->setText(QStringLiteral("NOBODY"));
        m->Command2->click();
        QCOMPARE(station.dialogs.lastText(), QStringLiteral("Record Not Found"));
        QCOMPARE(m->Command4->text(), QStringLiteral("Update"));

        // Nor is a new row without a name: it would be a blank in every list of names.
        m->Command1->click();
        m->Command4->click();
        QCOMPARE(station.dialogs.lastText(), emptyMessage);
        QCOMPARE(Sql::run(QStringLiteral("select count(*) from %1").arg(table)).scalar().toInt(), 1);
    }

    void enterMovesOnAsTab_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QStringList>("tabOrder");
        QTest::newRow("party") << "Customer"
                               << QStringList{"Command1", "MSHFlexGrid1", "Text1",    "Text2",    "Text3", "Text4",
                                              "Text5",    "Command4",     "Command2", "Command3", "Text6", "Combo1"};
        QTest::newRow("supplier") << "rname" << QStringList{"Text1", "Text2",    "Text3",        "Text4",
                                                            "Text5", "Command4", "MSHFlexGrid1", "Text6"};
    }

    void enterMovesOnAsTab()
    {
        QFETCH(QString, menuItem);
        QFETCH(QStringList, tabOrder);
        LoggedInStation station;
        // Both tables are seeded, so either screen has a row at index 0.
        WB_SQL(QStringLiteral("insert into customer (name) values ('A')"));
        WB_SQL(QStringLiteral("insert into rname (name) values ('A')"));
        NameAddressMaster *m = open(menuItem);
        clickCell(m->MSHFlexGrid1, 0);   // Cancel Update is shown
        QCOMPARE(tabChain(m, tabOrder.first()), tabOrder);

        m->Text1->setFocus();
        // Return in a text box moves focus like Tab. From Text5 it lands on Command4 without
        // pressing it.
        QTest::keyClick(m->Text1, Qt::Key_Return);
        QCOMPARE(m->focusWidget(), m->Text2);
        m->Text5->setFocus();
        QTest::keyClick(m->Text5, Qt::Key_Return);
        QCOMPARE(m->focusWidget(), m->Command4);
        QCOMPARE(station.dialogs.shown.size(), 0);   // the Enter did not save
    }

    void partyTransactionBox()
    {
        LoggedInStation station;
        // One row has a NULL transaction and one has DEBIT; the NULL shows as empty combo text
        // rather than the CASH default.
        WB_SQL(QStringLiteral("insert into customer (name, trans) values ('NULL MARK', NULL), ('CREDIT', 'DEBIT')"));
        NameAddressMaster *m = open(QStringLiteral("Customer"));
        QCOMPARE(m->windowTitle(), QStringLiteral("CUSTOMER MASTER"));
        QCOMPARE(m->Combo1->currentText(), QStringLiteral("CASH"));
        clickValue(m->MSHFlexGrid1, QStringLiteral("NULL MARK"));
        QCOMPARE(m->Combo1->currentText(), QString());
        clickValue(m->MSHFlexGrid1, QStringLiteral("CREDIT"));
        QCOMPARE(m->Combo1->currentText(), QStringLiteral("DEBIT"));

        // Cancel Update keeps the mark; activation sets it back to CASH and keeps the pick.
        m->Command1->click();
        QCOMPARE(m->Combo1->currentText(), QStringLiteral("DEBIT"));
        clickValue(m->MSHFlexGrid1, QStringLiteral("CREDIT"));
        // Opening the supplier master and then activating the party screen again resets the combo
        // to CASH and empties Text1. It keeps Update mode and the chosen name CREDIT.
        open(QStringLiteral("rname"));
        activate(m);
        QCOMPARE(m->Combo1->currentText(), QStringLiteral("CASH"));
        QCOMPARE(m->Text1->text(), QString());
        QCOMPARE(m->Command4->text(), QStringLiteral("Update"));
        QCOMPARE(m->chosenName(), QStringLiteral("CREDIT"));
    }

    void titleFollowsTheMenuItem()
    {
        LoggedInStation station;
        NameAddressMaster *supplier = open(QStringLiteral("rname"));
        // The supplier label shows its text without the ampersand noted beside it, and the window
        // title stays empty.
        QCOMPARE(supplier->Label1->text(), QStringLiteral("Supplier Master"));   // "&Supplier Master"
        QCOMPARE(supplier->windowTitle(), QString());
        // An action with objectName Customer under the main window supplies the party label's
        // text. The label is read at open and again at each activation, so the renamed text
        // appears once the screen is activated again.
        auto *item = new QAction(QStringLiteral("Party Master"), MDIForm1::instance());
        item->setObjectName(QStringLiteral("Customer"));
        NameAddressMaster *party = open(QStringLiteral("Customer"));
        QCOMPARE(party->Label1->text(), QStringLiteral("Party Master"));
        item->setText(QStringLiteral("Buyer Master"));
        activate(supplier);
        activate(party);
        QCOMPARE(party->Label1->text(), QStringLiteral("Buyer Master"));
    }
};

QTEST_MAIN(PartySupplierTest)
#include "tst_partysupplier.moc"
