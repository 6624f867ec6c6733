/*
 * Decides whether a slip may be stored. The answer is pass, refuse with the operator's text, or
 * fail when a read it needed failed. prepaid reads the switch from the settings row it is given,
 * then the party's stored balance, and works the balance out only when none is stored.
 * confirmation asks WeightCapture whether each weight still lacks the stamp that confirming it
 * puts there.
 */
#include "domain/weighing/SaveChecks.h"

#include "db/Settings.h"
#include "domain/accounts/PrepaidBalance.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/Numbers.h"

namespace SaveChecks {

QString settingsUnread(const Settings::Values &other)
{
    return QStringLiteral("the station's settings could not be read (%1)").arg(other.error());
}

Verdict prepaid(const SlipValues &slip, const Settings::Values &other)
{
    // A settings row that could not be read fails the check rather than passing it, so an unread
    // switch never skips the check.
    if (other.failed())
        return Verdict::failure(settingsUnread(other));
    if (!other.on(Settings::Other::usecredit))
        return Verdict::pass();

    const QString over = QStringLiteral("Balance Is Over for Selected Customer or Party Please Recharge Cannot Process "
                                        "For Weightment PRESS F4 To Cancel or F3 For New Entry");
    const Result<PrepaidBalance::StoredBalance> stored = PrepaidBalance::read(slip.party);
    if (!stored.ok())
        return Verdict::failure(
            QStringLiteral("the party's prepaid balance could not be read (%1)").arg(stored.error()));
    // A party with no balance row at all is refused as if its balance were empty.
    if (!stored->exists)
        return Verdict::refuse(over);
    double balance = 0;
    if (stored->balance) {
        balance = *stored->balance;
    } else {
        const Result<double> worked = PrepaidBalance::recompute(slip.party);
        if (!worked.ok())
            return Verdict::failure(
                QStringLiteral("the party's prepaid balance could not be worked out (%1)").arg(worked.error()));
        balance = worked.value();
    }
    // A balance of exactly 0 is refused with the recharge text. A negative balance goes on to the
    // next test and is refused there against any charge of 0 or more.
    if (balance == 0)
        return Verdict::refuse(over);
    // A slip without a charge counts as charging 0. A balance of 50 passes such a slip but is
    // refused for a charge of 80, and the refusal text shows the 50.
    if (balance < slip.charge.value_or(0))
        return Verdict::refuse(QStringLiteral("Customer Balance Is Less Then Current Charges   Current Balance Is:'%1' "
                                              "Please recharge Cannot Process For Weightment PRESS F4 To Cancel or F3 "
                                              "For New Entry")
                                   .arg(Numbers::format(balance)));
    return Verdict::pass();
}

Verdict confirmation(const SlipValues &slip)
{
    using WeightCapture::unconfirmed;
    // The gross weight is checked first, so only the first unconfirmed weight is named.
    if (unconfirmed(slip.gross, slip.grossDate, slip.grossTime))
        return Verdict::refuse(
            QStringLiteral("Please confirm Weight by putting cursor on gross weight box and press esc"));
    if (unconfirmed(slip.tare, slip.tareDate, slip.tareTime))
        return Verdict::refuse(
            QStringLiteral("Please confirm Weight by putting cursor on tare weight box and press esc"));
    return Verdict::pass();
}
}
