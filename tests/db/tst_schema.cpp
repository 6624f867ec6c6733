#include "db/Database.h"
#include "db/LayoutColumns.h"
#include "db/Sql.h"
#include "platform/PasswordHash.h"
#include "support/TestStation.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

class SchemaTest : public QObject
{
    Q_OBJECT

private:
    static QStringList columnsOf(const QString &table)
    {
        const SqlResult r = Sql::run(QStringLiteral("select name from pragma_table_info(?) order by cid"), {table});
        QStringList names;
        for (int i = 0; i < r.count(); ++i)
            names << r.value(i, 0).toString();
        return names;
    }

private slots:
    void everyTableHasItsColumnsInOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        // Tables filled by a positional insert: exactly these columns, in this order.
        QTest::newRow("veh") << "veh" << QStringList{"vehno", "twt"};
        QTest::newRow("prepaidbal") << "prepaidbal" << QStringList{"transid", "party", "balamt", "baldate", "baltime"};
        QTest::newRow("prepaidusage") << "prepaidusage"
                                      << QStringList{"slipno", "party", "usageamt", "usedate", "usetime"};
        QTest::newRow("bill") << "bill" << QStringList{"BILLNO", "NAME", "FDATE", "TDATE", "AMOUNT", "PAID"};
        QTest::newRow("customer") << "customer" << QStringList{"name", "address", "city", "phone", "mobile", "trans"};
        QTest::newRow("rname") << "rname" << QStringList{"name", "address", "city", "phone", "mobile"};
        QTest::newRow("ratelist") << "ratelist" << QStringList{"ID", "vname", "fweight", "tweight", "rate"};
        QTest::newRow("rfiddata") << "rfiddata"
                                  << QStringList{"ID",     "veh_no", "party",  "product", "lname", "transporter",
                                                 "source", "desti",  "ratept", "tare",    "charge"};
        QTest::newRow("vehiclelist") << "vehiclelist" << QStringList{"vname"};
        QTest::newRow("rcity") << "rcity" << QStringList{"city"};
        QTest::newRow("city") << "city" << QStringList{"city"};
        QTest::newRow("dcity") << "dcity" << QStringList{"dcity"};
        QTest::newRow("transport") << "transport" << QStringList{"transport"};
        QTest::newRow("productlist") << "productlist" << QStringList{"product"};
        // Six one-column tables follow one pattern: fldNmst holds the single column fldN, for N
        // from 1 to 6.
        for (int i = 1; i <= 6; ++i)
            QTest::newRow(qPrintable(QStringLiteral("fld%1mst").arg(i)))
                << QStringLiteral("fld%1mst").arg(i) << QStringList{QStringLiteral("fld%1").arg(i)};
        QTest::newRow("weight") << "weight"
                                << QStringList{"ID",       "cust_name", "veh_type", "veh_no",    "product",
                                               "gwtdate",  "gwttime",   "gwt",      "twtdate",   "twttime",
                                               "twt",      "nwt",       "charge",   "fmode",     "smode",
                                               "noedit",   "lno",       "lcity",    "lname",     "use",
                                               "slpdt",    "pic",       "inout",    "challan",   "transporter",
                                               "source",   "desti",     "bags",     "ratept",    "totamt",
                                               "adfield1", "adfield2",  "adfield3", "adfield4",  "adfield5",
                                               "adfield6", "trans",     "wb",       "secweighby"};
        QTest::newRow("axle") << "axle" << QStringList{"ID", "axleno", "wt", "wb"};
        QTest::newRow("remainbal") << "remainbal" << QStringList{"party", "balamt"};
        QTest::newRow("use") << "use" << QStringList{"uname",           "upass",           "stat",
                                                     "allowrpt",        "allowdel",        "allowunlock",
                                                     "allowticketsett", "allowmst",        "allowpwdchg",
                                                     "allowpanel",      "allowdisplaysett"};
        QTest::newRow("userlog") << "userlog" << QStringList{"ID", "uname", "dat", "logintime", "logouttime"};
        QTest::newRow("passwd") << "passwd" << QStringList{"unlockpass", "delpass", "cpanelpass"};
        QTest::newRow("port") << "port" << QStringList{"ID",      "portno",      "rth",       "rtse",
                                                       "Setting", "startstring", "endstring", "lenstr"};
        QTest::newRow("smsset") << "smsset"
                                << QStringList{"ID", "sms", "smsport", "apisms", "apismsuid", "apismspwd", "apismssid"};
        QTest::newRow("usbset") << "usbset" << QStringList{"ID", "usbcam"};
        QTest::newRow("multiwe") << "multiwe" << QStringList{"ID", "multiweigh"};
        QTest::newRow("bpath") << "bpath" << QStringList{"ID", "backuppath"};
        QTest::newRow("fld") << "fld" << QStringList{"ID", "fieldname"};
        QTest::newRow("colour") << "colour"
                                << QStringList{"ID", "color", "txtcol", "foname", "fosize", "fobold", "foitalic"};
        QTest::newRow("printer") << "printer"
                                 << QStringList{"ID",        "foname",    "fosize",     "fobold",    "foitalic",
                                                "hfoname",   "hfosize",   "hfobold",    "hfoitalic", "addfoname",
                                                "addfosize", "addfobold", "addfoitalic"};
        // tab is ID followed by the tab-order columns; tabdefault has the same columns without ID,
        // and controls is ID followed by the panel-position columns.
        QTest::newRow("tab") << "tab" << QStringList{"ID"} + LayoutColumns::tabOrder();
        QTest::newRow("tabdefault") << "tabdefault" << LayoutColumns::tabOrder();
        QTest::newRow("controls") << "controls" << QStringList{"ID"} + LayoutColumns::panelPositions();
    }

    void everyTableHasItsColumnsInOrder()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        TestStation station;
        QCOMPARE(columnsOf(table), columns);
    }

    void otherHasEverySetting()
    {
        TestStation station;
        // other is checked only for containing each setting; its column order and any extra
        // columns are not fixed here.
        const QStringList columns = columnsOf(QStringLiteral("other"));
        for (const char *c :
             {"ID",         "transport", "challan",   "source",     "destination", "inout",    "bags",      "royalty",
              "gwkey",      "twkey",     "unlock",    "company",    "addr",        "ton",      "kggm",      "revstring",
              "p1",         "p2",        "usecharge", "allowexcel", "camimg",      "barcode",  "usetot",    "rfid",
              "ethernet",   "estart",    "eend",      "adfield1",   "adfield6",    "actemail", "email",     "subject",
              "usecredit",  "chdb",      "vehtyp",    "usesap",     "useaudio",    "ipcam",    "ipcam2",    "ipcamport",
              "ipcamport2", "ipcamadd",  "ipcamadd2", "ipcamuse",   "ipcamuse2",   "ipcampas", "ipcampas2", "autotare",
              "axle",       "nodecimal"})
            QVERIFY2(columns.contains(QString::fromLatin1(c)), c);
    }

    void layoutTablesHaveTheirWidth()
    {
        TestStation station;
        // Each count includes ID. From the layouts above, tab's 28 means 27 tab-order columns, and
        // controls' 31 means 30 panel positions.
        QCOMPARE(columnsOf(QStringLiteral("ticket")).size(), 141);   // ID + 140 positions
        QCOMPARE(columnsOf(QStringLiteral("preticket")).size(), 71);   // ID + 70 positions
        QCOMPARE(columnsOf(QStringLiteral("tab")).size(), 28);
        QCOMPARE(columnsOf(QStringLiteral("controls")).size(), 31);
        QVERIFY(columnsOf(QStringLiteral("ticket")).contains(QStringLiteral("wbdataleft")));
        QVERIFY(columnsOf(QStringLiteral("preticket")).contains(QStringLiteral("axledatatop")));
    }

    void deliveredRowsArePresent()
    {
        TestStation station;
        // Runs a counting statement and reads its single value as an int.
        auto count = [](const char *statement) { return Sql::run(QString::fromLatin1(statement)).scalar().toInt(); };
        QCOMPARE(count("select count(*) from other"), 3);
        QCOMPARE(count("select count(*) from port"), 4);
        // The first 17 field names are all present and none of them is empty.
        QCOMPARE(count("select count(*) from fld where ID between 1 and 17 and fieldname <> ''"), 17);
        for (const char *one : {"smsset", "usbset", "multiwe", "bpath", "colour", "tab", "tabdefault", "controls",
                                "ticket", "preticket", "printer", "passwd"})
            QCOMPARE(count(qPrintable(QStringLiteral("select count(*) from %1").arg(QLatin1String(one)))), 1);
        QCOMPARE(count("select count(*) from port where Setting = '9600,N,8,1'"), 4);
        // Each of the three rows in other has a decimal setting between 1 and 3.
        QCOMPARE(count("select count(*) from other where nodecimal between 1 and 3"), 3);
        // Every layout position has a value: their readers have no fallback.
        const SqlResult ticket = Sql::run(QStringLiteral("select * from ticket"));
        for (int c = 0; c < ticket.columns.size(); ++c)
            QVERIFY2(!ticket.value(0, c).isNull(), qPrintable(ticket.columns.at(c)));
        const SqlResult tab = Sql::run(QStringLiteral("select * from tabdefault"));
        QCOMPARE(tab.value(0, QStringLiteral("vehnotab")).toInt(), 0);
        // The delivered tab order puts the vehicle number first (0) and printing at 26.
        QCOMPARE(tab.value(0, QStringLiteral("printtab")).toInt(), 26);
    }

    void administratorAndScreenPasswordsAreHashed()
    {
        TestStation station;
        // The user is stored as "ruvel" but is found with 'RUVEL', because text comparisons ignore
        // case.
        const SqlResult user = Sql::run(QStringLiteral("select * from use where uname = 'RUVEL'"));
        QCOMPARE(user.count(), 1);
        QCOMPARE(user.first("uname").toString(), QStringLiteral("ruvel"));
        const QString stored = user.first("upass").toString();
        // The stored value does not hold the password in plain text; only the hash check accepts
        // it.
        QVERIFY(!stored.contains(QLatin1String(TestStation::adminPassword)));
        QVERIFY(PasswordHash::matchesLogin(stored, QStringLiteral("SECRET-1")));   // login ignores case
        QVERIFY(!PasswordHash::matchesLogin(stored, QStringLiteral("Secret-2")));
        // The delivered administrator may open the panel, while its stat flag is stored false.
        QVERIFY(Stored::isTrue(user.first("allowpanel")));
        QVERIFY(!Stored::isTrue(user.first("stat")));

        const SqlResult screens = Sql::run(QStringLiteral("select * from passwd"));
        for (const char *c : {"unlockpass", "delpass", "cpanelpass"}) {
            const QString hash = screens.first(QString::fromLatin1(c)).toString();
            QVERIFY(PasswordHash::matches(hash, QLatin1String(TestStation::adminPassword)));
            // Screen passwords are checked exactly as typed, unlike the login, so a variant in a
            // different case is rejected.
            QVERIFY(!PasswordHash::matches(hash, QStringLiteral("secret-1")));   // screen passwords as typed
        }
    }

    // Each statement puts text that is not a number into a numeric column and must fail.
    void numberColumnsRefuseText_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("weight gwt") << "insert into weight (ID, wb, gwt) values (1, '1', 'heavy')";
        QTest::newRow("weight ID") << "insert into weight (ID, wb) values ('A7', '1')";
        QTest::newRow("ratelist rate") << "insert into ratelist values (1, 'TRUCK', 0, 10, 'ten')";
        QTest::newRow("other switch") << "update other set rfid = 'yes' where ID = 1";
    }

    void numberColumnsRefuseText()
    {
        QFETCH(QString, statement);
        TestStation station;
        QVERIFY(!Sql::run(statement).ok);
        // A number written as text is still a number.
        QVERIFY(Sql::run(QStringLiteral("insert into weight (ID, wb, gwt) values ('12', '1', '12340.5')")).ok);
        QCOMPARE(Sql::run(QStringLiteral("select gwt from weight where ID = 12")).scalar().toDouble(), 12340.5);
    }

    void comparedTextIgnoresCase()
    {
        TestStation station;
        WB_SQL(QStringLiteral(
            "insert into weight (ID, wb, veh_no, cust_name, noedit) values (1, '1', 'mh12ab1234', 'Acme', 'notare')"));
        // Plain = matches vehicle, party and noedit text regardless of case.
        QCOMPARE(Sql::run(QStringLiteral(
                              "select count(*) from weight where veh_no = ? and cust_name = ? and noedit = ?"),
                          {QStringLiteral("MH12AB1234"), QStringLiteral("ACME"), QStringLiteral("NOTARE")})
                     .scalar()
                     .toInt(),
                 1);
        WB_SQL(QStringLiteral("insert into customer values ('Acme', '', '', '', '', 'CASH')"));
        // LIKE with a lowercase prefix also finds 'Acme'.
        QCOMPARE(Sql::run(QStringLiteral("select count(*) from customer where name like 'ac%'")).scalar().toInt(), 1);
    }

    // Each pair inserts the same key twice; where the keys differ only in case, uniqueness must
    // still ignore case. A slip is unique per weighbridge, not overall.
    void keysAreUnique_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("party name, any case") << "insert into customer (name) values ('Acme')"
                                              << "insert into customer (name) values ('ACME')";
        QTest::newRow("supplier") << "insert into rname (name) values ('Stone Co')"
                                  << "insert into rname (name) values ('stone co')";
        QTest::newRow("rate band") << "insert into ratelist values (1, 'TRUCK', 0, 10, 5)"
                                   << "insert into ratelist values (1, 'TEMPO', 0, 10, 5)";
        QTest::newRow("tag") << "insert into rfiddata (ID) values ('ab12')"
                             << "insert into rfiddata (ID) values ('AB12')";
        QTest::newRow("user") << "insert into use (uname) values ('Operator')"
                              << "insert into use (uname) values ('OPERATOR')";
        QTest::newRow("bill") << "insert into bill values (1, 'A', '', '', 0, 0)"
                              << "insert into bill values (1, 'B', '', '', 0, 0)";
        QTest::newRow("slip per weighbridge") << "insert into weight (ID, wb) values (5, '1')"
                                              << "insert into weight (ID, wb) values (5, '1')";
    }

    void keysAreUnique()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        TestStation station;
        QVERIFY(Sql::run(first).ok);
        QVERIFY(!Sql::run(second).ok);
    }

    void sameSlipNumberOnTwoWeighbridges()
    {
        TestStation station;
        WB_SQL(QStringLiteral("insert into weight (ID, wb) values (5, '1')"));
        WB_SQL(QStringLiteral("insert into weight (ID, wb) values (5, '2')"));
        // Slip numbers count separately on each weighbridge, so max(ID) is taken per weighbridge.
        QCOMPARE(Sql::run(QStringLiteral("select max(ID) from weight where wb = '2'")).scalar().toInt(), 5);
    }

    void positionalInsertNeedsExactColumns()
    {
        TestStation station;
        QVERIFY(Sql::run(QStringLiteral("insert into veh values ('MH12', 7000)")).ok);
        // veh has exactly two columns, so a three-value insert fails instead of being truncated.
        QVERIFY(!Sql::run(QStringLiteral("insert into veh values ('MH13', 7000, 1)")).ok);
    }

    void transactionIsAllOrNothing()
    {
        TestStation station;
        {
            // The first insert succeeds inside the transaction; the duplicate fails, and leaving
            // the block without a commit rolls back both.
            Sql::Transaction tx;
            QVERIFY(Sql::run(QStringLiteral("insert into veh values ('MH12', 7000)")).ok);
            QVERIFY(!Sql::run(QStringLiteral("insert into veh values ('MH12', 8000)")).ok);   // duplicate
            // left without commit
        }
        QCOMPARE(Sql::run(QStringLiteral("select count(*) from veh")).scalar().toInt(), 0);
        {
            Sql::Transaction tx;
            WB_SQL(QStringLiteral("insert into veh values ('MH12', 7000)"));
            QVERIFY(tx.commit());
        }
        // The update matches 'MH12' through 'mh12' and reports one row changed; a vehicle that
        // matches nothing reports 0.
        const SqlResult r = Sql::run(QStringLiteral("update veh set twt = 7100 where vehno = 'mh12'"));
        QVERIFY(r.ok);
        QCOMPARE(r.rowsAffected, 1);
        QCOMPARE(Sql::run(QStringLiteral("update veh set twt = 1 where vehno = 'none'")).rowsAffected, 0);
    }

    void makerTool()
    {
        QTemporaryDir dir;
        // Starts the tool on the folder and sends the password line on standard input. Closing the
        // channel gives the tool end of input. WB_ADMIN_PASSWORD is removed from the inherited
        // environment first, so only the listed variables reach the tool. Each entry is split at
        // its first '=', so a value may itself contain '='. The lambda returns the exit code after
        // waiting up to 60 s.
        auto make = [&](const QString &password, const QStringList &env = {}) {
            QProcess p;
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.remove(QStringLiteral("WB_ADMIN_PASSWORD"));
            for (const QString &kv : env)
                e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
            p.setProcessEnvironment(e);
            p.start(QStringLiteral(WB_NEWDB_BINARY), {dir.path()});
            p.write(password.toUtf8() + "\n");
            p.closeWriteChannel();
            p.waitForFinished(60000);
            return p.exitCode();
        };
        const QString file = dir.filePath(QStringLiteral("weightment.xml"));
        // An empty password fails the run and creates no file.
        QVERIFY(make(QString()) != 0);   // empty password refused
        QVERIFY(!QFileInfo::exists(file));
        QCOMPARE(make(QStringLiteral("pw from stdin")), 0);
        // The new file grants no read to group or others and no write to others.
        QCOMPARE(QFileInfo(file).permissions()
                     & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        const qint64 size = QFileInfo(file).size();
        QVERIFY(size > 0);
        // A second run on the same folder fails and leaves the file at its first size.
        QVERIFY(make(QStringLiteral("again")) != 0);   // never overwrites
        QCOMPARE(QFileInfo(file).size(), size);

        QFile::remove(file);
        // With nothing useful on standard input, the password is taken from WB_ADMIN_PASSWORD.
        QCOMPARE(make(QString(), {QStringLiteral("WB_ADMIN_PASSWORD=from env")}), 0);
        QVERIFY(QFileInfo::exists(file));

        // The tool hashes with the full rounds (the fixtures' hashes are cheap).
        const Result<void> opened = Database::open(file);
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        const SqlResult hashes = Sql::run(
            QStringLiteral("select upass from use union all select unlockpass from passwd "
                           "union all select delpass from passwd union all select "
                           "cpanelpass from passwd"));
        // The database is closed before the checks, so a failing comparison cannot leave it open.
        Database::close();
        // One user password and the three screen passwords make four hashes, and each must use
        // 600000 rounds.
        QCOMPARE(hashes.count(), 4);
        for (int i = 0; i < hashes.count(); ++i)
            QCOMPARE(PasswordHash::roundsOf(hashes.value(i, 0).toString()), 600000);
    }

    void makerToolOptions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("firstLine");   // of standard output on success, else of standard error
        // Help wins even beside a folder and exits 0, with the usage on standard output. An
        // unknown option or a wrong folder count exits 2, with the message on standard error.
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "usage: weighbridge-newdb FOLDER";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "usage: weighbridge-newdb FOLDER";
        QTest::newRow("help beside a folder")
            << QStringList{"site", "--help"} << 0 << "usage: weighbridge-newdb FOLDER";
        QTest::newRow("unknown option") << QStringList{"--force"} << 2 << "weighbridge-newdb: unknown option --force";
        QTest::newRow("option beside a folder")
            << QStringList{"-x", "site"} << 2 << "weighbridge-newdb: unknown option -x";
        QTest::newRow("no folder") << QStringList{} << 2 << "usage: weighbridge-newdb FOLDER";
        QTest::newRow("two folders") << QStringList{"site", "other"} << 2 << "usage: weighbridge-newdb FOLDER";
    }

    // No option is taken for a folder, and no password is asked before the arguments are understood.
    void makerToolOptions()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, firstLine);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("site")));
        QProcess p;
        p.setWorkingDirectory(dir.path());
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // The password is supplied through the environment, so a tool that wrongly asked for one
        // would not wait for input.
        e.insert(QStringLiteral("WB_ADMIN_PASSWORD"), QStringLiteral("pw"));
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(WB_NEWDB_BINARY), args);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), status);
        // On success the usage is read from standard output; otherwise the message is read from
        // standard error.
        const QString out = QString::fromUtf8(status == 0 ? p.readAllStandardOutput() : p.readAllStandardError());
        QCOMPARE(out.section(QLatin1Char('\n'), 0, 0), firstLine);
        // Whether it succeeds or fails, the text lists the help option.
        QVERIFY(out.contains(QLatin1String("-h, --help")));
        // Nothing is created: the working folder still holds only "site", and "site" stays empty.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"site"});
        QVERIFY(QDir(dir.filePath(QStringLiteral("site"))).isEmpty());
    }
};

QTEST_MAIN(SchemaTest)
#include "tst_schema.moc"
