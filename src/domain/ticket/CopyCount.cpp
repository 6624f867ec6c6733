/*
 * Turns the operator's answer into a copy count and decides whether to ask at all. It asks through
 * the dialog boxes, and it checks the RFID switch in the first Other settings row.
 */
#include "domain/ticket/CopyCount.h"

#include "db/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"

#include <QRegularExpression>
#include <cmath>

namespace CopyCount {

int fromAnswer(const QString &answer)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    QString text = answer;
    text.remove(blanks);
    const std::optional<double> n = Numbers::parse(text);
    // For example, " 1 2" becomes "12" and gives 12. "2.5" fails the whole-number test, "-1" falls
    // below 0 and 40000 exceeds 32767, so each gives 0.
    if (!n || *n != std::floor(*n) || *n < 0 || *n > 32767)
        return 0;
    return int(*n);
}

int ask(const QString &prompt) { return fromAnswer(boxes().input(prompt, QString(), QStringLiteral("1"))); }

int oneWithRfidElseAsk(const QString &prompt)
{
    const Settings::Values other = Settings::first<Settings::Other>();
    // A settings row that cannot be read also gives one copy, so printing does not depend on the
    // read.
    if (!other.ok() || other.on(Settings::Other::rfid))
        return 1;
    return ask(prompt);
}
}
