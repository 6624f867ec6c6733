// What the weighing screen reads from the stored settings, without the screen.
#include "db/LayoutColumns.h"
#include "db/Settings.h"
#include "db/Sql.h"
#include "domain/app/ScreenPasswords.h"
#include "domain/weighing/FieldCaptions.h"
#include "domain/weighing/PanelPositions.h"
#include "domain/weighing/PickLists.h"
#include "domain/weighing/SlipNumbers.h"
#include "domain/weighing/TabOrder.h"
#include "platform/PasswordHash.h"
#include "support/TestStation.h"

#include <QTest>

using TabOrder::Placement;

namespace {
// The layout tables as a database made by another tool might hold them: no column types.
void makeUntyped(const QString &table, const QStringList &columns)
{
    // The drop runs unchecked so this works whether or not the table exists; the new table is ID
    // followed by the given columns with no declared types, so each value the test inserts reaches
    // the reader as bound rather than converted by a typed column.
    Sql::run(QStringLiteral("drop table %1").arg(table));
    Sql::run(QStringLiteral("create table %1 (ID, %2)").arg(table, columns.join(QStringLiteral(", "))));
}

QStringList entriesOf(const char *list)
{
    // Finds the source whose list name matches and reads it; a failed read and an unknown name
    // both give an empty list, so an empty result alone does not tell the two apart.
    for (const PickLists::Source &s : PickLists::sources())
        if (s.list == QLatin1String(list))
            return PickLists::read(s).valueOr({});
    return {};
}
}

class ScreenSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Placements are applied in turn, each taking its control out of the current order and
    // reinserting it at its position, with positions past the end meaning last. For example, "same
    // position" goes A,B,C,D,E to B,C,D,A,E after A→3, then B→3 gives C,D,A,B,E.
    void tabPositionsMoveControlsInTurn_data()
    {
        QTest::addColumn<QList<Placement>>("placements");
        QTest::addColumn<QStringList>("expected");
        // Used only as the expected result for rows that must leave the order unchanged.
        const QStringList start{"A", "B", "C", "D", "E"};
        QTest::newRow("to the front") << QList<Placement>{{"D", 0}} << QStringList{"D", "A", "B", "C", "E"};
        QTest::newRow("past the end goes last") << QList<Placement>{{"A", 99}} << QStringList{"B", "C", "D", "E", "A"};
        QTest::newRow("same position: the later one holds it")
            << QList<Placement>{{"A", 3}, {"B", 3}} << QStringList{"C", "D", "A", "B", "E"};
        QTest::newRow("all at 0: reverse order at the front")
            << QList<Placement>{{"A", 0}, {"B", 0}, {"C", 0}} << QStringList{"C", "B", "A", "D", "E"};
        QTest::newRow("no position stays") << QList<Placement>{{"E", std::nullopt}} << start;
        QTest::newRow("unknown control ignored") << QList<Placement>{{"Z", 1}} << start;
    }

    void tabPositionsMoveControlsInTurn()
    {
        QFETCH(QList<Placement>, placements);
        QFETCH(QStringList, expected);
        QCOMPARE(TabOrder::apply({"A", "B", "C", "D", "E"}, placements), expected);
    }

    void badTabValuesLeaveTheirControl()
    {
        TestStation station;
        const QStringList columns = LayoutColumns::tabOrder();
        makeUntyped(QStringLiteral("tab"), columns);
        // Index 0 is the ID, so values[k] fills column k-1 and every column not overwritten below
        // holds its own column index.
        QVariantList values{1};
        for (int i = 0; i < columns.size(); ++i)
            values << i;
        values[1] = QVariant();   // vehnotab Null
        values[2] = QStringLiteral("first");   // partytab not a number
        values[3] = -2;   // suppliertab negative
        values[4] = QStringLiteral("7");   // vehtypetab a number written as text
        // A stored 2.5 is read as position 2, not 3.
        values[5] = 2.5;   // producttab halves to even
        // One placeholder per column plus one for ID.
        QStringList marks(columns.size() + 1, QStringLiteral("?"));
        QVERIFY(Sql::run(QStringLiteral("insert into tab values (%1)").arg(marks.join(QLatin1Char(','))), values).ok);

        const Result<QList<TabOrder::Placement>> loaded = TabOrder::read();
        QVERIFY(loaded.ok());
        const QList<TabOrder::Placement> &placements = *loaded;
        // Each of the 27 placements is still returned; a bad value only empties that control's
        // position, and the control names come in column order from Text2 to Command8.
        QCOMPARE(placements.size(), 27);
        QCOMPARE(placements.at(0).control, QStringLiteral("Text2"));
        QVERIFY(!placements.at(0).position);
        QVERIFY(!placements.at(1).position);
        QVERIFY(!placements.at(2).position);
        QCOMPARE(placements.at(3).position, std::optional<int>(7));
        QCOMPARE(placements.at(4).position, std::optional<int>(2));
        QCOMPARE(placements.last().control, QStringLiteral("Command8"));

        // With no row, read still succeeds and yields an empty list rather than defaults.
        WB_SQL(QStringLiteral("delete from tab"));
        const Result<QList<TabOrder::Placement>> none = TabOrder::read();
        QVERIFY(none.ok());
        QVERIFY(none->isEmpty());
    }

    void panelPositionsSkipBadPairs()
    {
        TestStation station;
        const QStringList columns = LayoutColumns::panelPositions();
        makeUntyped(QStringLiteral("controls"), columns);
        QVariantList values{1};
        // Column i holds 100·i; columns alternate top and left, so column 2n is pair n's top and
        // column 2n+1 its left.
        for (int i = 0; i < columns.size(); ++i)
            values << 100.0 * i;
        values[1] = QVariant();   // pic1top Null
        values[4] = QStringLiteral("left");   // pic2left not a number
        values[5] = -15.0;   // pic3top negative
        values[7] = 1234.5;   // pic4top: fractions kept
        QStringList marks(columns.size() + 1, QStringLiteral("?"));
        QVERIFY(
            Sql::run(QStringLiteral("insert into controls values (%1)").arg(marks.join(QLatin1Char(','))), values).ok);

        const Result<PanelPositions::Positions> loaded = PanelPositions::read();
        QVERIFY(loaded.ok());
        const PanelPositions::Positions &positions = *loaded;
        // Pair 0 is dropped although its left (100) is valid: one bad half discards the whole
        // pair.
        QVERIFY(!positions[0]);
        QVERIFY(!positions[1]);
        QVERIFY(!positions[2]);
        // Pair 3 is columns 6 and 7: the overwritten top 1234.5 and the untouched left 700.
        QCOMPARE(positions[3]->top, 1234.5);
        QCOMPARE(positions[3]->left, 700.0);
        // Pair 14 is columns 28 and 29, so 2800 and 2900.
        QCOMPARE(positions[14]->top, 2800.0);
        QCOMPARE(positions[14]->left, 2900.0);
    }

    void panelPositionsAreStoredByPair()
    {
        TestStation station;
        // Writes only the two columns of the help pair in row ID 1; the 9360 read back for
        // pic15top is the value the test station set up.
        QVERIFY(PanelPositions::store(PanelPositions::keyHelpPair, {{300.5, 11000}}).ok());
        const SqlResult r = Sql::run(QStringLiteral("select pic14top, pic14left, pic15top from controls where ID=1"));
        QCOMPARE(r.value(0, 0).toDouble(), 300.5);
        QCOMPARE(r.value(0, 1).toDouble(), 11000.0);
        QCOMPARE(r.value(0, 2).toDouble(), 9360.0);   // the other pair is left alone

        // A run of pairs that would reach beyond the last stored pair is refused as a whole.
        QVERIFY(!PanelPositions::store(15, {{1, 1}, {2, 2}}).ok());   // there is no pair 16
        WB_SQL(QStringLiteral("delete from controls"));
        // With no row to update, store reports an error with a message instead of silently doing
        // nothing.
        const Result<void> lost = PanelPositions::store(1, {{1, 1}});
        QVERIFY(!lost.ok());
        QVERIFY(!lost.error().isEmpty());
    }

    void fieldCaptionsTakeRowsInIdOrder()
    {
        TestStation station;
        WB_SQL(QStringLiteral("update fld set fieldname=NULL where ID=5"));
        WB_SQL(QStringLiteral("update fld set fieldname='' where ID=12"));
        // Captions are assigned by position among the rows present in ID order, not by ID, so row
        // 5 becomes the third caption.
        WB_SQL(QStringLiteral("delete from fld where ID in (3, 4)"));   // a gap: row 5 captions the third target
        WB_SQL(QStringLiteral("insert into fld values (40, 'EXTRA1'), (41, 'EXTRA2'), (42, 'EXTRA3')"));

        const Result<QStringList> loaded = FieldCaptions::read();
        QVERIFY(loaded.ok());
        const QStringList &captions = *loaded;
        QCOMPARE(captions.size(), 17);   // rows past the 17th are not read
        QCOMPARE(captions.at(1), QStringLiteral("PARTY NAME"));
        // Row 5's Null fieldname comes back as "1", while row 12's empty string stays empty.
        QCOMPARE(captions.at(2), QStringLiteral("1"));
        QCOMPARE(captions.at(9), QStringLiteral(""));   // row 12 is the tenth present
        // Present rows are 1, 2 and 5 to 17, fifteen in all, so EXTRA1 is the sixteenth, EXTRA2
        // the seventeenth, and EXTRA3 is past the limit.
        QCOMPARE(captions.at(16), QStringLiteral("EXTRA2"));
    }

    void settingsRowReadsSwitches()
    {
        TestStation station;
        WB_SQL(QStringLiteral("update other set transport=1, source=0, destination=NULL, adfield2=1, chdb=0, "
                              "usecredit=1, royalty=NULL where ID=1"));
        // Row 2 contradicts row 1 on purpose; first<Other>() must read row 1 only.
        WB_SQL(QStringLiteral("update other set royalty=0, transport=0 where ID=2"));   // only row 1 counts
        using Settings::Other;
        const Settings::Values other = Settings::first<Other>();
        QVERIFY(other.on(Other::transport));
        QVERIFY(!other.on(Other::destination));
        // on and isOff are separate tests: source=0 is off but not on, and destination=NULL is
        // neither.
        QVERIFY(other.isOff(Other::source));
        QVERIFY(!other.isOff(Other::royalty));   // Null is neither on nor false
        WB_SQL(QStringLiteral("delete from other"));
        // A missing row is not a failure: found() is false and every switch reads as neither on
        // nor off.
        const Settings::Values missing = Settings::first<Other>();
        QVERIFY(!missing.failed());
        QVERIFY(!missing.found());
        QVERIFY(!missing.on(Other::usesap));
        QVERIFY(!missing.isOff(Other::royalty));
    }

    void nextSlipIsCountedPerWeighbridge()
    {
        TestStation station;
        // The weighbridge number is stored as text, and the next slip is that weighbridge's
        // highest ID plus one: 57+1 for '1', 3+1 for '3', and 1 for '2', which has no rows,
        // regardless of the overall highest ID.
        WB_SQL(QStringLiteral("insert into weight (ID, wb) values (12, '1'), (57, '1'), (3, '3')"));
        QCOMPARE(*SlipNumbers::next(QStringLiteral("1")), 58);
        QCOMPARE(*SlipNumbers::next(QStringLiteral("2")), 1);
        QCOMPARE(*SlipNumbers::next(QStringLiteral("3")), 4);
    }

    void pickListsSortAndKeepNulls()
    {
        TestStation station;
        WB_SQL(QStringLiteral("insert into customer (name) values ('ZETA'), ('alpha'), ('Beta')"));
        WB_SQL(QStringLiteral("insert into productlist values ('SAND'), (NULL), ('COAL')"));
        WB_SQL(QStringLiteral("insert into rcity values ('PUNE'), (NULL)"));
        WB_SQL(QStringLiteral("insert into fld1mst values ('Z1'), (NULL), ('A1')"));
        // The customer list sorts without regard to case.
        QCOMPARE(entriesOf("Combo1"), (QStringList{"alpha", "Beta", "ZETA"}));
        QCOMPARE(entriesOf("Combo3"), (QStringList{"COAL", "SAND"}));   // Null left out
        // Combo16 turns Null into an empty entry, and that empty entry sorts ahead of "PUNE".
        QCOMPARE(entriesOf("Combo16"), (QStringList{"", "PUNE"}));   // Null as an empty entry
        QCOMPARE(entriesOf("Combo2"), (QStringList{"Z1", "", "A1"}));   // user fields keep table order
        // An empty list here only shows no entries came back, whether from an empty table or an
        // unknown source name.
        QCOMPARE(entriesOf("Combo5"), QStringList());
    }

    void screenPasswordsMatchTheirHashes()
    {
        TestStation station;
        using ScreenPasswords::Which;
        const QString admin = QString::fromLatin1(TestStation::adminPassword);
        // Checks the typed text against the stored hash, so case matters and an empty string does
        // not match a set password.
        QVERIFY(ScreenPasswords::matches(Which::Unlock, admin));
        QVERIFY(!ScreenPasswords::matches(Which::Unlock, admin.toUpper()));   // exactly as typed
        QVERIFY(!ScreenPasswords::matches(Which::Delete, QString()));

        WB_SQL(QStringLiteral("update passwd set delpass=NULL"));
        QVERIFY(!ScreenPasswords::matches(Which::Delete, QString()));   // a Null never matches
        // Changing a password whose stored value is Null fails as a mismatch, so a Null column
        // cannot be reset through change.
        QCOMPARE(*ScreenPasswords::change(Which::Delete, QString(), QStringLiteral("x")),
                 ScreenPasswords::Outcome::OldDoesNotMatch);

        // With the correct old password, an empty new one is refused with NewEmpty; neither
        // refusal here alters the stored value, as the next match confirms.
        QCOMPARE(*ScreenPasswords::change(Which::ControlPanel, admin, QString()), ScreenPasswords::Outcome::NewEmpty);
        QCOMPARE(*ScreenPasswords::change(Which::ControlPanel, QStringLiteral("guess"), QStringLiteral("x")),
                 ScreenPasswords::Outcome::OldDoesNotMatch);
        QVERIFY(ScreenPasswords::matches(Which::ControlPanel, admin));

        QCOMPARE(*ScreenPasswords::change(Which::ControlPanel, admin, QStringLiteral("Panel-2")),
                 ScreenPasswords::Outcome::Changed);
        QVERIFY(ScreenPasswords::matches(Which::ControlPanel, QStringLiteral("Panel-2")));
        QVERIFY(ScreenPasswords::matches(Which::Unlock, admin));   // the other columns stay
        const QString stored = Sql::run(QStringLiteral("select cpanelpass from passwd")).scalar().toString();
        // Only a hash is stored; the new password does not appear in the column as plain text.
        QVERIFY(!stored.contains(QLatin1String("Panel-2")));

        WB_SQL(QStringLiteral("delete from passwd"));
        // With the passwd row deleted, nothing matches and change reports a mismatch rather than
        // creating a row.
        QVERIFY(!ScreenPasswords::matches(Which::Unlock, admin));
        QCOMPARE(*ScreenPasswords::change(Which::Unlock, admin, QStringLiteral("x")),
                 ScreenPasswords::Outcome::OldDoesNotMatch);
    }
};

// The QTest main runs without a GUI; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(ScreenSettingsTest)
#include "tst_screensettings.moc"
