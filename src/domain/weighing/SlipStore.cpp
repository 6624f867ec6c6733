/*
 * Writes a slip read from the weighing screen into the `weight` table and the tables that follow
 * from it. store() opens a transaction. For a new slip it checks the number for a duplicate and
 * inserts; for an edit it updates the row of the same number and weighbridge and dates its first
 * weighing. After either, it remembers the vehicle's tare and, when asked and enabled, books the
 * prepaid charge. insertColumns and updateColumns build the column lists, with datesOf deciding
 * which date, price and amount columns join; insertRow and updateRow turn a list into one
 * statement with bound values. Every failing step returns before the commit is reached.
 */
#include "domain/weighing/SlipStore.h"

#include "db/Sql.h"
#include "domain/accounts/PrepaidBalance.h"
#include "domain/weighing/SaveChecks.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"

#include <QList>
#include <QPair>

namespace {
using Columns = QList<QPair<QString, QVariant>>;

// A number box left empty is stored as 0: a hidden box (charge, price) left empty by a loaded slip
// must not keep the slip from ever being completed.
QVariant storedNumber(const std::optional<double> &value) { return value.value_or(0); }

// A date or time never taken is stored as Null.
const QVariant never = QVariant(QMetaType(QMetaType::QString));
// Both use DateText's stored forms; an invalid or null date or time becomes the typed Null above.
QVariant storedDate(const QDate &d) { return d.isValid() ? QVariant(DateText::stored(d)) : never; }
QVariant storedTime(const QTime &t) { return t.isValid() ? QVariant(DateText::time(t)) : never; }

// An empty box is stored as empty text: a null string would be bound as Null.
QVariant text(const QString &box) { return box.isNull() ? QString(QLatin1String("")) : box; }

// Columns that every insert and update write alike.
void addEntryColumns(Columns &c, const SlipValues &s)
{
    // The same six columns are written on insert and update, so an edit always rewrites them from
    // the boxes.
    c << QPair<QString, QVariant>(QStringLiteral("inout"), text(s.inOut))
      << QPair<QString, QVariant>(QStringLiteral("challan"), text(s.challan))
      << QPair<QString, QVariant>(QStringLiteral("transporter"), text(s.transporter))
      << QPair<QString, QVariant>(QStringLiteral("source"), text(s.source))
      << QPair<QString, QVariant>(QStringLiteral("desti"), text(s.destination))
      << QPair<QString, QVariant>(QStringLiteral("bags"), text(s.bags));
}

void addUserFieldsAndPayment(Columns &c, const SlipValues &s)
{
    // userFields index 0 goes to adfield1, index 5 to adfield6.
    for (int i = 0; i < int(s.userFields.size()); ++i)
        c << QPair<QString, QVariant>(QStringLiteral("adfield%1").arg(i + 1), text(s.userFields.at(i)));
    c << QPair<QString, QVariant>(QStringLiteral("trans"), text(s.payment))
      << QPair<QString, QVariant>(QStringLiteral("wb"), text(s.weighbridge));
}

Columns insertColumns(const SlipValues &s, SlipStore::Dates dates)
{
    using Dates = SlipStore::Dates;
    Columns c;
    // ID is written only here; *s.slipNo relies on store() having refused a slip without a number.
    c << qMakePair(QStringLiteral("ID"), QVariant(*s.slipNo)) << qMakePair(QStringLiteral("cust_name"), text(s.party))
      << qMakePair(QStringLiteral("veh_type"), text(s.vehicleType))
      << qMakePair(QStringLiteral("veh_no"), text(s.vehicleNo))
      << qMakePair(QStringLiteral("product"), text(s.material));
    const QVariant grossDate = storedDate(s.grossDate);
    const QVariant tareDate = storedDate(s.tareDate);
    // An omitted column takes the table's default on insert. Example: a tare-first slip
    // (WithoutGross) writes no gwtdate, but still writes gwttime and gwt, the latter as 0 when the
    // box is empty.
    if (dates != Dates::WithoutGross)
        c << qMakePair(QStringLiteral("gwtdate"), grossDate);
    c << qMakePair(QStringLiteral("gwttime"), storedTime(s.grossTime))
      << qMakePair(QStringLiteral("gwt"), storedNumber(s.gross));
    if (dates != Dates::GrossOnly)
        c << qMakePair(QStringLiteral("twtdate"), tareDate);
    c << qMakePair(QStringLiteral("twttime"), storedTime(s.tareTime))
      << qMakePair(QStringLiteral("twt"), storedNumber(s.tare)) << qMakePair(QStringLiteral("nwt"), storedNumber(s.net))
      << qMakePair(QStringLiteral("charge"), storedNumber(s.charge))
      << qMakePair(QStringLiteral("fmode"), text(s.grossMode)) << qMakePair(QStringLiteral("smode"), text(s.tareMode))
      << qMakePair(QStringLiteral("noedit"), QVariant(SlipStore::state(s)))
      << qMakePair(QStringLiteral("lno"), text(s.royaltyNo)) << qMakePair(QStringLiteral("lcity"), text(s.city))
      << qMakePair(QStringLiteral("lname"), text(s.supplier))
      << qMakePair(QStringLiteral("use"), text(s.operatorName))
      // The date of the first weighing: the tare's when the gross came later.
      << qMakePair(QStringLiteral("slpdt"), dates == Dates::WithoutGross ? tareDate : grossDate)
      << qMakePair(QStringLiteral("pic"), text(s.picturePath));
    addEntryColumns(c, s);
    // Price and amount are written only once both weighings carry a date.
    if (dates == Dates::Both)
        c << qMakePair(QStringLiteral("ratept"), storedNumber(s.pricePerTonne))
          << qMakePair(QStringLiteral("totamt"), storedNumber(s.amount));
    addUserFieldsAndPayment(c, s);
    return c;
}

// The user of the first weighing, its date and the picture stay as the insert wrote them; a slip
// stored without a weight gets the date once it holds one.
Columns updateColumns(const SlipValues &s, SlipStore::Dates dates)
{
    using Dates = SlipStore::Dates;
    // Leaves out ID, `use`, slpdt and pic; the operator of this save goes to secweighby instead.
    Columns c;
    c << qMakePair(QStringLiteral("cust_name"), text(s.party))
      << qMakePair(QStringLiteral("veh_type"), text(s.vehicleType))
      << qMakePair(QStringLiteral("veh_no"), text(s.vehicleNo))
      << qMakePair(QStringLiteral("product"), text(s.material))
      << qMakePair(QStringLiteral("gwt"), storedNumber(s.gross))
      << qMakePair(QStringLiteral("twt"), storedNumber(s.tare)) << qMakePair(QStringLiteral("nwt"), storedNumber(s.net))
      << qMakePair(QStringLiteral("fmode"), text(s.grossMode)) << qMakePair(QStringLiteral("smode"), text(s.tareMode));
    // A date not carried leaves the stored date as it was, unlike the times, which are always
    // written, as Null when empty.
    if (dates != Dates::WithoutGross)
        c << qMakePair(QStringLiteral("gwtdate"), storedDate(s.grossDate));
    c << qMakePair(QStringLiteral("gwttime"), storedTime(s.grossTime));
    if (dates != Dates::GrossOnly)
        c << qMakePair(QStringLiteral("twtdate"), storedDate(s.tareDate));
    c << qMakePair(QStringLiteral("twttime"), storedTime(s.tareTime))
      << qMakePair(QStringLiteral("noedit"), QVariant(SlipStore::state(s)))
      << qMakePair(QStringLiteral("lno"), text(s.royaltyNo)) << qMakePair(QStringLiteral("lcity"), text(s.city))
      << qMakePair(QStringLiteral("lname"), text(s.supplier))
      << qMakePair(QStringLiteral("charge"), storedNumber(s.charge))
      << qMakePair(QStringLiteral("secweighby"), text(s.operatorName));
    addEntryColumns(c, s);
    if (dates == Dates::Both)
        c << qMakePair(QStringLiteral("ratept"), storedNumber(s.pricePerTonne))
          << qMakePair(QStringLiteral("totamt"), storedNumber(s.amount));
    addUserFieldsAndPayment(c, s);
    return c;
}

SqlResult insertRow(const Columns &columns)
{
    QStringList names, marks;
    QVariantList values;
    // One placeholder per column, with the values bound in the same order as the names.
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
    // Appended last to match the two placeholders of the where clause, after those of the set
    // list.
    values << slip << weighbridge;
    return Sql::run(QStringLiteral("update weight set %1 where ID=? and wb=?").arg(sets.join(u',')), values);
}

// A slip stored before it held a weight takes the date of its first weighing once it holds one: of
// the sides that hold a weight, the one stored with the earlier date and time. A set date stays.
SqlResult dateFirstWeighing(const QVariant &slip, const QVariant &weighbridge)
{
    // Only a row with an empty slpdt and some weight is touched. The gross date wins when the
    // gross holds a weight and a date and the tare lacks either. It also wins when the gross's
    // date-and-time text compares no greater than the tare's, so a tie goes to the gross.
    // Otherwise a tare with a weight and a date gives its date. Example: gross 12000 with a date
    // and tare 0, so slpdt takes gwtdate.
    return Sql::run(QStringLiteral("update weight set slpdt = case "
                                   "when coalesce(gwt, 0) <> 0 and coalesce(gwtdate, '') <> '' "
                                   "and (coalesce(twt, 0) = 0 or coalesce(twtdate, '') = '' "
                                   "or gwtdate || coalesce(gwttime, '') <= twtdate || coalesce(twttime, '')) "
                                   "then gwtdate "
                                   "when coalesce(twt, 0) <> 0 and coalesce(twtdate, '') <> '' then twtdate "
                                   "else slpdt end "
                                   "where ID=? and wb=? and coalesce(slpdt, '') = '' "
                                   "and (coalesce(gwt, 0) <> 0 or coalesce(twt, 0) <> 0)"),
                    {slip, weighbridge});
}

using Outcome = SlipStore::Outcome;

Outcome failure(const QString &why)
{
    Outcome o;
    o.kind = Outcome::Kind::Failed;
    o.error = why;
    return o;
}

// What the station was doing, and the database's words for why it could not.
Outcome failure(const QString &doing, const QString &cause)
{
    // Example: doing "the slip could not be written to the database" and cause X give "the slip
    // could not be written to the database (X)".
    return failure(QStringLiteral("%1 (%2)").arg(doing, cause));
}

// The last tare other than 0 of each vehicle, for the next time it comes without waiting to be weighed empty.
QString rememberTare(const SlipValues &s)
{
    // An empty tare box counts as 0, and a tare of 0 remembers nothing.
    const double tare = s.tare.value_or(0);
    if (tare == 0)
        return {};
    // An upsert keyed on vehno: the row is created on the vehicle's first tare, and each later
    // tare overwrites it.
    const SqlResult r = Sql::run(QStringLiteral("insert into veh (vehno, twt) values (?, ?) "
                                                "on conflict (vehno) do update set twt=excluded.twt"),
                                 {text(s.vehicleNo), tare});
    // Empty text means success, which is the form store() checks for.
    return r.ok ? QString() : QStringLiteral("the vehicle's tare could not be remembered (%1)").arg(r.error);
}

QString bookUsage(const SlipValues &s)
{
    const QDateTime now = Clock::instance().now();
    // Stamped with the clock's current date and time to the second, not with the slip's dates; an
    // empty charge books 0.
    const SqlResult r = Sql::run(QStringLiteral("insert into prepaidusage (slipno, party, usageamt, usedate, usetime) "
                                                "values (?, ?, ?, ?, ?)"),
                                 {QString::number(*s.slipNo), text(s.party), s.charge.value_or(0),
                                  DateText::stored(now.date()), DateText::timeWithSeconds(now.time())});
    if (!r.ok)
        return QStringLiteral("the prepaid charge could not be booked (%1)").arg(r.error);
    // The balance is worked out again after each booking; only a failure matters here, and the
    // value itself is not used.
    if (const Result<double> balance = PrepaidBalance::recompute(s.party); !balance.ok())
        return QStringLiteral("the party's prepaid balance could not be worked out (%1)").arg(balance.error());
    return {};
}
}

SlipStore::Dates SlipStore::datesOf(const SlipValues &slip)
{
    // Gross is checked first, so a slip with a tare date but no gross date is WithoutGross.
    if (slip.grossDate.isNull())
        return Dates::WithoutGross;
    if (slip.tareDate.isNull())
        return Dates::GrossOnly;
    return Dates::Both;
}

QString SlipStore::state(const SlipValues &slip)
{
    // Examples: gross empty or 0 gives nogross even with a tare of 4000; gross 12000 and tare 0
    // gives notare; gross 12000 and tare 4000 gives complete.
    if (slip.gross.value_or(0) == 0)
        return QStringLiteral("nogross");
    if (slip.tare.value_or(0) != 0)
        return QStringLiteral("complete");
    return QStringLiteral("notare");
}

SlipStore::Outcome SlipStore::store(const Request &request)
{
    const SlipValues &s = request.slip;
    // Returns the default Outcome, NothingToStore, before any database work.
    if (request.mode == Mode::None)
        return {};

    // Checked before the transaction, because both column lists and the lookups dereference the
    // number.
    if (!s.slipNo)
        return failure(QStringLiteral("the slip has no number"));

    Sql::Transaction tx;
    if (!tx.isActive())
        return failure(QStringLiteral("the database could not be taken for writing"), tx.error());

    Outcome done;
    if (request.mode == Mode::New) {
        // With duplicateOnAnyWeighbridge the number is matched across all weighbridges; otherwise
        // only within this slip's weighbridge.
        const SqlResult taken = request.duplicateOnAnyWeighbridge
            ? Sql::run(QStringLiteral("select 1 from weight where ID=? limit 1"), {*s.slipNo})
            : Sql::run(QStringLiteral("select 1 from weight where ID=? and wb=? limit 1"),
                       {*s.slipNo, text(s.weighbridge)});
        if (!taken.ok)
            return failure(QStringLiteral("the stored slip numbers could not be looked up"), taken.error);
        // A duplicate returns without committing and without an error text; the caller sees
        // Kind::Duplicate.
        if (!taken.isEmpty()) {
            done.kind = Outcome::Kind::Duplicate;
            return done;
        }
        const SqlResult inserted = insertRow(insertColumns(s, datesOf(s)));
        if (!inserted.ok)
            return failure(QStringLiteral("the slip could not be written to the database"), inserted.error);
        // The insert ran but did not write exactly one row, so this is reported without a database
        // cause.
        if (inserted.rowsAffected != 1)
            return failure(QStringLiteral("the slip was not written"));
        done.kind = Outcome::Kind::Inserted;
    } else {
        const SqlResult updated = updateRow(updateColumns(s, datesOf(s)), *s.slipNo, text(s.weighbridge));
        if (!updated.ok)
            return failure(QStringLiteral("the stored slip could not be brought up to date"), updated.error);
        // No row of this number and weighbridge exists, and an edit never creates one.
        if (updated.rowsAffected == 0)
            return failure(QStringLiteral("slip %1 of weighbridge %2 is not stored")
                               .arg(QString::number(*s.slipNo), s.weighbridge));
        // Runs only after an update, because an insert writes slpdt itself; it fills slpdt for a
        // slip stored without a weight that now holds one.
        if (const SqlResult dated = dateFirstWeighing(*s.slipNo, text(s.weighbridge)); !dated.ok)
            return failure(QStringLiteral("the date of the slip's first weighing could not be written"), dated.error);
        done.kind = Outcome::Kind::Updated;
    }

    // Done for new and edited slips alike, inside the same transaction.
    if (const QString error = rememberTare(s); !error.isEmpty())
        return failure(error);

    if (request.prepaidUsage) {
        // Unread settings fail the save only when the charge might be booked; a cash entry
        // (prepaidUsage false) never looks at them.
        if (request.settings.failed())
            return failure(SaveChecks::settingsUnread(request.settings));
        if (request.settings.on(Settings::Other::usecredit)) {
            if (const QString error = bookUsage(s); !error.isEmpty())
                return failure(error);
            // Set only here, so the caller learns whether a charge was booked on this save.
            done.prepaidBooked = true;
        }
    }

    // Every failure above returns before this commit is reached.
    if (!tx.commit())
        return failure(QStringLiteral("the database did not keep the slip"), tx.error());
    return done;
}
