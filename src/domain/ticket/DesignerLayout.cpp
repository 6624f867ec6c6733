/*
 * Holds a ticket designer's boxes at their current places and writes moved boxes back to the
 * layout row. The constructor starts each box at its design place, visible and not held, and maps
 * each box index to its slot. activate reloads captions, visibility and stored places. press, move
 * and release carry one drag, and release stores. A box is written only when held: its place came
 * from the layout row or a drag.
 */
#include "domain/ticket/DesignerLayout.h"

#include "db/Settings.h"
#include "db/Sql.h"
#include "domain/weighing/FieldCaptions.h"

#include <cmath>

namespace {
// A missing or non-finite stored value gives no place, so the box keeps the place it had.
std::optional<double> placeOf(const TicketLayout &layout, const QString &column)
{
    const std::optional<double> value = layout.stored(column);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}
}

DesignerLayout::DesignerLayout(DesignerItems items) : m_items(std::move(items))
{
    for (const DesignerBox &b : m_items.boxes) {
        // m_slots maps a designer index to its position in m_boxes; for the preprinted table,
        // index 61 maps to slot 30.
        m_slots.insert(b.index, int(m_boxes.size()));
        m_boxes << Box{b.designLeft, b.designTop, true, false, b.caption};
    }
}

Result<void> DesignerLayout::activate()
{
    // A missing settings row shows the boxes of its switches as switched off.
    const Settings::Values other = Settings::first<Settings::Other>();
    const Settings::Values multiwe = Settings::first<Settings::MultiWeigh>();
    const TicketLayout stored = m_items.readLayout();
    const Result<QStringList> names = FieldCaptions::read();
    // Returns the first error in this order: Other row, MultiWeigh row, stored layout, field
    // captions. Nothing is changed before all four reads succeed.
    for (const QString &error : {other.failed() ? other.error() : QString(),
                                 multiwe.failed() ? multiwe.error() : QString(), stored.error(), names.error()}) {
        if (!error.isEmpty())
            return Failure{error};
    }
    const QStringList captions = names.valueOr({});

    for (int slot = 0; slot < m_boxes.size(); ++slot) {
        const DesignerBox &item = m_items.boxes.at(slot);
        Box &box = m_boxes[slot];
        // Each activation starts unheld, so a box whose stored place is unreadable is not written
        // back with an old place.
        box.held = false;
        if (item.userField) {
            // Zero-based place in the caption list: user field 1 is read at firstUserField−1, and
            // each later field one further on. A shorter list leaves the design caption.
            const int row = FieldCaptions::firstUserField - 1 + item.userField - 1;
            if (row < captions.size())
                box.caption = captions.at(row) + item.nameSuffix;
        }
        const Settings::ColumnRef when = item.shownWhen;
        // The switch is read from whichever of the two settings rows its table belongs to. A box
        // without a switch is always shown.
        const bool shown = !when.table || (when.table == &multiwe.table() ? multiwe : other).on(when);
        if (!shown) {
            // A hidden box keeps its place and stays unheld, so it is not written.
            box.visible = false;
            continue;
        }
        const std::optional<double> top = placeOf(stored, item.topColumn);
        const std::optional<double> left = placeOf(stored, item.leftColumn);
        // The stored place is taken only when both top and left are readable; otherwise the box
        // keeps its current place.
        if (top && left) {
            box.top = *top;
            box.left = *left;
            box.held = true;
        }
    }
    return {};
}

void DesignerLayout::press(double x, double y)
{
    m_dragging = true;
    m_dragStartX = x;
    m_dragStartY = y;
}

bool DesignerLayout::move(int index, double x, double y)
{
    const int slot = slotOf(index);
    // Moves are ignored outside a press and for an index no box has.
    if (!m_dragging || slot < 0)
        return false;
    Box &box = m_boxes[slot];
    // The grabbed point stays under the pointer.
    const double left = (x - m_dragStartX) + box.left;
    const double top = (y - m_dragStartY) + box.top;
    // A zero offset changes nothing and reports no change.
    if (left == box.left && top == box.top)
        return false;
    box.left = left;
    box.top = top;
    box.held = true;
    return true;
}

Result<void> DesignerLayout::release()
{
    // The drag ends even when the store fails.
    m_dragging = false;
    return store();
}

Result<void> DesignerLayout::store() const
{
    const QString missing = QStringLiteral("The ticket layout row is missing.");
    // Both updates run in one transaction, and every failure returns before the commit.
    Sql::Transaction tx;
    if (!tx.isActive())
        return Failure{tx.error()};
    // The layout row is always row 1 of the designer's table. It is checked inside the transaction
    // so a missing row is reported as such.
    const Settings::Values row = Settings::row(*m_items.table, 1);
    if (row.failed())
        return Failure{row.error()};
    if (!row.found())
        return Failure{missing};

    // Writes the top and left of each held box in slots [from, to). A range with no held box runs
    // no statement. Any count of changed rows other than one reports the row as missing.
    const auto update = [this, &missing](int from, int to) -> Result<void> {
        Settings::Change change(*m_items.table);
        for (int slot = from; slot < to; ++slot) {
            const Box &box = m_boxes.at(slot);
            if (!box.held)
                continue;
            change.set(Settings::ColumnRef::named(*m_items.table, m_items.boxes.at(slot).topColumn), box.top);
            change.set(Settings::ColumnRef::named(*m_items.table, m_items.boxes.at(slot).leftColumn), box.left);
        }
        if (change.isEmpty())
            return {};
        const SqlResult r = change.run(1);
        if (!r.ok)
            return Failure{r.error};
        if (r.rowsAffected != 1)
            return Failure{missing};
        return {};
    };
    // Split at firstStatementBoxes, e.g. slots 0 to 39 then 40 to 69 for the plain-paper table.
    if (Result<void> first = update(0, m_items.firstStatementBoxes); !first.ok())
        return first;
    if (Result<void> second = update(m_items.firstStatementBoxes, int(m_boxes.size())); !second.ok())
        return second;
    if (!tx.commit())
        return Failure{tx.error()};
    return {};
}
