#pragma once

#include "db/Sql.h"
#include "platform/Result.h"

#include <QStringList>
#include <optional>

// One RFID card's row: what the unattended weighing puts on a slip for it. Texts are stored as
// typed (empty, never Null) but for control characters, which become spaces; an empty price, tare
// or charge is Null.
struct RfidTag
{
    // In the table's column order: ID, veh_no, party, product, lname, transporter, source, desti.
    QStringList texts;
    QVariant ratePerTonne;
    QVariant tare;
    QVariant charge;

    QString id() const { return texts.value(0); }
    // The eleven values in column order. Refused ("Enter Numeric Values") when a number box holds no
    // number; a number beyond its ceiling is refused with its box named.
    static Result<RfidTag> fromBoxes(const QStringList &values);
};

// The statements of the RFID tag master on rfiddata and on the card users in use.
class RfidTags
{
public:
    static const QStringList &columns();

    SqlResult tagsWithId(const QString &id) const;
    // The tag row and, unless its number is a user name already, a card user of that name with
    // no password and no rights: both are stored or neither. True when the card user was made,
    // false when the tag number was a user name already.
    Result<bool> addWithCardUser(const RfidTag &tag) const;
    // Every value but the tag number.
    SqlResult update(const RfidTag &tag) const;
    SqlResult remove(const QString &id) const;
};
