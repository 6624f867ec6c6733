#include "domain/weighing/SlipStore.h"

#include "db/Sql.h"
#include "domain/accounts/PrepaidBalance.h"
#include "domain/weighing/SettingsRow.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Numbers.h"

#include <QList>
#include <QPair>

namespace {
using Columns = QList<QPair<QString, QVariant>>;

// Turns box texts into stored values; the first text that cannot be turned says why the slip fails.
class Conversion
{
public:
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // A shown date as ISO; an empty box has no date.
    QVariant date(const QString &text, const QString &what)
    {
        if (text.trimmed().isEmpty())
            return QVariant(QMetaType(QMetaType::QString));
        const QString iso = DateText::shownToStored(text);
        if (iso.isEmpty())
            fail(QStringLiteral("the %1 \"%2\" is not a date").arg(what, text));
        return iso;
    }

    // HH:mm; an empty box has no time.
    QVariant time(const QString &text, const QString &what)
    {
        if (text.trimmed().isEmpty())
            return QVariant(QMetaType(QMetaType::QString));
        QTime t = DateText::fromTime(text);
        if (!t.isValid())
            t = QTime::fromString(text.trimmed(), QStringLiteral("H:mm"));
        if (!t.isValid()) {
            fail(QStringLiteral("the %1 \"%2\" is not a time").arg(what, text));
            return {};
        }
        return DateText::time(t);
    }

    // The whole text must be a number. An empty box counts 0: a hidden box (charge, price) left
    // empty by a loaded slip must not keep the slip from ever being completed.
    QVariant number(const QString &text, const QString &what)
    {
        if (text.trimmed().isEmpty())
            return 0.0;
        const std::optional<double> v = Numbers::parse(text);
        if (!v) {
            fail(QStringLiteral("the %1 \"%2\" is not a number").arg(what, text));
            return {};
        }
        return *v;
    }

    // The slip number by the same rule, and whole.
    QVariant slipNumber(const QString &text)
    {
        const std::optional<qint64> value = Numbers::whole(text);
        if (!value) {
            fail(QStringLiteral("the slip number \"%1\" is not a whole number").arg(text));
            return {};
        }
        return *value;
    }

private:
    void fail(const QString &why)
    {
        if (m_error.isEmpty())
            m_error = why;
    }
    QString m_error;
};

// An empty box is stored as empty text: a null string would be bound as Null.
QVariant text(const QString &box) { return box.isNull() ? QString(QLatin1String("")) : box; }

// Columns that every insert and update write alike.
void addEntryColumns(Columns &c, const SlipValues &s)
{
    c << QPair<QString, QVariant>(QStringLiteral("inout"), text(s.inOut))
      << QPair<QString, QVariant>(QStringLiteral("challan"), text(s.challan))
      << QPair<QString, QVariant>(QStringLiteral("transporter"), text(s.transporter))
      << QPair<QString, QVariant>(QStringLiteral("source"), text(s.source))
      << QPair<QString, QVariant>(QStringLiteral("desti"), text(s.destination))
      << QPair<QString, QVariant>(QStringLiteral("bags"), text(s.bags));
}

void addUserFieldsAndPayment(Columns &c, const SlipValues &s)
{
    for (int i = 0; i < int(s.userFields.size()); ++i)
        c << QPair<QString, QVariant>(QStringLiteral("adfield%1").arg(i + 1), text(s.userFields.at(i)));
    c << QPair<QString, QVariant>(QStringLiteral("trans"), text(s.payment))
      << QPair<QString, QVariant>(QStringLiteral("wb"), text(s.weighbridge));
}

Columns insertColumns(const SlipValues &s, SlipStore::Dates dates, Conversion &convert)
{
    using Dates = SlipStore::Dates;
    Columns c;
    c << qMakePair(QStringLiteral("ID"), convert.slipNumber(s.slipNo))
      << qMakePair(QStringLiteral("cust_name"), text(s.party))
      << qMakePair(QStringLiteral("veh_type"), text(s.vehicleType))
      << qMakePair(QStringLiteral("veh_no"), text(s.vehicleNo))
      << qMakePair(QStringLiteral("product"), text(s.material));
    const QVariant grossDate = convert.date(s.grossDate, QStringLiteral("gross date"));
    const QVariant tareDate = convert.date(s.tareDate, QStringLiteral("tare date"));
    if (dates != Dates::WithoutGross)
        c << qMakePair(QStringLiteral("gwtdate"), grossDate);
    c << qMakePair(QStringLiteral("gwttime"), convert.time(s.grossTime, QStringLiteral("gross time")))
      << qMakePair(QStringLiteral("gwt"), convert.number(s.gross, QStringLiteral("gross weight")));
    if (dates != Dates::GrossOnly)
        c << qMakePair(QStringLiteral("twtdate"), tareDate);
    c << qMakePair(QStringLiteral("twttime"), convert.time(s.tareTime, QStringLiteral("tare time")))
      << qMakePair(QStringLiteral("twt"), convert.number(s.tare, QStringLiteral("tare weight")))
      << qMakePair(QStringLiteral("nwt"), convert.number(s.net, QStringLiteral("net weight")))
      << qMakePair(QStringLiteral("charge"), convert.number(s.charge, QStringLiteral("charge")))
      << qMakePair(QStringLiteral("fmode"), text(s.grossMode))
      << qMakePair(QStringLiteral("smode"), text(s.tareMode))
      << qMakePair(QStringLiteral("noedit"), QVariant(SlipStore::state(s)))
      << qMakePair(QStringLiteral("lno"), text(s.royaltyNo))
      << qMakePair(QStringLiteral("lcity"), text(s.city))
      << qMakePair(QStringLiteral("lname"), text(s.supplier))
      << qMakePair(QStringLiteral("use"), text(s.operatorName))
      // The date of the first weighing: the tare's when the gross came later.
      << qMakePair(QStringLiteral("slpdt"), dates == Dates::WithoutGross ? tareDate : grossDate)
      << qMakePair(QStringLiteral("pic"), text(s.picturePath));
    addEntryColumns(c, s);
    if (dates == Dates::Both)
        c << qMakePair(QStringLiteral("ratept"), convert.number(s.pricePerTonne, QStringLiteral("price per tonne")))
          << qMakePair(QStringLiteral("totamt"), convert.number(s.amount, QStringLiteral("amount")));
    addUserFieldsAndPayment(c, s);
    return c;
}

// The user of the first weighing, its date and the picture stay as the insert wrote them.
Columns updateColumns(const SlipValues &s, SlipStore::Dates dates, Conversion &convert)
{
    using Dates = SlipStore::Dates;
    Columns c;
    c << qMakePair(QStringLiteral("cust_name"), text(s.party))
      << qMakePair(QStringLiteral("veh_type"), text(s.vehicleType))
      << qMakePair(QStringLiteral("veh_no"), text(s.vehicleNo))
      << qMakePair(QStringLiteral("product"), text(s.material))
      << qMakePair(QStringLiteral("gwt"), convert.number(s.gross, QStringLiteral("gross weight")))
      << qMakePair(QStringLiteral("twt"), convert.number(s.tare, QStringLiteral("tare weight")))
      << qMakePair(QStringLiteral("nwt"), convert.number(s.net, QStringLiteral("net weight")))
      << qMakePair(QStringLiteral("fmode"), text(s.grossMode))
      << qMakePair(QStringLiteral("smode"), text(s.tareMode));
    if (dates != Dates::WithoutGross)
        c << qMakePair(QStringLiteral("gwtdate"), convert.date(s.grossDate, QStringLiteral("gross date")));
    c << qMakePair(QStringLiteral("gwttime"), convert.time(s.grossTime, QStringLiteral("gross time")));
    if (dates != Dates::GrossOnly)
        c << qMakePair(QStringLiteral("twtdate"), convert.date(s.tareDate, QStringLiteral("tare date")));
    c << qMakePair(QStringLiteral("twttime"), convert.time(s.tareTime, QStringLiteral("tare time")))
      << qMakePair(QStringLiteral("noedit"), QVariant(SlipStore::state(s)))
      << qMakePair(QStringLiteral("lno"), text(s.royaltyNo))
      << qMakePair(QStringLiteral("lcity"), text(s.city))
      << qMakePair(QStringLiteral("lname"), text(s.supplier))
      << qMakePair(QStringLiteral("charge"), convert.number(s.charge, QStringLiteral("charge")))
      << qMakePair(QStringLiteral("secweighby"), text(s.operatorName));
    addEntryColumns(c, s);
    if (dates == Dates::Both)
        c << qMakePair(QStringLiteral("ratept"), convert.number(s.pricePerTonne, QStringLiteral("price per tonne")))
          << qMakePair(QStringLiteral("totamt"), convert.number(s.amount, QStringLiteral("amount")));
    addUserFieldsAndPayment(c, s);
    return c;
}

SqlResult insertRow(const Columns &columns)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto &[name, v] : columns) {
        names << name;
        marks << QStringLiteral("?");
        values << v;
    }
    return Sql::run(QStringLiteral("insert into weight (%1) values (%2)").arg(names.join(u','), marks.join(u',')),
                    values);
}

SqlResult updateRow(const Columns &columns, const QVariant &slip, const QVariant &weighbridge)
{
    QStringList sets;
    QVariantList values;
    for (const auto &[name, v] : columns) {
        sets << name + QStringLiteral("=?");
        values << v;
    }
    values << slip << weighbridge;
    return Sql::run(QStringLiteral("update weight set %1 where ID=? and wb=?").arg(sets.join(u',')), values);
}

using Outcome = SlipStore::Outcome;

Outcome failure(const QString &why)
{
    Outcome o;
    o.kind = Outcome::Kind::Failed;
    o.error = why;
    return o;
}

// The last tare other than 0 of each vehicle, for the next time it comes without waiting to be weighed empty.
QString rememberTare(const SlipValues &s)
{
    const std::optional<double> tare = Numbers::parse(s.tare);
    if (!tare || *tare == 0)
        return {};
    const SqlResult r = Sql::run(QStringLiteral("insert into veh (vehno, twt) values (?, ?) "
                                                "on conflict (vehno) do update set twt=excluded.twt"),
                                 {text(s.vehicleNo), *tare});
    return r.ok ? QString() : r.error;
}

QString bookUsage(const SlipValues &s)
{
    const std::optional<double> charge = s.charge.trimmed().isEmpty() ? 0.0 : Numbers::parse(s.charge);
    if (!charge)
        return QStringLiteral("the charge \"%1\" is not a number").arg(s.charge);
    const QDateTime now = Clock::instance().now();
    const SqlResult r = Sql::run(QStringLiteral("insert into prepaidusage (slipno, party, usageamt, usedate, usetime) "
                                                "values (?, ?, ?, ?, ?)"),
                                 {text(s.slipNo), text(s.party), *charge, DateText::stored(now.date()),
                                  DateText::time(now.time())});
    if (!r.ok)
        return r.error;
    const PrepaidBalance::Result balance = PrepaidBalance::recompute(s.party);
    return balance.ok ? QString() : balance.error;
}
}

SlipStore::Dates SlipStore::datesOf(const SlipValues &slip)
{
    if (slip.grossDate.trimmed().isEmpty())
        return Dates::WithoutGross;
    if (slip.tareDate.trimmed().isEmpty())
        return Dates::GrossOnly;
    return Dates::Both;
}

QString SlipStore::state(const SlipValues &slip)
{
    if (Numbers::leading(slip.gross) == 0)
        return QStringLiteral("nogross");
    if (Numbers::leading(slip.tare) != 0)
        return QStringLiteral("complete");
    return QStringLiteral("notare");
}

SlipStore::Outcome SlipStore::store(const Request &request)
{
    const SlipValues &s = request.slip;
    if (request.mode == Mode::None)
        return {};

    Sql::Transaction tx;
    if (!tx.isActive())
        return failure(tx.error());

    Outcome done;
    Conversion convert;
    if (request.mode == Mode::New) {
        const QVariant number = convert.slipNumber(s.slipNo);
        if (convert.failed())
            return failure(convert.error());
        const SqlResult taken =
            request.duplicateOnAnyWeighbridge
                ? Sql::run(QStringLiteral("select 1 from weight where ID=? limit 1"), {number})
                : Sql::run(QStringLiteral("select 1 from weight where ID=? and wb=? limit 1"),
                           {number, text(s.weighbridge)});
        if (!taken.ok)
            return failure(taken.error);
        if (!taken.isEmpty()) {
            done.kind = Outcome::Kind::Duplicate;
            return done;
        }
        const Columns columns = insertColumns(s, datesOf(s), convert);
        if (convert.failed())
            return failure(convert.error());
        const SqlResult inserted = insertRow(columns);
        if (!inserted.ok)
            return failure(inserted.error);
        if (inserted.rowsAffected != 1)
            return failure(QStringLiteral("the slip was not written"));
        done.kind = Outcome::Kind::Inserted;
    } else {
        const QVariant slip = convert.slipNumber(s.slipNo);
        const Columns columns = updateColumns(s, datesOf(s), convert);
        if (convert.failed())
            return failure(convert.error());
        const SqlResult updated = updateRow(columns, slip, text(s.weighbridge));
        if (!updated.ok)
            return failure(updated.error);
        if (updated.rowsAffected == 0)
            return failure(QStringLiteral("slip %1 of weighbridge %2 is not stored").arg(s.slipNo, s.weighbridge));
        done.kind = Outcome::Kind::Updated;
    }

    if (const QString error = rememberTare(s); !error.isEmpty())
        return failure(error);

    if (request.prepaidUsage) {
        const SettingsRow other = SettingsRow::read(QStringLiteral("other"));
        if (!other.ok())
            return failure(other.error());
        if (other.on(QStringLiteral("usecredit"))) {
            if (const QString error = bookUsage(s); !error.isEmpty())
                return failure(error);
            done.prepaidBooked = true;
        }
    }

    if (!tx.commit())
        return failure(tx.error());
    return done;
}
