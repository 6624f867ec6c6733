/*
 * Builds a slip's e-mail after a save and sends it. send checks the switch and both weights, then
 * hands the recipient, subject and HTML body to the shared MailSender. The subject and body take
 * the slip's displayed texts from SlipTexts::shown.
 */
#include "domain/weighing/SlipMail.h"

#include "platform/Dialogs.h"
#include "platform/MailSender.h"

bool SlipMail::hasBothWeights(const SlipValues &slip)
{
    // A missing weight counts as 0, so a slip with only its gross weight is not mailed.
    return slip.gross.value_or(0) != 0 && slip.tare.value_or(0) != 0;
}

QString SlipMail::subject(const QString &prefix, const SlipValues &slip)
{
    return prefix + SlipTexts::shown(slip).slipNo;
}

QString SlipMail::htmlBody(const SlipValues &values)
{
    const SlipTexts slip = SlipTexts::shown(values);
    // Every value is escaped before it goes into the markup, so a name holding '<' or '&' cannot
    // break the table.
    const auto e = [](const QString &value) { return MailSender::escape(value); };
    return QStringLiteral("<table><tr><td>Slip No:</td><td>") + e(slip.slipNo)
        + QStringLiteral("</td></tr><tr><td>Vehicle No:</td><td width=30%>") + e(slip.vehicleNo)
        + QStringLiteral("</td></tr><tr><td>Customer:</td><td>") + e(slip.party)
        + QStringLiteral("</td></tr><tr><td>Supplier:</td><td>") + e(slip.supplier)
        + QStringLiteral("</td></tr><tr><td>Material:</td><td>") + e(slip.material)
        + QStringLiteral("</td></tr><tr><td>Gross Weight:</td><td>") + e(slip.gross)
        + QStringLiteral("</td><td>kg</td><td>Date:</td><td>") + e(slip.grossDate)
        + QStringLiteral("</td><td>Time:</td><td>") + e(slip.grossTime)
        + QStringLiteral("</td></tr><tr><td>Tare Weight:</td><td>") + e(slip.tare)
        + QStringLiteral("</td><td>kg</td><td>Date:</td><td>") + e(slip.tareDate)
        + QStringLiteral("</td><td>Time:</td><td>") + e(slip.tareTime)
        + QStringLiteral("</td></tr><tr><td>Net Weight:</td><td>") + e(slip.net)
        + QStringLiteral(" </td><td>kg</td></tr><tr><td>Charges:</td><td>") + e(slip.charge)
        + QStringLiteral("</td></tr></table>");
}

AfterSaveResult SlipMail::send(const SlipValues &slip, const Settings::Values &settings)
{
    using Settings::Other;
    if (!settings.on(Other::actemail) || !hasBothWeights(slip))
        return AfterSaveResult::skipped();

    MailSender &sender = MailSender::instance();
    // The subject is the stored prefix followed by the displayed slip number; for example, prefix
    // 'Slip ' and number text '42' give 'Slip 42'.
    if (sender.send({settings.text(Other::email), subject(settings.text(Other::subject), slip), htmlBody(slip)}))
        return AfterSaveResult::done();
    const QString text = QStringLiteral("The e-mail of the slip was not sent: %1").arg(sender.error());
    // The operator sees the failure in a box, and the caller gets the same text in the result.
    boxes().message(text, Dialogs::Icon::Critical);
    return AfterSaveResult::failure(text);
}
