/*
 * Reads the stored tab positions of the weighing screen's entry controls and reorders a control
 * sequence by them. read pairs each tab column with the control at the same index in controls(),
 * turning each numeric cell into a rounded position or none. apply then moves the controls one
 * after another in that list's order, so a later placement can shift a control placed earlier.
 */
#include "domain/weighing/TabOrder.h"

#include "db/LayoutColumns.h"
#include "db/Settings.h"
#include "domain/weighing/LayoutValue.h"
#include "platform/Numbers.h"

namespace TabOrder {

QStringList controls()
{
    return {QStringLiteral("Text2"),  QStringLiteral("Combo1"),   QStringLiteral("Combo17"), QStringLiteral("Combo13"),
            QStringLiteral("Combo3"), QStringLiteral("Text27"),   QStringLiteral("Text3"),   QStringLiteral("Text4"),
            QStringLiteral("Text8"),  QStringLiteral("Text28"),   QStringLiteral("Text29"),  QStringLiteral("Combo16"),
            QStringLiteral("Text11"), QStringLiteral("Combo6"),   QStringLiteral("Text26"),  QStringLiteral("Combo5"),
            QStringLiteral("Combo7"), QStringLiteral("Combo4"),   QStringLiteral("Combo2"),  QStringLiteral("Combo8"),
            QStringLiteral("Combo9"), QStringLiteral("Combo10"),  QStringLiteral("Combo11"), QStringLiteral("Combo12"),
            QStringLiteral("Text24"), QStringLiteral("Command6"), QStringLiteral("Command8")};
}

Result<QList<Placement>> read()
{
    const Settings::Values r = Settings::first(Settings::tabOrder());
    if (r.failed())
        return Failure{r.error()};
    QList<Placement> stored;
    // A read that did not fail but found no row gives an empty list, so apply leaves the sequence
    // as it is.
    if (!r.ok())
        return stored;
    const QStringList columns = LayoutColumns::tabOrder();
    const QStringList names = controls();
    for (int i = 0; i < columns.size(); ++i) {
        Placement p{names.at(i), std::nullopt};
        if (const std::optional<double> v = layoutValue(r.value(columns.at(i))))
            p.position = int(Numbers::roundHalfEven(qMin(*v, 1.0e6)));   // past the end anyway
        stored << p;
    }
    return stored;
}

QStringList apply(QStringList sequence, const QList<Placement> &placements)
{
    for (const Placement &p : placements) {
        if (!p.position || !sequence.contains(p.control))
            continue;
        sequence.removeOne(p.control);
        // The index counts places among the other controls once this one is out: with [A,B,C], C
        // at 0 gives [C,A,B], and C at 9 gives [A,B,C].
        sequence.insert(qMin(qsizetype(*p.position), sequence.size()), p.control);
    }
    return sequence;
}
}
