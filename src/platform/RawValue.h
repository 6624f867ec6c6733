#pragma once

#include "platform/Result.h"

#include <QDate>
#include <QList>
#include <QVariant>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One value as it is stored, without Qt's value type: what large reads hand on a row at a time, so
// that a text goes from the database to a sheet as UTF-8 bytes.
struct RawValue
{
    enum class Kind : quint8 { Null, Whole, Real, Text, Blob, Truth, Date };
    Kind kind = Kind::Null;
    qint64 whole = 0;   // Whole; Truth 0 or 1; Date: days since 30 December 1899
    double real = 0;   // Real
    std::string_view text;   // Text (UTF-8) or Blob; valid only during the call it is handed to
};
using RawRow = std::span<const RawValue>;

// Rows of Qt values turned into raw ones, with room for their texts kept from row to row.
class RawRowOf
{
public:
    RawRow operator()(const QVariantList &row);

private:
    std::vector<RawValue> m_values;
    std::vector<std::string> m_texts;
};

// Rows made one at a time, each handed to `take` (which may move from it), or a failure with its own
// message: so that rows are never all in memory.
using RowTake = std::function<void(QVariantList &row)>;
using RowMaker = std::function<Result<void>(const RowTake &take)>;
// The same with rows of raw values, as a large read hands them on.
using RawTake = std::function<void(RawRow row)>;
using RawRowMaker = std::function<Result<void>(const RawTake &take)>;
// The rows of `make` handed on as raw values.
RawRowMaker asRawRows(const RowMaker &make);

// The number a sheet stores for a date: days since 30 December 1899.
namespace SheetDate {
qint64 serial(const QDate &date);
QDate fromSerial(double serial);   // invalid beyond the years a sheet can show
QDate date(qint64 days);   // any number of days, before the origin too
}
