// Dragging the field panels, the key help and the buttons; where they are dropped is stored.
#include "screens/weighing/weightment.h"

#include "screens/weighing/WeighingFunctionKeys.h"

#include "domain/weighing/PanelPositions.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

QList<PictureBox *> weightment::panelsInPairOrder() const
{
    // Field panels come first: Picture3 entries 5 to 12, then 0 to 4. The key help and buttons
    // panels follow. Panel_MouseUp stores the first PanelPositions::fieldPanels of them, in this
    // order, as pair 1.
    return {Picture3[5], Picture3[6], Picture3[7], Picture3[8], Picture3[9], Picture3[10], Picture3[11], Picture3[12],
            Picture3[0], Picture3[1], Picture3[2], Picture3[3], Picture3[4], Picture2,     Picture4};
}

bool weightment::isDraggable(QObject *object) const
{
    // The slip-number caption, the key help panel, the buttons panel and every Picture3 panel can
    // be dragged.
    if (object == Label1 || object == Picture2 || object == Picture4)
        return true;
    return std::find(Picture3.begin(), Picture3.end(), object) != Picture3.end();
}

bool weightment::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Keys of every watched object go to the screen's key handlers, drag or not. Returning their
    // result decides whether the object still sees the key.
    case QEvent::KeyPress: return Form_KeyPress(watched, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease: return functionKeys->keyReleased(static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress:
        // Mouse events on a draggable object are consumed, so the object itself never gets them.
        // For any other object they pass on.
        if (isDraggable(watched)) {
            Panel_MouseDown(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (isDraggable(watched)) {
            Panel_MouseMove(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (isDraggable(watched)) {
            Panel_MouseUp(static_cast<QWidget *>(watched));
            return true;
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void weightment::Panel_MouseDown(QWidget *, QMouseEvent *event)
{
    panelDragging = true;
    // The press point is kept in twips relative to the panel, because the event position is local
    // to the widget.
    dragStartX = Twips::fromPixels(event->position().x());
    dragStartY = Twips::fromPixels(event->position().y());
}

void weightment::Panel_MouseMove(QWidget *panel, QMouseEvent *event)
{
    if (!panelDragging)
        return;
    // The grabbed point follows the pointer.
    Twips::moveTo(panel, Twips::left(panel) + Twips::fromPixels(event->position().x()) - dragStartX,
                  Twips::top(panel) + Twips::fromPixels(event->position().y()) - dragStartY);
}

void weightment::Panel_MouseUp(QWidget *panel)
{
    // The drag ends before the store, so a failed store still stops the panel following the
    // pointer.
    panelDragging = false;
    if (panel == Label1)
        return;   // the slip-number caption goes back to its place with the next load
    const QList<PictureBox *> panels = panelsInPairOrder();
    auto at = [](const QWidget *w) { return PanelPositions::Twips{Twips::top(w), Twips::left(w)}; };
    Result<void> written;
    // The key help and buttons panels each go to their own pair key, and field panels go to pair
    // 1.
    if (panel == Picture2) {
        written = PanelPositions::store(PanelPositions::keyHelpPair, {at(Picture2)});
    } else if (panel == Picture4) {
        written = PanelPositions::store(PanelPositions::buttonsPair, {at(Picture4)});
    } else {
        // One field panel moved: all thirteen are stored, hidden ones too.
        QList<PanelPositions::Twips> fields;
        for (int i = 0; i < PanelPositions::fieldPanels; ++i)
            fields << at(panels.at(i));
        written = PanelPositions::store(1, fields);
    }
    if (!written.ok()) {
        boxes().message(QStringLiteral("The panel position could not be stored: %1").arg(written.error()),
                        Dialogs::Icon::Critical);
        // A failed store shows the message and skips the reactivation below.
        return;
    }
    // Reactivating the window and restoring focus sends keys to the focused control again after
    // the drag.
    activateWindow();
    if (QWidget *focused = focusWidget())
        focused->setFocus();
}
