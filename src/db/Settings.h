#pragma once

#include "db/Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

// The station's settings tables: rows of switches and values, not records. Each table's columns are
// listed once, below, as C(column, kind, delivered value); the database maker creates the tables and
// their delivered rows from these lists, and every read and write of a setting names its column
// through the table's enum, so that a misspelt column fails to compile.
// The lists are laid out by hand, a few columns to a line.
// clang-format off
#define WB_SETTINGS_OTHER(C)                                                                                          \
    C(transport, YesNo, 0) C(challan, YesNo, 0) C(source, YesNo, 0) C(destination, YesNo, 0) C(inout, YesNo, 0)      \
    C(bags, YesNo, 0) C(royalty, YesNo, 0) C(gwkey, Whole, int('*')) C(twkey, Whole, int('/'))                        \
    C(unlock, Whole, int('`')) C(company, Text, nullptr) C(addr, Text, nullptr) C(ton, YesNo, 1) C(kggm, YesNo, 0)    \
    C(revstring, YesNo, 0) C(p1, YesNo, 0) C(p2, YesNo, 1) C(usecharge, YesNo, 0) C(allowexcel, YesNo, 0)             \
    C(camimg, YesNo, 0) C(barcode, YesNo, 0) C(usetot, YesNo, 0) C(rfid, YesNo, 0) C(ethernet, YesNo, 0)              \
    C(estart, Whole, 2) C(eend, Whole, 8) C(adfield1, YesNo, 0) C(adfield2, YesNo, 0) C(adfield3, YesNo, 0)           \
    C(adfield4, YesNo, 0) C(adfield5, YesNo, 0) C(adfield6, YesNo, 0) C(actemail, YesNo, 0) C(email, Text, nullptr)   \
    C(subject, Text, nullptr) C(usecredit, YesNo, 0) C(chdb, YesNo, 0) C(vehtyp, YesNo, 0) C(usesap, YesNo, 0)        \
    C(useaudio, YesNo, 0) C(ipcam, YesNo, 0) C(ipcam2, YesNo, 0) C(ipcamport, Text, nullptr)                          \
    C(ipcamport2, Text, nullptr) C(ipcamadd, Text, nullptr) C(ipcamadd2, Text, nullptr) C(ipcamuse, Text, nullptr)    \
    C(ipcamuse2, Text, nullptr) C(ipcampas, Text, nullptr) C(ipcampas2, Text, nullptr) C(autotare, YesNo, 0)          \
    C(axle, YesNo, 0) C(nodecimal, Whole, 1)

// Indicators, on the port and over TCP (estart, eend above): the sign and weight, bytes 2 to 9, of a
// "STX sign W7 unit G/N status CR LF" frame; more than 13 bytes waiting hold a whole frame.
#define WB_SETTINGS_PORT(C)                                                                                           \
    C(portno, Whole, nullptr) C(rth, Whole, 14) C(rtse, YesNo, 1) C(Setting, Text, "9600,N,8,1")                      \
    C(startstring, Whole, 2) C(endstring, Whole, 8) C(lenstr, Whole, 13)

#define WB_SETTINGS_SMS(C)                                                                                            \
    C(sms, YesNo, 0) C(smsport, Whole, 5) C(apisms, YesNo, 0) C(apismsuid, Text, nullptr)                             \
    C(apismspwd, Text, nullptr) C(apismssid, Text, nullptr)

#define WB_SETTINGS_USB(C) C(usbcam, YesNo, 0)
#define WB_SETTINGS_MULTIWEIGH(C) C(multiweigh, YesNo, 0)
#define WB_SETTINGS_BACKUPPATH(C) C(backuppath, Text, nullptr)
#define WB_SETTINGS_FIELD(C) C(fieldname, Text, nullptr)

// Light grey screens, black text.
#define WB_SETTINGS_COLOUR(C)                                                                                         \
    C(color, Whole, 0xC0C0C0) C(txtcol, Whole, 0) C(foname, Text, "Arial") C(fosize, Real, 10.0)                      \
    C(fobold, YesNo, 0) C(foitalic, YesNo, 0)

// The ticket's body, heading and address fonts.
#define WB_SETTINGS_PRINTER(C)                                                                                        \
    C(foname, Text, "Arial") C(fosize, Real, 10.0) C(fobold, YesNo, 0) C(foitalic, YesNo, 0)                          \
    C(hfoname, Text, "Arial") C(hfosize, Real, 16.0) C(hfobold, YesNo, 1) C(hfoitalic, YesNo, 0)                      \
    C(addfoname, Text, "Arial") C(addfosize, Real, 10.0) C(addfobold, YesNo, 0) C(addfoitalic, YesNo, 0)

// One row without an ID; each column a salted hash, made by the maker from the password it is given.
#define WB_SETTINGS_PASSWORDS(C) C(unlockpass, Text, nullptr) C(delpass, Text, nullptr) C(cpanelpass, Text, nullptr)
// clang-format on

namespace Settings {

#define WB_SETTINGS_ENUMERATOR(column, kind, delivered) column,
enum class Other { WB_SETTINGS_OTHER(WB_SETTINGS_ENUMERATOR) };
enum class Port { WB_SETTINGS_PORT(WB_SETTINGS_ENUMERATOR) };
enum class Sms { WB_SETTINGS_SMS(WB_SETTINGS_ENUMERATOR) };
enum class Usb { WB_SETTINGS_USB(WB_SETTINGS_ENUMERATOR) };
enum class MultiWeigh { WB_SETTINGS_MULTIWEIGH(WB_SETTINGS_ENUMERATOR) };
enum class BackupPath { WB_SETTINGS_BACKUPPATH(WB_SETTINGS_ENUMERATOR) };
enum class Field { WB_SETTINGS_FIELD(WB_SETTINGS_ENUMERATOR) };
enum class Colour { WB_SETTINGS_COLOUR(WB_SETTINGS_ENUMERATOR) };
enum class Printer { WB_SETTINGS_PRINTER(WB_SETTINGS_ENUMERATOR) };
enum class Passwords { WB_SETTINGS_PASSWORDS(WB_SETTINGS_ENUMERATOR) };
#undef WB_SETTINGS_ENUMERATOR

// How a column is stored: Yes/No as 0/1, whole numbers (key codes, colour codes too), real numbers, text.
enum class Kind { YesNo, Whole, Real, Text };

struct Column
{
    QString name;
    Kind kind = Kind::Text;
    QVariant delivered;   // in the delivered database; Null when none
};

struct Table
{
    QString name;
    QList<Column> columns;
    bool keyed = true;   // an "ID INTEGER PRIMARY KEY" first
    // Positions and tab indexes: a value that is not a number is no failure of the row; its reader
    // leaves that control where it is.
    bool lenient = false;

    int indexOf(const QString &column) const;   // without regard to case; -1 when absent
    QString createStatement() const;
};

const Table &tableOf(Other);
const Table &tableOf(Port);
const Table &tableOf(Sms);
const Table &tableOf(Usb);
const Table &tableOf(MultiWeigh);
const Table &tableOf(BackupPath);
const Table &tableOf(Field);
const Table &tableOf(Colour);
const Table &tableOf(Printer);
const Table &tableOf(Passwords);
// The wide layout tables: positions and tab indexes, their columns from LayoutColumns.
const Table &tabOrder();   // tab
const Table &tabOrderDefaults();   // tabdefault, no ID
const Table &panelPositions();   // controls
const Table &plainTicket();   // ticket
const Table &preprintedTicket();   // preticket
// Every settings table, in the order the maker creates them.
QList<const Table *> tables();
// The settings table of that name; null when there is none.
const Table *tableNamed(const QString &name);

// One column of one settings table.
struct ColumnRef
{
    const Table *table = nullptr;
    int index = -1;

    ColumnRef() = default;
    template <typename C>
    ColumnRef(C column) : table(&tableOf(column)), index(int(column))
    {
    }
    ColumnRef(const Table &t, int i) : table(&t), index(i) {}
    // By name, for the wide layout tables whose columns are made from lists; the column must exist.
    static ColumnRef named(const Table &t, const QString &name);
    const Column &column() const { return table->columns.at(index); }
    QString name() const { return column().name; }
};

// One stored row of a settings table. A row that is missing or could not be read gives Null for
// every column; a stored value that does not fit its column's kind fails the read.
class Values
{
public:
    Values() = default;
    Values(const Table &table, const QVariant &id, const QVariantList &values);
    static Values failure(const Table &table, const QString &error);
    static Values missing(const Table &table);

    bool ok() const { return m_found && m_failure.isEmpty(); }
    bool found() const { return m_found; }
    // The statement failed or a stored value is bad; a missing row is no failure.
    bool failed() const { return !m_failure.isEmpty(); }
    // Why the row is not ok: the failure, or the missing row.
    QString error() const;
    const Table &table() const { return *m_table; }

    QVariant id() const { return m_id; }
    QVariant value(int index) const { return m_values.value(index); }
    QVariant value(const QString &column) const;   // Null for a column the table does not have
    QVariant value(ColumnRef column) const;

    // Yes/No: on only when it holds true; a Null is off.
    bool on(ColumnRef column) const { return Stored::isTrue(value(column)); }
    // Explicitly off: a Null is neither on nor off here.
    bool isOff(ColumnRef column) const;
    bool isNull(ColumnRef column) const { return value(column).isNull(); }
    QString text(ColumnRef column, const QString &ifNull = {}) const { return Stored::text(value(column), ifNull); }
    int whole(ColumnRef column, int ifNull = 0) const { return Stored::whole(value(column), ifNull); }
    double number(ColumnRef column, double ifNull = 0) const { return Stored::number(value(column), ifNull); }

private:
    const Table *m_table = nullptr;
    QVariant m_id;
    QVariantList m_values;
    bool m_found = false;
    QString m_failure;
};

// The first row in ID order (a table without ID: its one row).
Values first(const Table &table);
// The row with that ID.
Values row(const Table &table, const QVariant &id);

// Every row in ID order; error is set when the read failed.
struct AllValues
{
    QString error;
    QList<Values> rows;
    bool ok() const { return error.isEmpty(); }
};
AllValues every(const Table &table);

template <typename C>
Values first()
{
    return first(tableOf(C{}));
}
template <typename C>
Values row(const QVariant &id)
{
    return row(tableOf(C{}), id);
}
template <typename C>
AllValues every()
{
    return every(tableOf(C{}));
}

// One update of a settings row; values are bound. run() gives the statement's result, rows affected
// included, so that a caller can report a row that is not there.
class Change
{
public:
    explicit Change(const Table &table) : m_table(&table) {}
    template <typename C>
    static Change of()
    {
        return Change(tableOf(C{}));
    }

    void set(ColumnRef column, const QVariant &value);
    bool isEmpty() const { return m_columns.isEmpty(); }
    const Table &table() const { return *m_table; }
    // update <table> set ... where ID=? (a table without ID: its one row; id is ignored).
    SqlResult run(const QVariant &id = {}) const;

private:
    const Table *m_table;
    QList<int> m_columns;
    QVariantList m_values;
};

// The statement that creates the table's delivered row with that ID: the columns' delivered values,
// replaced by those given.
struct DeliveredRow
{
    QString statement;
    QVariantList values;
};
DeliveredRow delivered(const Table &table, const QVariant &id,
                       const QList<std::pair<ColumnRef, QVariant>> &replaced = {});
}
