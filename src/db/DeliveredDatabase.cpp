/*
 * Builds a new station database, weightment.xml, in a given folder, and lists the tables a station
 * database must hold. make claims the file with owner-only permissions and opens it on its own
 * connection. Inside one transaction it runs every CREATE TABLE statement from the schema resource
 * and the settings tables, then inserts default settings, screen and ticket layouts, the
 * administrator account and the screen passwords. After the commit it moves the file to the
 * write-ahead log. Any failure rolls back, drops the connection and deletes the file, and tables
 * parses names from the same statements.
 */
#include "db/DeliveredDatabase.h"

#include "db/LayoutColumns.h"
#include "db/Settings.h"
#include "db/Sql.h"
#include "platform/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// Kept outside any namespace, where Q_INIT_RESOURCE must be used; it registers the compiled-in
// resource holding the schema file.
static void initDatabaseResources() { Q_INIT_RESOURCE(database); }

namespace {
// Connection name that make adds, fills through Sql::runOn and removes, apart from the default
// connection that Database opens.
const QString maker = QStringLiteral("wb-delivered-database");

// Strips each comment from a double dash to its line's end, splits on semicolons and keeps the
// trimmed non-blank pieces: "create table a (x); -- note" gives the one statement "create table a
// (x)". A resource that cannot be opened gives an empty list.
QStringList schemaStatements()
{
    initDatabaseResources();
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QStringList statements;
    for (const QString &s : text.split(QLatin1Char(';'))) {
        if (!s.trimmed().isEmpty())
            statements << s.trimmed();
    }
    return statements;
}

// One insert of the delivered database; table names it in an error.
struct Row
{
    // Named in the error text when this insert fails, as in "use: ...".
    QString table;
    Settings::DeliveredRow insert;
};

// Builds the insert that Settings::delivered makes for one row with this id and the listed columns
// set to the listed values; an id given as {} is an invalid QVariant.
Row settingsRow(const Settings::Table &table, const QVariant &id,
                const QList<std::pair<Settings::ColumnRef, QVariant>> &replaced = {})
{
    return Row{table.name, Settings::delivered(table, id, replaced)};
}

// Pairs column i with values[i] for every column: with two values for three columns, the third
// column gets an invalid QVariant, and extra values are ignored.
QList<std::pair<Settings::ColumnRef, QVariant>> allColumns(const Settings::Table &table, const QVariantList &values)
{
    QList<std::pair<Settings::ColumnRef, QVariant>> replaced;
    for (int i = 0; i < table.columns.size(); ++i)
        replaced.append({Settings::ColumnRef(table, i), values.value(i)});
    return replaced;
}

// Other rows with ids 1 to 3, four Port rows, one row with id 1 in each of six tables, and
// seventeen Field captions.
QList<Row> settingsRows()
{
    using namespace Settings;
    QList<Row> rows;
    // Readings taken as the indicator sends them; every optional item off.
    for (int wb = 1; wb <= 3; ++wb)
        rows << settingsRow(tableOf(Other{}), wb);
    // Ports 1 to 3 differ from the defaults only in portno, which equals their id.
    for (int id = 1; id <= 3; ++id)
        rows << settingsRow(tableOf(Port{}), id, {{Port::portno, id}});
    // The reader: 13-byte tags.
    rows << settingsRow(
        tableOf(Port{}), 4,
        {{Port::portno, 4}, {Port::rth, 13}, {Port::startstring, 0}, {Port::endstring, 0}, {Port::lenstr, 0}});
    for (const Table *one : {&tableOf(Sms{}), &tableOf(Usb{}), &tableOf(MultiWeigh{}), &tableOf(BackupPath{}),
                             &tableOf(Colour{}), &tableOf(Printer{})})
        rows << settingsRow(*one, 1);
    const QStringList captions{QStringLiteral("SLIP NO."),    QStringLiteral("PARTY NAME"),
                               QStringLiteral("SUPPLIER"),    QStringLiteral("MATERIAL"),
                               QStringLiteral("VEHICLE NO."), QStringLiteral("VILLAGE/CITY"),
                               QStringLiteral("ROYALTY NO."), QStringLiteral("GROSS WT."),
                               QStringLiteral("TARE WT."),    QStringLiteral("NET WT."),
                               QStringLiteral("CHARGE"),      QStringLiteral("FIELD1"),
                               QStringLiteral("FIELD2"),      QStringLiteral("FIELD3"),
                               QStringLiteral("FIELD4"),      QStringLiteral("FIELD5"),
                               QStringLiteral("FIELD6")};
    // Field ids count from 1 in caption order: id 1 is SLIP NO., id 17 is FIELD6.
    for (int i = 0; i < captions.size(); ++i)
        rows << settingsRow(tableOf(Field{}), i + 1, {{Field::fieldname, captions.at(i)}});
    return rows;
}

QList<Row> layoutRows()
{
    QList<Row> rows;
    // Tab values 0, 1, 2, … in column order fill both the defaults row, given no id, and the row
    // with id 1.
    QVariantList tabValues;
    for (int i = 0; i < Settings::tabOrder().columns.size(); ++i)
        tabValues << i;
    rows << settingsRow(Settings::tabOrderDefaults(), {}, allColumns(Settings::tabOrderDefaults(), tabValues));
    rows << settingsRow(Settings::tabOrder(), 1, allColumns(Settings::tabOrder(), tabValues));

    // The weighing screen's field panels in two columns beside the entry fields, clear of each other;
    // the key help at the top right and the buttons under the weights.
    QVariantList panels;
    // Values fill the columns in order as pairs: seven with the first value rising from 2310 by
    // 510 to 5370 and the second 7200, six rising from 2400 to 4950 with 13080, then 480, 11280
    // and 9360, 3600; thirty values in all.
    for (int i = 0; i < 7; ++i)
        panels << 2310.0 + i * 510.0 << 7200.0;
    for (int i = 0; i < 6; ++i)
        panels << 2400.0 + i * 510.0 << 13080.0;
    panels << 480.0 << 11280.0 << 9360.0 << 3600.0;
    rows << settingsRow(Settings::panelPositions(), 1, allColumns(Settings::panelPositions(), panels));

    // Both tickets: one line per item in two columns, the value 2200 twips right of its caption;
    // the name and address headings above the designers' top red line, then barcode, axle table and
    // signature, and the camera picture (as wide as an A4 page) at the foot, every box inside the red lines.
    QHash<QString, QPair<double, double>> at = {{QStringLiteral("weigh"), {0.0, 3000.0}},
                                                {QStringLiteral("addr"), {520.0, 3000.0}},
                                                {QStringLiteral("barcode"), {7400.0, 600.0}},
                                                {QStringLiteral("axle"), {7400.0, 5000.0}},
                                                {QStringLiteral("sign"), {8800.0, 9400.0}},
                                                {QStringLiteral("cam"), {10200.0, 200.0}}};   // item -> (top, left)
    const QStringList items = LayoutColumns::ticketItems();
    // The first sixteen ticket items sit at left 600 and the rest at 6000, each 330 below the one
    // before from top 1800: index 16 goes to 1800, 6000 and index 18 to 2460, 6000.
    for (int i = 0; i < items.size(); ++i)
        at.insert(items.at(i), {1800.0 + (i % 16) * 330.0, i < 16 ? 600.0 : 6000.0});
    // A column name ending in top loses three letters and any other loses four; a remaining data
    // suffix is cut off too. Top columns read the first value, the others the second, plus 2200
    // for a ticket item's data column. For item X at index 3, Xtop is 2790 and Xdataleft 2800; a
    // name missing from the map reads 0.
    const auto positions = [&at, &items](const Settings::Table &table) {
        QVariantList values;
        for (const Settings::Column &column : table.columns) {
            const bool isTop = column.name.endsWith(QLatin1String("top"));
            QString item = column.name;
            item.chop(isTop ? 3 : 4);
            const bool isData = item.endsWith(QLatin1String("data"));
            if (isData)
                item.chop(4);
            const QPair<double, double> place = at.value(item);
            const bool valueOfItem = isData && items.contains(item);
            values << (isTop ? place.first : place.second + (valueOfItem ? 2200.0 : 0.0));
        }
        return allColumns(table, values);
    };
    // Both ticket kinds read the same map, each through its own columns.
    rows << settingsRow(Settings::plainTicket(), 1, positions(Settings::plainTicket()));
    rows << settingsRow(Settings::preprintedTicket(), 1, positions(Settings::preprintedTicket()));
    return rows;
}

// The administrator's row in table use, with every one of the eight rights set and stat 0, then
// the passwd row.
QList<Row> accountRows(const QString &adminPassword)
{
    QList<Row> rows;
    QStringList columns{QStringLiteral("uname"), QStringLiteral("upass"), QStringLiteral("stat")};
    // The login password is hashed with makeLogin; the screen passwords below use make, which
    // ScreenPasswords::matches checks through PasswordHash::matches.
    QVariantList values{QString::fromLatin1(DeliveredDatabase::administrator), PasswordHash::makeLogin(adminPassword),
                        0};
    for (const char *right : {"allowrpt", "allowdel", "allowunlock", "allowticketsett", "allowmst", "allowpwdchg",
                              "allowpanel", "allowdisplaysett"}) {
        columns << QString::fromLatin1(right);
        values << 1;
    }
    // One placeholder per column: three base columns and eight rights give eleven, matching the
    // eleven values.
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    rows << Row{QStringLiteral("use"),
                {QStringLiteral("insert into use (%1) values (%2)")
                     .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 values}};
    using Settings::Passwords;
    // The three screen passwords start as one: a hash is slow to make on purpose, and each one is
    // made anew with a salt of its own when it is changed.
    const QString screenPassword = PasswordHash::make(adminPassword);
    rows << settingsRow(Settings::tableOf(Passwords{}), {},
                        {{Passwords::unlockpass, screenPassword},
                         {Passwords::delpass, screenPassword},
                         {Passwords::cpanelpass, screenPassword}});
    return rows;
}

// Every CREATE TABLE statement: the schema file's and the settings tables'.
QStringList tableStatements()
{
    // An unreadable schema resource gives an empty list outright, so the settings tables'
    // statements are never run or listed without the schema's.
    QStringList statements = schemaStatements();
    if (statements.isEmpty())
        return {};
    for (const Settings::Table *table : Settings::tables())
        statements << table->createStatement();
    return statements;
}

// Runs on the maker connection inside make's transaction: every CREATE TABLE first, then the
// inserts in the order settings, layout, accounts. It stops at the first failure, and an insert's
// error is prefixed with its table.
Result<void> fill(const QString &adminPassword)
{
    const QStringList statements = tableStatements();
    if (statements.isEmpty())
        return Failure{QStringLiteral("The table definitions are missing from the program.")};
    for (const QString &statement : statements) {
        const SqlResult r = Sql::runOn(maker, statement);
        if (!r.ok)
            return Failure{r.error};
    }
    const QList<Row> rows = settingsRows() + layoutRows() + accountRows(adminPassword);
    for (const Row &row : rows) {
        const SqlResult r = Sql::runOn(maker, row.insert.statement, row.insert.values);
        if (!r.ok)
            return Failure{QStringLiteral("%1: %2").arg(row.table, r.error)};
    }
    return {};
}
}

namespace DeliveredDatabase {

Result<void> make(const QString &folder, const QString &adminPassword)
{
    // Checked before anything is made on disk.
    if (adminPassword.isEmpty())
        return Failure{QStringLiteral("The administrator password may not be empty.")};
    const QString path = QDir(folder).filePath(QStringLiteral("weightment.xml"));
    QFile file(path);
    if (!QDir(folder).exists())
        return Failure{QStringLiteral("The folder %1 does not exist.").arg(folder)};
    // NewOnly: never touch a file that is already there.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Failure{file.exists() ? QStringLiteral("%1 already exists; it was left as it is.").arg(path)
                                     : file.errorString()};
    // Owner read and write only, set while the file is still empty, as it will hold password
    // hashes; SQLite opens the empty file as a new database.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.close();

    // A Failure with no words takes the connection's last error text further down, as after a
    // failed commit or switch to the log.
    Result<void> made = Failure{};
    {
        // The scope ends db before removeDatabase, so no handle on the connection is still alive
        // when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), maker);
        db.setDatabaseName(path);
        if (!db.open()) {
            made = Failure{db.lastError().text()};
        } else {
            // All tables and rows go in under one transaction, so a failure partway leaves none of
            // them after the rollback.
            db.transaction();
            made = fill(adminPassword);
            // The switch to the write-ahead log follows the commit, since SQLite does not change
            // into WAL mode inside a transaction.
            if (made.ok() && !db.commit())
                made = Failure{};
            // Delivered on the write-ahead log, where a report's long read never holds up a save.
            if (made.ok() && !QSqlQuery(db).exec(QStringLiteral("pragma journal_mode = wal")))
                made = Failure{};
            if (!made.ok()) {
                if (made.error().isEmpty())
                    made = Failure{db.lastError().text()};
                // Undoes a failed fill; after a passed commit there is nothing to undo, and the
                // file is deleted below either way.
                db.rollback();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(maker);
    if (!made.ok())
        QFile::remove(path);   // no half-made database is left behind
    return made;
}

// Takes the word after a leading CREATE TABLE, in any letter case, from each statement; a
// statement not shaped so, such as CREATE INDEX, adds no name. Database's content check compares
// an opened file's tables against this list.
QStringList tables()
{
    static const QRegularExpression name(QStringLiteral("^CREATE TABLE (\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString &statement : tableStatements()) {
        const QRegularExpressionMatch m = name.match(statement);
        if (m.hasMatch())
            names << m.captured(1);
    }
    return names;
}
}
