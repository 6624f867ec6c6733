#pragma once

#include "domain/ticket/DesignerItems.h"
#include "platform/Result.h"

#include <QHash>
#include <QList>
#include <QString>

// What a ticket layout designer shows and stores: every box's place in twips as stored (never rounded
// through pixels), whether it shows, its caption, and the drag in progress.
class DesignerLayout
{
public:
    struct Box
    {
        double left = 0;
        double top = 0;
        bool visible = true;
        // The place is the stored one or the user's: placed by the last activation or moved since.
        // A box that is not held writes nothing, so its stored place stays as it is.
        bool held = false;
        QString caption;
    };

    explicit DesignerLayout(DesignerItems items);

    const DesignerItems &items() const { return m_items; }
    const Box &box(int index) const { return m_boxes.at(slotOf(index)); }   // by Picture1 index
    bool has(int index) const { return m_slots.contains(index); }

    // Places the boxes whose setting is true from the stored row and hides the others; a hidden box
    // never shows again. A box whose stored place cannot be read stays where it is. Captions the
    // user-field boxes. A failed read changes nothing.
    Result<void> activate();

    void press(double x, double y);   // x, y: twips inside the pressed box
    bool move(int index, double x, double y);   // true when the box moved
    // Ends the drag and stores every held box in one transaction.
    Result<void> release();
    bool dragging() const { return m_dragging; }

private:
    int slotOf(int index) const { return m_slots.value(index, -1); }
    Result<void> store() const;

    DesignerItems m_items;
    QList<Box> m_boxes;
    QHash<int, int> m_slots;   // Picture1 index -> place in m_boxes
    bool m_dragging = false;
    double m_dragStartX = 0;
    double m_dragStartY = 0;
};
