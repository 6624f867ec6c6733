/*
 * Turns box texts into bound values and stored values back into box texts. Number boxes are
 * checked through Numbers, and failures carry their message.
 */
#include "domain/masters/MasterValues.h"

#include "domain/masters/MasterMessages.h"
#include "platform/PlainText.h"

namespace MasterValues {

QVariant text(const QString &box)
{
    // A null QString would be bound as Null.
    return box.isNull() ? QString(QLatin1String("")) : box;
}

QVariant stored(const QString &box) { return text(PlainText::oneLine(box)); }

Result<QVariant> number(const QString &box, Numbers::Kind kind, const QString &name)
{
    // A blank or whitespace-only box gives an invalid QVariant, which binds as Null; this is not a
    // failure.
    if (box.trimmed().isEmpty())
        return QVariant();
    const Result<double> value = Numbers::readBox(box, kind, name, MasterMessages::notNumeric);
    if (!value.ok())
        return value.failure();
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
    // Only genuinely numeric types are formatted. A stored text such as "007" comes back as it was
    // stored.
    if (isNumber && (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int))
        return Numbers::format(value);
    return stored.toString();
}
}
