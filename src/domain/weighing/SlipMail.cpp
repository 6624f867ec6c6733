#include "domain/weighing/SlipMail.h"

#include "db/Sql.h"
#include "platform/Dialogs.h"
#include "platform/MailSender.h"
#include "platform/Numbers.h"

namespace {
bool isWeight(const QString &text)
{
    const std::optional<double> weight = Numbers::parse(text);
    return weight && *weight != 0;
}
}

bool SlipMail::hasBothWeights(const SlipValues &slip) { return isWeight(slip.gross) && isWeight(slip.tare); }

QString SlipMail::subject(const QString &prefix, const SlipValues &slip) { return prefix + slip.slipNo; }

QString SlipMail::htmlBody(const SlipValues &slip)
{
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

AfterSaveResult SlipMail::send(const SlipValues &slip)
{
    const SqlResult settings = Sql::run(QStringLiteral("SELECT actemail, email, subject FROM other ORDER BY ID LIMIT 1"));
    if (!Stored::isTrue(settings.first(QStringLiteral("actemail"))) || !hasBothWeights(slip))
        return AfterSaveResult::skipped();

    MailSender &sender = MailSender::instance();
    if (sender.send({Stored::text(settings.first(QStringLiteral("email"))),
                     subject(Stored::text(settings.first(QStringLiteral("subject"))), slip), htmlBody(slip)}))
        return AfterSaveResult::done();
    const QString text = QStringLiteral("The e-mail of the slip was not sent: %1").arg(sender.error());
    boxes().message(text, Dialogs::Icon::Critical);
    return AfterSaveResult::failure(text);
}
