/*
 * Describes each settings and layout table once, reads its rows with each stored value checked
 * against its column's kind, and builds the statements that update and insert them. Each table is
 * a function-local static made on first call. It is built either from a column list macro, whose
 * enum gives the column indexes, or from a LayoutColumns list for the lenient wide tables. Reads
 * select ID and then every column by name, turn each result row into a Values, and stop at the
 * first value that does not fit.
 */
#include "db/Settings.h"

#include "db/LayoutColumns.h"
#include "platform/Numbers.h"

#include <cmath>

namespace Settings {
namespace {
// One overload per kind of delivered value in the lists: nullptr gives Null, a character such as
// int('*') arrives as int, and a C string becomes text.
QVariant deliveredValue(std::nullptr_t) { return {}; }
QVariant deliveredValue(int v) { return v; }
QVariant deliveredValue(double v) { return v; }
QVariant deliveredValue(const char *v) { return QString::fromLatin1(v); }

// Expands to one Column followed by a comma, so a list of C(...) entries becomes the items of a
// braced column list; the column's name is its token spelt exactly as written.
#define WB_SETTINGS_COLUMN(column, kind, delivered)                                                                    \
    Column{QStringLiteral(#column), Kind::kind, deliveredValue(delivered)},

Table wide(const QString &name, const QStringList &columns, Kind kind, bool keyed)
{
    // The wide tables are lenient, so read() keeps their stored values unchecked.
    Table t{name, {}, keyed, true};
    for (const QString &c : columns)
        t.columns << Column{c, kind, {}};
    return t;
}

// YesNo and Whole both map to INTEGER; any value not matched falls through to TEXT.
QString sqlType(Kind kind)
{
    switch (kind) {
    case Kind::YesNo:
    case Kind::Whole: return QStringLiteral("INTEGER");
    case Kind::Real: return QStringLiteral("REAL");
    case Kind::Text: break;
    }
    return QStringLiteral("TEXT");
}

QString kindWords(Kind kind)
{
    switch (kind) {
    case Kind::YesNo: return QStringLiteral("a Yes/No value");
    case Kind::Whole: return QStringLiteral("a whole number");
    case Kind::Real: return QStringLiteral("a number");
    case Kind::Text: break;
    }
    return QStringLiteral("a text");
}

// Bool counts as integral, so a bool value passes for any kind unchanged.
bool isIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

// The stored value as its column's kind; nullopt when it does not fit. A database that is not
// STRICT may hold a number as text; it is read with the station's one number grammar.
std::optional<QVariant> fitted(const QVariant &v, Kind kind)
{
    if (v.isNull() || kind == Kind::Text)
        return v;
    // An integer is accepted for every numeric kind as it is, with no range check, so 5 in a YesNo
    // column passes.
    if (isIntegral(v))
        return v;
    const bool isReal = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    if (kind == Kind::Real) {
        if (isReal)
            return v;
        // Text in a Real column, which a table that is not STRICT may hold, is accepted only when
        // Numbers::parse reads it.
        if (const std::optional<double> d = Numbers::parse(v.toString()))
            return *d;
        return std::nullopt;
    }
    if (isReal) {
        const double d = v.toDouble();
        // A double with no fraction becomes whole: 3.0 gives 3, while 3.5, infinity or NaN does
        // not fit.
        if (std::isfinite(d) && d == std::trunc(d))
            return qint64(d);
        return std::nullopt;
    }
    // Anything else, such as text, must read as a whole number through Numbers::whole.
    if (const std::optional<qint64> n = Numbers::whole(v.toString()))
        return *n;
    return std::nullopt;
}

QString selectList(const Table &table)
{
    QStringList names;
    if (table.keyed)
        names << QStringLiteral("ID");
    for (const Column &c : table.columns)
        names << c.name;
    return names.join(QStringLiteral(", "));
}

// Reads the rows of the statement as rows of the table.
AllValues read(const Table &table, const QString &condition, const QVariantList &params)
{
    AllValues all;
    const SqlResult r = Sql::run(QStringLiteral("select %1 from %2 %3").arg(selectList(table), table.name, condition),
                                 params);
    if (!r.ok) {
        all.error = r.error;
        return all;
    }
    // Keyed rows carry the ID at position 0, so column i is read from position i + 1.
    const int offset = table.keyed ? 1 : 0;
    for (const QVariantList &stored : r.rows) {
        QVariantList values;
        values.reserve(table.columns.size());
        for (int i = 0; i < table.columns.size(); ++i) {
            const Column &c = table.columns.at(i);
            // value() gives Null when the result row is shorter than the column list.
            const QVariant v = stored.value(i + offset);
            const std::optional<QVariant> fit = table.lenient ? v : fitted(v, c.kind);
            // The first bad value ends the whole read with an error; rows gathered before it stay
            // in all.rows, but ok() is then false.
            if (!fit) {
                all.error = QStringLiteral("The setting %1 of the table %2 holds '%3', which is not %4.")
                                .arg(c.name, table.name, v.toString(), kindWords(c.kind));
                return all;
            }
            values << *fit;
        }
        all.rows << Values(table, table.keyed ? stored.value(0) : QVariant(), values);
    }
    return all;
}

// A failed read becomes a failure Values and no rows a missing one; when there are several rows,
// the first is taken.
Values one(const AllValues &all, const Table &table)
{
    if (!all.ok())
        return Values::failure(table, all.error);
    if (all.rows.isEmpty())
        return Values::missing(table);
    return all.rows.first();
}
}

int Table::indexOf(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// E.g. for the port table: CREATE TABLE port (ID INTEGER PRIMARY KEY, portno INTEGER, rth INTEGER,
// rtse INTEGER, Setting TEXT, startstring INTEGER, endstring INTEGER, lenstr INTEGER) STRICT.
QString Table::createStatement() const
{
    QStringList defs;
    if (keyed)
        defs << QStringLiteral("ID INTEGER PRIMARY KEY");
    for (const Column &c : columns)
        defs << c.name + QLatin1Char(' ') + sqlType(c.kind);
    return QStringLiteral("CREATE TABLE %1 (%2) STRICT").arg(name, defs.join(QStringLiteral(", ")));
}

// Each enum and its table's columns come from the same list, so an enumerator's value is its
// column's index: int(Other::challan) is 1, the second column. The Table is built once, on the
// first call, and is not lenient.
#define WB_SETTINGS_TABLE(Enum, name, list, keyed)                                                                     \
    const Table &tableOf(Enum)                                                                                         \
    {                                                                                                                  \
        static const Table t{QStringLiteral(name), {list(WB_SETTINGS_COLUMN)}, keyed};                                 \
        return t;                                                                                                      \
    }
WB_SETTINGS_TABLE(Other, "other", WB_SETTINGS_OTHER, true)
WB_SETTINGS_TABLE(Port, "port", WB_SETTINGS_PORT, true)
WB_SETTINGS_TABLE(Sms, "smsset", WB_SETTINGS_SMS, true)
WB_SETTINGS_TABLE(Usb, "usbset", WB_SETTINGS_USB, true)
WB_SETTINGS_TABLE(MultiWeigh, "multiwe", WB_SETTINGS_MULTIWEIGH, true)
WB_SETTINGS_TABLE(BackupPath, "bpath", WB_SETTINGS_BACKUPPATH, true)
WB_SETTINGS_TABLE(Field, "fld", WB_SETTINGS_FIELD, true)
WB_SETTINGS_TABLE(Colour, "colour", WB_SETTINGS_COLOUR, true)
WB_SETTINGS_TABLE(Printer, "printer", WB_SETTINGS_PRINTER, true)
WB_SETTINGS_TABLE(Passwords, "passwd", WB_SETTINGS_PASSWORDS, false)
#undef WB_SETTINGS_TABLE
#undef WB_SETTINGS_COLUMN

#define WB_LAYOUT_TABLE(function, name, columns, kind, keyed)                                                          \
    const Table &function()                                                                                            \
    {                                                                                                                  \
        static const Table t = wide(QStringLiteral(name), LayoutColumns::columns(), Kind::kind, keyed);                \
        return t;                                                                                                      \
    }
WB_LAYOUT_TABLE(tabOrder, "tab", tabOrder, Whole, true)
WB_LAYOUT_TABLE(tabOrderDefaults, "tabdefault", tabOrder, Whole, false)
WB_LAYOUT_TABLE(panelPositions, "controls", panelPositions, Real, true)
WB_LAYOUT_TABLE(plainTicket, "ticket", plainTicket, Real, true)
WB_LAYOUT_TABLE(preprintedTicket, "preticket", preprintedTicket, Real, true)
#undef WB_LAYOUT_TABLE

QList<const Table *> tables()
{
    // Pointers to the function-local statics, which stay valid for the rest of the program;
    // Passwords comes first.
    return {&tableOf(Passwords{}),  &tableOf(Other{}), &tableOf(Port{}),
            &tableOf(Sms{}),        &tableOf(Usb{}),   &tableOf(MultiWeigh{}),
            &tableOf(BackupPath{}), &tableOf(Field{}), &tableOf(Colour{}),
            &tableOf(Printer{}),    &tabOrder(),       &tabOrderDefaults(),
            &panelPositions(),      &plainTicket(),    &preprintedTicket()};
}

// A linear, case-insensitive match against the names in tables(), so PASSWD finds passwd.
const Table *tableNamed(const QString &name)
{
    for (const Table *table : tables())
        if (table->name.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    return nullptr;
}

ColumnRef ColumnRef::named(const Table &t, const QString &name)
{
    const int index = t.indexOf(name);
    Q_ASSERT(index >= 0);
    return ColumnRef(t, index);
}

Values::Values(const Table &table, const QVariant &id, const QVariantList &values)
    : m_table(&table), m_id(id), m_values(values), m_found(true)
{
}

Values Values::failure(const Table &table, const QString &error)
{
    Values v;
    v.m_table = &table;
    v.m_failure = error;
    return v;
}

Values Values::missing(const Table &table)
{
    Values v;
    v.m_table = &table;
    return v;
}

// Empty for an ok row; for a missing port row it gives "The settings table port has no row."
QString Values::error() const
{
    if (!m_failure.isEmpty() || m_found)
        return m_failure;
    return QStringLiteral("The settings table %1 has no row.").arg(m_table ? m_table->name : QString());
}

// An unknown name gives index -1, for which QList::value gives Null.
QVariant Values::value(const QString &column) const { return m_table ? value(m_table->indexOf(column)) : QVariant(); }

QVariant Values::value(ColumnRef column) const
{
    Q_ASSERT(column.table == m_table);
    return column.table == m_table ? value(column.index) : QVariant();
}

// A Null, from the row or from a missing or failed read, is never off, so callers can tell an
// unset switch from one that is turned off.
bool Values::isOff(ColumnRef column) const
{
    const QVariant v = value(column);
    return !v.isNull() && !Stored::isTrue(v);
}

Values first(const Table &table)
{
    // A table without ID has no column to sort by, so limit 1 takes whichever row the database
    // returns first.
    return one(read(table, table.keyed ? QStringLiteral("order by ID limit 1") : QStringLiteral("limit 1"), {}), table);
}

Values row(const Table &table, const QVariant &id)
{
    Q_ASSERT(table.keyed);
    return one(read(table, QStringLiteral("where ID = ?"), {id}), table);
}

AllValues every(const Table &table) { return read(table, table.keyed ? QStringLiteral("order by ID") : QString(), {}); }

void Change::set(ColumnRef column, const QVariant &value)
{
    Q_ASSERT(column.table == m_table);
    // Setting a column again replaces its value, so each column appears once in the update.
    const int at = int(m_columns.indexOf(column.index));
    // A bool is stored as 1 or 0, the Yes/No form.
    const QVariant stored = value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : value;
    if (at >= 0) {
        m_values[at] = stored;
        return;
    }
    m_columns << column.index;
    m_values << stored;
}

SqlResult Change::run(const QVariant &id) const
{
    QStringList assignments;
    for (int index : m_columns)
        assignments << m_table->columns.at(index).name + QStringLiteral("=?");
    QVariantList params = m_values;
    // E.g. setting Other::ton and then Other::kggm gives update other set ton=?,kggm=? where ID=?
    // with params [ton, kggm, id].
    QString statement = QStringLiteral("update %1 set %2").arg(m_table->name, assignments.join(QLatin1Char(',')));
    // Without ID the update has no condition and changes every row, which in a one-row table such
    // as passwd is that row.
    if (m_table->keyed) {
        statement += QStringLiteral(" where ID=?");
        params << id;
    }
    return Sql::write(statement, params);
}

DeliveredRow delivered(const Table &table, const QVariant &id, const QList<std::pair<ColumnRef, QVariant>> &replaced)
{
    QStringList names;
    QVariantList values;
    if (table.keyed) {
        names << QStringLiteral("ID");
        values << id;
    }
    for (const Column &c : table.columns) {
        names << c.name;
        values << c.delivered;
    }
    // Replacements are indexed by position in the column list, one place past the ID when the
    // table is keyed.
    const int offset = table.keyed ? 1 : 0;
    for (const auto &[column, value] : replaced) {
        Q_ASSERT(column.table == &table);
        values[column.index + offset] = value;
    }
    // One placeholder per name; e.g. port with ID 1 gives insert into port
    // (ID,portno,rth,rtse,Setting,startstring,endstring,lenstr) values (?,?,?,?,?,?,?,?), bound to
    // 1, Null, 14, 1, "9600,N,8,1", 2, 8, 13.
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    return {QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table.name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values};
}
}
