/*
 * Reads one row of `weight` by slip number and weighbridge and turns its columns into SlipValues.
 * Texts go through StoredText::shown, and dates and times are parsed from that text. Numbers are
 * first told apart as a Null column or a stored value, and only then does the weight rule or the
 * charge rule apply.
 */
#include "domain/weighing/StoredSlip.h"

#include "db/Sql.h"
#include "domain/weighing/StoredText.h"
#include "platform/DateFormat.h"

namespace StoredSlip {
Result<std::optional<SlipValues>> read(double slipNumber, const QString &weighbridge)
{
    const SqlResult r = Sql::run(QStringLiteral("select * from weight where ID=? and wb=?"), {slipNumber, weighbridge});
    if (!r.ok)
        return Failure{r.error};
    // No such row gives an empty optional, kept apart from a database failure.
    if (r.isEmpty())
        return std::optional<SlipValues>();

    auto text = [&r](const char *column) { return StoredText::shown(r.first(QString::fromLatin1(column))); };
    auto value = [&r](const char *column) -> std::optional<double> {
        const QVariant stored = r.first(QString::fromLatin1(column));
        if (stored.isNull())
            return std::nullopt;
        return stored.toDouble();
    };
    // A weight, price or amount never stored counts 0; a charge never stored stays empty.
    auto weight = [&value](const char *column) { return value(column).value_or(0); };
    SlipValues v;
    // The ID column is read back as a whole number, while the lookup binds slipNumber as given.
    v.slipNo = r.first(QStringLiteral("ID")).toLongLong();
    v.weighbridge = text("wb");
    v.party = text("cust_name");
    v.material = text("product");
    v.vehicleNo = text("veh_no");
    v.vehicleType = text("veh_type");
    v.gross = weight("gwt");
    v.tare = weight("twt");
    v.net = weight("nwt");
    v.charge = value("charge");
    v.grossMode = text("fmode");
    v.tareMode = text("smode");
    v.royaltyNo = text("lno");
    v.city = text("lcity");
    v.supplier = text("lname");
    v.grossDate = DateText::fromStored(text("gwtdate"));
    v.grossTime = SlipTexts::time(text("gwttime"));
    v.tareDate = DateText::fromStored(text("twtdate"));
    v.tareTime = SlipTexts::time(text("twttime"));
    v.picturePath = text("pic");
    v.inOut = text("inout");
    v.challan = text("challan");
    v.transporter = text("transporter");
    v.source = text("source");
    v.destination = text("desti");
    v.bags = text("bags");
    v.pricePerTonne = weight("ratept");
    v.amount = weight("totamt");
    // adfield1 to adfield6 go to userFields indices 0 to 5.
    for (int i = 0; i < 6; ++i)
        v.userFields[i] = text(QByteArray("adfield" + QByteArray::number(i + 1)).constData());
    v.payment = text("trans");
    return std::optional<SlipValues>(std::move(v));
}
}
