/*
 * Converts between the weighing screen's box texts and slip values. parse() sends every box
 * through a Reader that shares ParsedSlip::failures by reference. A box that does not parse leaves
 * its value empty and adds one message, and reading goes on to the next box; text boxes only pass
 * through oneLine. shown() goes the other way, formatting numbers with Numbers::format and dates
 * and times with DateText. SlipTexts::time, which Reader uses and StoredSlip reuses, accepts two
 * time forms.
 */
#include "domain/weighing/SlipValues.h"

#include "platform/DateFormat.h"
#include "platform/Numbers.h"
#include "platform/PlainText.h"

namespace {
// A line end or tab typed or pasted into a box is kept as a space: no slip text holds one.
QString text(const QString &box) { return PlainText::oneLine(box); }

// Reads the boxes one by one and keeps every box that does not parse, so that one message names
// them all.
class Reader
{
public:
    explicit Reader(QStringList &failures) : m_failures(failures) {}

    // An empty or blank box gives no value and no failure; text that Numbers::read refuses gives
    // no value and a failure carrying Numbers' own reason.
    std::optional<double> number(const QString &text, const char *what, Numbers::Kind kind)
    {
        if (text.trimmed().isEmpty())
            return std::nullopt;
        const Result<double> value = Numbers::read(text, kind);
        if (!value.ok()) {
            refuse(what, text, value.error());
            return std::nullopt;
        }
        return value.value();
    }

    QDate date(const QString &text, const char *what)
    {
        if (text.trimmed().isEmpty())
            return {};
        const QDate date = DateText::fromShown(text);
        // A date that does not parse is still returned, invalid, alongside its failure.
        if (!date.isValid())
            fail(what, text, "a date");
        return date;
    }

    QTime time(const QString &text, const char *what)
    {
        const QTime time = SlipTexts::time(text);
        // The emptiness test comes after the parse, so a blank box is silently null while any
        // other unreadable text is a failure.
        if (!time.isValid() && !text.trimmed().isEmpty())
            fail(what, text, "a time");
        return time;
    }

    std::optional<qint64> slipNumber(const QString &text)
    {
        // There is no emptiness test here: an empty slip number box fails like unreadable text
        // whenever Numbers::whole gives none for it.
        const std::optional<qint64> value = Numbers::whole(text);
        if (!value)
            fail("slip number", text, "a whole number");
        return value;
    }

private:
    void fail(const char *what, const QString &text, const char *kind)
    {
        refuse(what, text, QStringLiteral("is not %1").arg(QLatin1String(kind)));
    }

    void refuse(const char *what, const QString &text, const QString &why)
    {
        // Example: what "tare time", text "25:99" and kind "a time" give: the tare time "25:99" is
        // not a time.
        m_failures << QStringLiteral("the %1 \"%2\" %3").arg(QLatin1String(what), text, why);
    }

    QStringList &m_failures;
};
}

ParsedSlip SlipTexts::parse() const
{
    ParsedSlip parsed;
    Reader read(parsed.failures);
    SlipValues &v = parsed.values;
    v.slipNo = read.slipNumber(slipNo);
    v.weighbridge = text(weighbridge);
    v.vehicleNo = text(vehicleNo);
    v.party = text(party);
    v.supplier = text(supplier);
    v.vehicleType = text(vehicleType);
    v.material = text(material);
    v.gross = read.number(gross, "gross weight", Numbers::Kind::Weight);
    v.grossMode = text(grossMode);
    v.grossDate = read.date(grossDate, "gross date");
    v.grossTime = read.time(grossTime, "gross time");
    v.tare = read.number(tare, "tare weight", Numbers::Kind::Weight);
    v.tareMode = text(tareMode);
    v.tareDate = read.date(tareDate, "tare date");
    v.tareTime = read.time(tareTime, "tare time");
    v.net = read.number(net, "net weight", Numbers::Kind::Weight);
    v.charge = read.number(charge, "charge", Numbers::Kind::Amount);
    v.pricePerTonne = read.number(pricePerTonne, "price per tonne", Numbers::Kind::Rate);
    v.amount = read.number(amount, "amount", Numbers::Kind::Amount);
    v.royaltyNo = text(royaltyNo);
    v.city = text(city);
    v.inOut = text(inOut);
    v.challan = text(challan);
    v.transporter = text(transporter);
    v.source = text(source);
    v.destination = text(destination);
    v.bags = text(bags);
    // Both arrays hold six entries, so each user field maps to the same index.
    for (std::size_t i = 0; i < userFields.size(); ++i)
        v.userFields.at(i) = text(userFields.at(i));
    v.picturePath = text(picturePath);
    v.payment = text(payment);
    v.operatorName = text(operatorName);
    v.mobile = text(mobile);
    return parsed;
}

SlipTexts SlipTexts::shown(const SlipValues &v)
{
    SlipTexts t;
    // A slip without a number shows an empty box.
    t.slipNo = v.slipNo ? QString::number(*v.slipNo) : QString();
    t.weighbridge = v.weighbridge;
    t.vehicleNo = v.vehicleNo;
    t.party = v.party;
    t.supplier = v.supplier;
    t.vehicleType = v.vehicleType;
    t.material = v.material;
    t.gross = number(v.gross);
    t.grossMode = v.grossMode;
    t.grossDate = DateText::shown(v.grossDate);
    t.grossTime = DateText::time(v.grossTime);
    t.tare = number(v.tare);
    t.tareMode = v.tareMode;
    t.tareDate = DateText::shown(v.tareDate);
    t.tareTime = DateText::time(v.tareTime);
    t.net = number(v.net);
    t.charge = number(v.charge);
    t.pricePerTonne = number(v.pricePerTonne);
    t.amount = number(v.amount);
    t.royaltyNo = v.royaltyNo;
    t.city = v.city;
    t.inOut = v.inOut;
    t.challan = v.challan;
    t.transporter = v.transporter;
    t.source = v.source;
    t.destination = v.destination;
    t.bags = v.bags;
    t.userFields = v.userFields;
    t.picturePath = v.picturePath;
    t.payment = v.payment;
    t.operatorName = v.operatorName;
    t.mobile = v.mobile;
    return t;
}

// No value shows as an empty box, matching parse(), which reads an empty box as no value.
QString SlipTexts::number(const std::optional<double> &value) { return value ? Numbers::format(*value) : QString(); }

QTime SlipTexts::time(const QString &text)
{
    const QTime time = DateText::fromTime(text);
    // A text that DateText::fromTime refuses gets a second try as H:mm, so "7:05" can still be
    // read; anything else is null.
    return time.isValid() ? time : QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
}
