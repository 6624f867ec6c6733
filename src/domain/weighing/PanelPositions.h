#pragma once

#include "platform/Result.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// Where the weighing screen's 15 movable panels were last dropped (table `controls`, row 1), in twips.
// Pairs 1 to 13 are the field panels, 14 the key help, 15 the Save/Print/Remove buttons.
namespace PanelPositions {

inline constexpr int pairs = 15;
inline constexpr int fieldPanels = 13;
inline constexpr int keyHelpPair = 14;
inline constexpr int buttonsPair = 15;

struct Twips
{
    double top = 0;
    double left = 0;
};

// Index 0 is pair 1. None: no row, or a Null, non-numeric or negative value in the pair.
using Positions = std::array<std::optional<Twips>, pairs>;
Result<Positions> read();

// Stores consecutive pairs from firstPair on, in one statement.
Result<void> store(int firstPair, const QList<Twips> &positions);
}
