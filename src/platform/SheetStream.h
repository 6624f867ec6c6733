#pragma once

#include "platform/XmlScan.h"

#include <QByteArray>
#include <QString>

#include <functional>

// One row of a sheet's XML, as its own copy.
struct SheetRow
{
    int number = 0;
    bool numbered = false;   // its number is written, not implied by its order
    int firstColumn = 0;   // of its leftmost and rightmost cell; 0 when it has none
    int lastColumn = 0;
    QByteArray text;   // the row element
};

struct SheetCell
{
    XmlScan::Tag tag;
    qsizetype end;   // after the cell element
    int column;
    bool numbered;   // its reference is written
};

// Every cell of a row in order, with a scanner over the row's text; false when a cell is damaged or
// `each` returns false.
bool eachCell(const SheetRow &row, const std::function<bool(const XmlScan::Scanner &, const SheetCell &)> &each);

// A worksheet's XML read once from start to end, a row at a time, with every tag and cell reference
// inside the sheet data checked: a sheet of any size is read in little memory.
class SheetStream
{
public:
    // Bytes read into `to`; 0 at the end; -1 on a failure.
    using Source = std::function<qsizetype(char *to, qsizetype room)>;
    explicit SheetStream(Source source);
    static Source fromBytes(const QByteArray &bytes);

    // Reads up to the sheet data.
    bool start(QString *error);
    // 1: *row is the next row; 0: the sheet data ended and `tail` holds the rest; -1: damaged.
    int next(SheetRow *row, QString *error);

    QByteArray head;   // the text before the sheetData tag
    QByteArray prefix;   // of the sheet's elements, such as "x:"
    qsizetype dimensionRef = -1;   // where the dimension's range stands in `head`
    qsizetype dimensionRefLength = 0;
    QByteArray tail;   // after the sheet data

    static const QString damaged;   // the message for a sheet that cannot be read

private:
    enum class Scan { Row, End, Damaged, Truncated };
    bool more();
    Scan scanRow(SheetRow *row, qsizetype *end, QString *why);
    int finish(qsizetype from, QString *error);

    Source m_source;
    QByteArray m_buffer;
    qsizetype m_at = 0;
    qsizetype m_piece = 64 << 10;
    int m_number = 0;
    bool m_ended = false;
    bool m_failed = false;
    bool m_dataClosed = false;
};
