#pragma once

#include <QStringList>

// Column lists of the wide layout tables, in the order their screens write them.
namespace LayoutColumns {
// The 27 tab indexes of the weighing screen, down the three column pairs of the tab-order screen.
QStringList tabOrder();
// pic1top, pic1left .. pic15top, pic15left: the movable panels of the weighing screen.
QStringList panelPositions();
// The 32 ticket items that have a caption and a value, in the designer's order.
QStringList ticketItems();
// Items with a position only.
QStringList ticketPositionItems();   // sign, barcode, cam, weigh, addr
// The 140 columns of the plain-paper layout in the designer's order: top and left of box 0, of box 1, ...
QStringList plainTicket();
// The 70 columns of the pre-printed layout in the designer's order: top and left of box 1, of box 3, ...
QStringList preprintedTicket();
}
