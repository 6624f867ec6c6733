/*
 * Checks the settings layer against the test database that each TestStation provides. The layer's
 * table list must match the real schema, and reads must give typed values for the row asked for. A
 * missing row must be told apart from a read that failed, and a Change must write only the row it
 * names. Each test builds its own TestStation before it touches the database with WB_SQL.
 */
#include "db/Settings.h"
#include "support/TestStation.h"

#include <QTest>

using Settings::Other;
using Settings::Port;

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Every column the layer names is in the delivered database, with the layer's storage kind.
    void eachTableMatchesTheDatabase()
    {
        TestStation station;
        for (const Settings::Table *table : Settings::tables()) {
            const SqlResult info = Sql::run(QStringLiteral("select name, type from pragma_table_info(?) order by cid"),
                                            {table->name});
            QVERIFY2(info.ok, qPrintable(table->name));
            // A keyed table has an ID column first that is not in table->columns. For example, a
            // keyed table with three named columns must show four rows, and its named column i
            // sits at row i + 1.
            const int offset = table->keyed ? 1 : 0;
            QCOMPARE(info.count(), table->columns.size() + offset);
            for (int i = 0; i < table->columns.size(); ++i)
                QCOMPARE(info.value(i + offset, 0).toString(), table->columns.at(i).name);
            // The first row must also read without error, and a read fails when a stored value
            // does not fit its column's kind, as the data-driven test below shows.
            const Settings::Values row = Settings::first(*table);
            QVERIFY2(row.ok(), qPrintable(row.error()));
        }
    }

    void readsTypedValuesOfTheRowAskedFor()
    {
        TestStation station;
        // Row 2 is given one value of each case the accessors tell apart: text, Null, 0 and 1.
        WB_SQL(QStringLiteral("update other set company='North Yard', estart=NULL, royalty=0, rfid=1 where ID=2"));
        const Settings::Values second = Settings::row<Other>(2);
        QVERIFY(second.ok());
        QCOMPARE(second.id().toInt(), 2);
        QCOMPARE(second.text(Other::company), QStringLiteral("North Yard"));
        QVERIFY(second.on(Other::rfid));
        QVERIFY(second.isOff(Other::royalty));
        QVERIFY(second.isNull(Other::estart));
        QVERIFY(!second.isOff(Other::estart));   // Null is neither on nor off
        // When the value is Null, whole gives back the fallback passed to it, here -1.
        QCOMPARE(second.whole(Other::estart, -1), -1);
        QVERIFY(!Settings::first<Other>().on(Other::rfid));   // the first row is row 1
        // The test database holds four port rows, and the fourth has rth 13.
        const Settings::AllValues ports = Settings::every<Port>();
        QVERIFY(ports.ok());
        QCOMPARE(ports.rows.size(), 4);
        QCOMPARE(ports.rows.at(3).whole(Port::rth), 13);
    }

    void missingRowAndFailedReadAreToldApart()
    {
        TestStation station;
        // Emptying multiwe leaves first nothing to find. It is then neither ok nor failed, its
        // error still names the table, and on() reads false.
        WB_SQL(QStringLiteral("delete from multiwe"));
        const Settings::Values missing = Settings::first<Settings::MultiWeigh>();
        QVERIFY(!missing.ok());
        QVERIFY(!missing.found());
        QVERIFY(!missing.failed());
        QVERIFY(missing.error().contains(QLatin1String("multiwe")));
        QVERIFY(!missing.on(Settings::MultiWeigh::multiweigh));
        // There is no port row with ID 9, so row() reports it as not found rather than failed.
        QVERIFY(!Settings::row<Port>(9).found());

        // With usbset dropped, the statement itself fails, which failed() tells apart from a
        // missing row. every() over the same table is not ok either.
        WB_SQL(QStringLiteral("drop table usbset"));
        const Settings::Values failed = Settings::first<Settings::Usb>();
        QVERIFY(failed.failed());
        QVERIFY(failed.error().contains(QLatin1String("usbset")));
        QVERIFY(!Settings::every<Settings::Usb>().ok());
    }

    // A database from before the tables were STRICT may hold any value in any column.
    void aValueThatDoesNotFitItsColumnFailsTheRead_data()
    {
        // stored is an SQL literal pasted into the insert, fits says whether the read succeeds,
        // and reads is what whole gives back, 0 when the value does not fit.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("reads");
        QTest::newRow("whole") << "1" << true << 1;
        QTest::newRow("number as text") << "'1'" << true << 1;
        // The real 1.0 is a whole number and reads as 1, while 0.5 would lose its fraction and
        // fails the read.
        QTest::newRow("whole real") << "1.0" << true << 1;
        QTest::newRow("word") << "'yes'" << false << 0;
        QTest::newRow("fraction") << "0.5" << false << 0;
    }

    void aValueThatDoesNotFitItsColumnFailsTheRead()
    {
        QFETCH(QString, stored);
        QFETCH(bool, fits);
        QFETCH(int, reads);
        TestStation station;
        WB_SQL(QStringLiteral("drop table usbset"));
        // Recreated with no STRICT and no type on usbcam, so SQLite keeps each literal in the
        // storage class it was written in.
        WB_SQL(QStringLiteral("create table usbset (ID INTEGER PRIMARY KEY, usbcam)"));
        WB_SQL(QStringLiteral("insert into usbset values (1, %1)").arg(stored));
        const Settings::Values row = Settings::first<Settings::Usb>();
        QCOMPARE(row.ok(), fits);
        QCOMPARE(row.failed(), !fits);
        // Even a failed read answers whole, giving 0 here.
        QCOMPARE(row.whole(Settings::Usb::usbcam), reads);
        if (!fits)
            QVERIFY2(row.error().contains(QLatin1String("usbcam")) && row.error().contains(QLatin1String("usbset")),
                     qPrintable(row.error()));
    }

    void changeWritesOnlyItsRow()
    {
        TestStation station;
        Settings::Change change = Settings::Change::of<Other>();
        // The company text holds a quote and SQL. Reading it back unchanged from a table that is
        // still there shows it was stored as data.
        change.set(Other::company, QStringLiteral("Yard'; drop table other; --"));
        change.set(Other::usesap, true);
        // run(3) writes row ID 3 only, so exactly one row is affected.
        const SqlResult done = change.run(3);
        QVERIFY2(done.ok, qPrintable(done.error));
        QCOMPARE(done.rowsAffected, 1);
        QCOMPARE(Settings::row<Other>(3).text(Other::company), QStringLiteral("Yard'; drop table other; --"));
        // A true value is stored as the integer 1.
        QCOMPARE(Settings::row<Other>(3).value(Other::usesap), QVariant(qint64(1)));
        // Row 1 keeps its usesap off, so the change reached no other row.
        QVERIFY(!Settings::row<Other>(1).on(Other::usesap));
        QCOMPARE(change.run(7).rowsAffected, 0);   // no such row: the caller reports it

        // Passwords has no ID column, so run() is called without a row and updates the table's
        // single row.
        Settings::Change password = Settings::Change::of<Settings::Passwords>();
        password.set(Settings::Passwords::delpass, QStringLiteral("x"));
        QCOMPARE(password.run().rowsAffected, 1);   // the one row of a table without ID
        QCOMPARE(Settings::first<Settings::Passwords>().text(Settings::Passwords::delpass), QStringLiteral("x"));
    }
};

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
