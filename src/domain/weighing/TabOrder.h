#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The stored tab order of the weighing screen's 27 entry controls (table `tab`).
namespace TabOrder {

// The entry controls in the order of the `tab` columns.
QStringList controls();

struct Placement
{
    QString control;
    std::optional<int> position;   // none: the control keeps its place
};

// Empty when there is no row.
Result<QList<Placement>> read();

// Gives each control its position in turn: taken out of the sequence and put back at that index,
// or last when the index is past the end; the other controls keep their order.
QStringList apply(QStringList sequence, const QList<Placement> &placements);
}
