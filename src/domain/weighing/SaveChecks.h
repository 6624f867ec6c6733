#pragma once

#include "db/Settings.h"
#include "domain/weighing/SlipValues.h"

#include <QString>

// What a slip must pass before it is stored: the prepaid balance of its party and the confirmation
// of its weights. Nothing here changes the slip.
namespace SaveChecks {
struct Verdict
{
    enum class Kind { Passed, Refused, Failed };
    Kind kind = Kind::Passed;
    QString message;   // the refusal's text, or why the check could not be made

    bool passed() const { return kind == Kind::Passed; }
    static Verdict pass() { return {}; }
    static Verdict refuse(const QString &text) { return {Kind::Refused, text}; }
    static Verdict failure(const QString &why) { return {Kind::Failed, why}; }
};

// With the prepaid system on (`usecredit` of the `other` row given), the party's balance must be
// above 0 and cover the charge. A party without a balance row has none; a balance never worked out
// is worked out now. A row that could not be read fails the check.
Verdict prepaid(const SlipValues &slip, const Settings::Values &other);
// Why the settings row could not be read, as a save says it.
QString settingsUnread(const Settings::Values &other);

// A weight other than 0 must carry its date or its time, which confirming it puts there.
Verdict confirmation(const SlipValues &slip);
}
