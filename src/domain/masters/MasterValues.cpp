#include "domain/masters/MasterValues.h"

#include "platform/Numbers.h"

namespace MasterValues {

QVariant text(const QString &box)
{
    // A null QString would be bound as Null.
    return box.isNull() ? QString(QLatin1String("")) : box;
}

std::optional<QVariant> number(const QString &box)
{
    if (box.trimmed().isEmpty())
        return QVariant();
    const std::optional<double> value = Numbers::parse(box);
    if (!value)
        return std::nullopt;
    return QVariant(*value);
}

std::optional<qint64> wholeNumber(const QString &box) { return Numbers::whole(box); }

QString shown(const QVariant &stored, const QString &ifNull)
{
    if (stored.isNull())
        return ifNull;
    bool isNumber = false;
    const double value = stored.toDouble(&isNumber);
    const QMetaType::Type type = QMetaType::Type(stored.typeId());
    if (isNumber && (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int))
        return Numbers::format(value);
    return stored.toString();
}
}
