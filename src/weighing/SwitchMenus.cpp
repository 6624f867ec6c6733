/*
 * Turns the station's switch columns into menu states for the main window. royalty returns its two
 * hidden menus only for an explicit false. optionalItems walks a fixed table of switch columns in
 * order and emits a state for each menu of a switch, unless that switch is off and marked
 * ShowsOnly.
 */
#include "weighing/SwitchMenus.h"

namespace SwitchMenus {
namespace {
enum class Rule { BothWays, ShowsOnly };

struct SwitchRule
{
    const char *column;
    QStringList menus;
    Rule rule;
};

const QList<SwitchRule> &rules()
{
    static const QList<SwitchRule> table{
        {"transport", {QStringLiteral("transmst"), QStringLiteral("tranrpt")}, Rule::BothWays},
        {"source", {QStringLiteral("sm")}, Rule::BothWays},
        {"destination", {QStringLiteral("dm")}, Rule::BothWays},
        {"rfid", {QStringLiteral("rfid")}, Rule::BothWays},
        {"adfield1", {QStringLiteral("fd1")}, Rule::ShowsOnly},
        {"adfield2", {QStringLiteral("fd2")}, Rule::ShowsOnly},
        {"adfield3", {QStringLiteral("fd3")}, Rule::ShowsOnly},
        {"adfield4", {QStringLiteral("fd4")}, Rule::ShowsOnly},
        {"adfield5", {QStringLiteral("fd5")}, Rule::ShowsOnly},
        {"adfield6", {QStringLiteral("fd6")}, Rule::ShowsOnly},
        {"usecredit", {QStringLiteral("prebal"), QStringLiteral("prerpt")}, Rule::BothWays},
        {"chdb", {QStringLiteral("cdb")}, Rule::ShowsOnly},
        {"vehtyp", {QStringLiteral("vehtyp"), QStringLiteral("vhmst")}, Rule::ShowsOnly},
    };
    return table;
}
}

QList<MenuRights::MenuState> royalty(const SettingsRow &other)
{
    // This uses isFalse rather than !on, so a value that is neither gives an empty list.
    if (!other.isFalse(QStringLiteral("royalty")))
        return {};
    return {{QStringLiteral("rts"), false}, {QStringLiteral("rcity"), false}};
}

QList<MenuRights::MenuState> optionalItems(const SettingsRow &other)
{
    QList<MenuRights::MenuState> states;
    for (const SwitchRule &r : rules()) {
        const bool on = other.on(QString::fromLatin1(r.column));
        // For example, adfield3 off adds nothing for fd3, so a state set elsewhere stands, while
        // transport off adds transmst and tranrpt as hidden.
        if (!on && r.rule == Rule::ShowsOnly)
            continue;
        for (const QString &menu : r.menus)
            states << MenuRights::MenuState{menu, on};
    }
    return states;
}
}
