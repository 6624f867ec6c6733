#include "db/DeliveredDatabase.h"

#include "db/LayoutColumns.h"
#include "db/Sql.h"
#include "platform/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>

static void initDatabaseResources() { Q_INIT_RESOURCE(database); }

namespace {
const QString maker = QStringLiteral("wb-delivered-database");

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

QString wideTable(const QString &name, const QStringList &columns, const QString &type, bool withId)
{
    QStringList defs;
    if (withId)
        defs << QStringLiteral("ID INTEGER PRIMARY KEY");
    for (const QString &c : columns)
        defs << c + QLatin1Char(' ') + type;
    return QStringLiteral("CREATE TABLE %1 (%2) STRICT").arg(name, defs.join(QStringLiteral(", ")));
}

struct Row
{
    QString table;
    QStringList columns;
    QVariantList values;
};

QString insertOf(const Row &row)
{
    QStringList marks;
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(row.table, row.columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QList<Row> settingsRows()
{
    QList<Row> rows;
    for (int wb = 1; wb <= 3; ++wb) {
        // Readings taken as the indicator sends them; every optional item off.
        rows << Row{QStringLiteral("other"),
                    {QStringLiteral("ID"), QStringLiteral("transport"), QStringLiteral("challan"),
                     QStringLiteral("source"), QStringLiteral("destination"), QStringLiteral("inout"),
                     QStringLiteral("bags"), QStringLiteral("royalty"), QStringLiteral("gwkey"),
                     QStringLiteral("twkey"), QStringLiteral("unlock"), QStringLiteral("ton"),
                     QStringLiteral("kggm"), QStringLiteral("revstring"), QStringLiteral("p1"),
                     QStringLiteral("p2"), QStringLiteral("usecharge"), QStringLiteral("allowexcel"),
                     QStringLiteral("camimg"), QStringLiteral("barcode"), QStringLiteral("usetot"),
                     QStringLiteral("rfid"), QStringLiteral("ethernet"), QStringLiteral("estart"),
                     QStringLiteral("eend"), QStringLiteral("adfield1"), QStringLiteral("adfield2"),
                     QStringLiteral("adfield3"), QStringLiteral("adfield4"), QStringLiteral("adfield5"),
                     QStringLiteral("adfield6"), QStringLiteral("actemail"), QStringLiteral("usecredit"),
                     QStringLiteral("chdb"), QStringLiteral("vehtyp"), QStringLiteral("usesap"),
                     QStringLiteral("useaudio"), QStringLiteral("ipcam"), QStringLiteral("ipcam2"),
                     QStringLiteral("autotare"), QStringLiteral("axle"), QStringLiteral("nodecimal")},
                    {wb, 0, 0, 0, 0, 0, 0, 0, int('*'), int('/'), int('`'), 1, 0, 0, 0, 1, 0, 0,
                     0, 0, 0, 0, 0, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
    }
    const QStringList portColumns{QStringLiteral("ID"),          QStringLiteral("portno"),
                                  QStringLiteral("rth"),         QStringLiteral("rtse"),
                                  QStringLiteral("Setting"),     QStringLiteral("startstring"),
                                  QStringLiteral("endstring"),   QStringLiteral("lenstr")};
    // Indicators: the weight of a "STX sign W7 unit G/N status CR LF" frame; the reader: 13-byte tags.
    for (int id = 1; id <= 3; ++id)
        rows << Row{QStringLiteral("port"), portColumns, {id, id, 14, 1, QStringLiteral("9600,N,8,1"), 3, 7, 13}};
    rows << Row{QStringLiteral("port"), portColumns, {4, 4, 13, 1, QStringLiteral("9600,N,8,1"), 0, 0, 0}};
    rows << Row{QStringLiteral("smsset"),
                {QStringLiteral("ID"), QStringLiteral("sms"), QStringLiteral("smsport"), QStringLiteral("apisms")},
                {1, 0, 5, 0}};
    rows << Row{QStringLiteral("usbset"), {QStringLiteral("ID"), QStringLiteral("usbcam")}, {1, 0}};
    rows << Row{QStringLiteral("multiwe"), {QStringLiteral("ID"), QStringLiteral("multiweigh")}, {1, 0}};
    rows << Row{QStringLiteral("bpath"), {QStringLiteral("ID"), QStringLiteral("backuppath")}, {1, QString()}};
    const QStringList captions{QStringLiteral("SLIP NO."),     QStringLiteral("PARTY NAME"),
                               QStringLiteral("SUPPLIER"),     QStringLiteral("MATERIAL"),
                               QStringLiteral("VEHICLE NO."),  QStringLiteral("VILLAGE/CITY"),
                               QStringLiteral("ROYALTY NO."),  QStringLiteral("GROSS WT."),
                               QStringLiteral("TARE WT."),     QStringLiteral("NET WT."),
                               QStringLiteral("CHARGE"),       QStringLiteral("FIELD1"),
                               QStringLiteral("FIELD2"),       QStringLiteral("FIELD3"),
                               QStringLiteral("FIELD4"),       QStringLiteral("FIELD5"),
                               QStringLiteral("FIELD6")};
    for (int i = 0; i < captions.size(); ++i)
        rows << Row{QStringLiteral("fld"), {QStringLiteral("ID"), QStringLiteral("fieldname")}, {i + 1, captions.at(i)}};
    return rows;
}

QList<Row> layoutRows()
{
    QList<Row> rows;
    // Light grey screens, black text.
    rows << Row{QStringLiteral("colour"),
                {QStringLiteral("ID"), QStringLiteral("color"), QStringLiteral("txtcol"), QStringLiteral("foname"),
                 QStringLiteral("fosize"), QStringLiteral("fobold"), QStringLiteral("foitalic")},
                {1, 0xC0C0C0, 0, QStringLiteral("Arial"), 10.0, 0, 0}};

    const QStringList tab = LayoutColumns::tabOrder();
    QVariantList tabValues;
    for (int i = 0; i < tab.size(); ++i)
        tabValues << i;
    rows << Row{QStringLiteral("tabdefault"), tab, tabValues};
    rows << Row{QStringLiteral("tab"), QStringList{QStringLiteral("ID")} + tab, QVariantList{1} + tabValues};

    // The weighing screen's field panels in two columns beside the entry fields, clear of each other;
    // the key help at the top right and the buttons under the weights.
    QVariantList panels;
    for (int i = 0; i < 7; ++i)
        panels << 2310.0 + i * 510.0 << 7200.0;
    for (int i = 0; i < 6; ++i)
        panels << 2400.0 + i * 510.0 << 13080.0;
    panels << 480.0 << 11280.0 << 9360.0 << 3600.0;
    rows << Row{QStringLiteral("controls"), QStringList{QStringLiteral("ID")} + LayoutColumns::panelPositions(),
                QVariantList{1} + panels};

    // Both tickets: one line per item in two columns, the value 2200 twips right of its caption;
    // headings above, then barcode, axle table and signature, and the camera picture (as wide as an
    // A4 page) at the foot, its box inside the designers' red lines.
    QHash<QString, QPair<double, double>> at = {
        {QStringLiteral("weigh"), {400.0, 3000.0}},   {QStringLiteral("addr"), {1000.0, 3000.0}},
        {QStringLiteral("barcode"), {7400.0, 600.0}}, {QStringLiteral("axle"), {7400.0, 5000.0}},
        {QStringLiteral("sign"), {8800.0, 9600.0}},   {QStringLiteral("cam"), {10200.0, 200.0}}};   // item -> (top, left)
    const QStringList items = LayoutColumns::ticketItems();
    for (int i = 0; i < items.size(); ++i)
        at.insert(items.at(i), {1800.0 + (i % 16) * 330.0, i < 16 ? 600.0 : 6000.0});
    const auto positions = [&at, &items](const QStringList &columns) {
        QVariantList values;
        for (const QString &column : columns) {
            const bool isTop = column.endsWith(QLatin1String("top"));
            QString item = column;
            item.chop(isTop ? 3 : 4);
            const bool isData = item.endsWith(QLatin1String("data"));
            if (isData)
                item.chop(4);
            const QPair<double, double> place = at.value(item);
            const bool valueOfItem = isData && items.contains(item);
            values << (isTop ? place.first : place.second + (valueOfItem ? 2200.0 : 0.0));
        }
        return values;
    };
    rows << Row{QStringLiteral("ticket"), QStringList{QStringLiteral("ID")} + LayoutColumns::plainTicket(),
                QVariantList{1} + positions(LayoutColumns::plainTicket())};
    rows << Row{QStringLiteral("preticket"), QStringList{QStringLiteral("ID")} + LayoutColumns::preprintedTicket(),
                QVariantList{1} + positions(LayoutColumns::preprintedTicket())};
    rows << Row{QStringLiteral("printer"),
                {QStringLiteral("ID"), QStringLiteral("foname"), QStringLiteral("fosize"), QStringLiteral("fobold"),
                 QStringLiteral("foitalic"), QStringLiteral("hfoname"), QStringLiteral("hfosize"),
                 QStringLiteral("hfobold"), QStringLiteral("hfoitalic"), QStringLiteral("addfoname"),
                 QStringLiteral("addfosize"), QStringLiteral("addfobold"), QStringLiteral("addfoitalic")},
                {1, QStringLiteral("Arial"), 10.0, 0, 0, QStringLiteral("Arial"), 16.0, 1, 0,
                 QStringLiteral("Arial"), 10.0, 0, 0}};
    return rows;
}

QList<Row> accountRows(const QString &adminPassword)
{
    QList<Row> rows;
    QStringList columns{QStringLiteral("uname"), QStringLiteral("upass"), QStringLiteral("stat")};
    QVariantList values{QString::fromLatin1(DeliveredDatabase::administrator), PasswordHash::makeLogin(adminPassword), 0};
    for (const char *right : {"allowrpt", "allowdel", "allowunlock", "allowticketsett", "allowmst", "allowpwdchg",
                              "allowpanel", "allowdisplaysett"}) {
        columns << QString::fromLatin1(right);
        values << 1;
    }
    rows << Row{QStringLiteral("use"), columns, values};
    rows << Row{QStringLiteral("passwd"),
                {QStringLiteral("unlockpass"), QStringLiteral("delpass"), QStringLiteral("cpanelpass")},
                {PasswordHash::make(adminPassword), PasswordHash::make(adminPassword),
                 PasswordHash::make(adminPassword)}};
    return rows;
}

// Every CREATE TABLE statement: the schema file's and the wide layout tables.
QStringList tableStatements()
{
    QStringList statements = schemaStatements();
    if (statements.isEmpty())
        return {};
    const QStringList tab = LayoutColumns::tabOrder();
    statements << wideTable(QStringLiteral("tab"), tab, QStringLiteral("INTEGER"), true)
               << wideTable(QStringLiteral("tabdefault"), tab, QStringLiteral("INTEGER"), false)
               << wideTable(QStringLiteral("controls"), LayoutColumns::panelPositions(), QStringLiteral("REAL"), true)
               << wideTable(QStringLiteral("ticket"), LayoutColumns::plainTicket(), QStringLiteral("REAL"), true)
               << wideTable(QStringLiteral("preticket"), LayoutColumns::preprintedTicket(), QStringLiteral("REAL"), true);
    return statements;
}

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
        const SqlResult r = Sql::runOn(maker, insertOf(row), row.values);
        if (!r.ok)
            return Failure{QStringLiteral("%1: %2").arg(row.table, r.error)};
    }
    return {};
}
}

namespace DeliveredDatabase {

Result<void> make(const QString &folder, const QString &adminPassword)
{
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
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.close();

    Result<void> made = Failure{};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), maker);
        db.setDatabaseName(path);
        if (!db.open()) {
            made = Failure{db.lastError().text()};
        } else {
            db.transaction();
            made = fill(adminPassword);
            if (made.ok() && !db.commit())
                made = Failure{};
            if (!made.ok()) {
                if (made.error().isEmpty())
                    made = Failure{db.lastError().text()};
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

QStringList tables()
{
    static const QRegularExpression name(QStringLiteral("^CREATE TABLE (\\w+)"), QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString &statement : tableStatements()) {
        const QRegularExpressionMatch m = name.match(statement);
        if (m.hasMatch())
            names << m.captured(1);
    }
    return names;
}
}
