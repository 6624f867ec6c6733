#pragma once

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

struct Loaded
{
    bool ok = false;
    QString error;
    // Index 0 is pair 1. None: no row, or a Null, non-numeric or negative value in the pair.
    std::array<std::optional<Twips>, pairs> positions;
};
Loaded read();

struct Written
{
    bool ok = false;
    QString error;
};
// Stores consecutive pairs from firstPair on, in one statement.
Written store(int firstPair, const QList<Twips> &positions);
}
