/*
 * Finds what looks wrong on a screen by walking every widget visible on it. checkText sends each
 * widget by type to a label, button, group box or header check, which compares the text's size
 * from font metrics with the room the style or widget gives it. checkOverlaps compares children's
 * current geometry with their design rectangles from Twips. Every check appends lines to one
 * shared list, which faults returns; the widgets are only read.
 */
#include "support/LayoutCheck.h"

#include "platform/Twips.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

namespace {

QString nameOf(const QWidget *w)
{
    // Falls back to the class name, so an unnamed widget still gives a readable fault line.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A button's caption as shown: "&&" is an ampersand, a single "&" only underlines the next letter.
QString shownCaption(QString text)
{
    // A placeholder keeps doubled ampersands from going with the single ones: "Save && &Quit"
    // becomes "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int textWidth(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    // Each line of a multi-line text is measured on its own, and the widest one decides.
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString tooNarrow(const QWidget *w, const QString &text, int needed, int room)
{
    return QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(nameOf(w), text).arg(needed).arg(room);
}

QString tooLow(const QWidget *w, const QString &text, int needed, int room)
{
    return QStringLiteral("%1: \"%2\" needs %3 px of height, has %4").arg(nameOf(w), text).arg(needed).arg(room);
}

void checkLabel(const QLabel *label, QStringList &faults)
{
    const QString text = label->text();
    if (text.isEmpty() || Qt::mightBeRichText(text))
        return;
    const QFontMetrics metrics(label->font());
    const int margin = label->margin();
    // The room is the contents rect shrunk by the margin on all four sides.
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label->indent();
    // A negative indent with a frame becomes half the width of an 'x'. Without a frame it stays
    // negative and takes no room.
    if (indent < 0 && label->frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    // The indent takes width only for text aligned left or right; centred text keeps the full
    // width.
    if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room.setWidth(room.width() - indent);
    if (label->wordWrap()) {
        // Wrapped text is laid out within the room's width, so only its height can fail.
        const QRect needed = metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
        if (needed.height() > room.height())
            faults << tooLow(label, text, needed.height(), room.height());
        return;
    }
    const int needed = textWidth(metrics, text);
    if (needed > room.width())
        faults << tooNarrow(label, text, needed, room.width());
    // Taller text is cut at the label's edges, and at the window's where the label stands at its top.
    const int high = metrics.height() * int(text.count(QLatin1Char('\n')) + 1);
    // For example, two lines in a 16 px font need 32 px.
    if (high > room.height())
        faults << tooLow(label, text, high, room.height());
}

// Push buttons keep their caption on one line; check boxes and option buttons wrap it at blanks.
template <typename Button>
void checkButton(const Button *button, QStyle::SubElement contents, bool wraps, QStringList &faults)
{
    const QString text = shownCaption(button->text());
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    // The option is filled as for painting, so the style returns the contents rect the button
    // actually has.
    option.initFrom(button);
    option.text = button->text();
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        // The auto-default and flat features change the frame a style draws, and with it the
        // contents rect.
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QFontMetrics metrics(button->font());
    const int needed = textWidth(metrics, text);
    // A caption that fits on one line passes, even on a button that wraps.
    if (needed <= room.width())
        return;
    if (!wraps) {
        faults << tooNarrow(button, text, needed, room.width());
        return;
    }
    int widestWord = 0;
    // A word wider than the room cannot be wrapped, so it is reported across; otherwise the
    // wrapped height is tested.
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widestWord = qMax(widestWord, metrics.horizontalAdvance(word));
    const int height = metrics.boundingRect(room, Qt::TextWordWrap, text).height();
    if (widestWord > room.width())
        faults << tooNarrow(button, text, widestWord, room.width());
    else if (height > room.height())
        faults << tooLow(button, text, height, room.height());
}

void checkFrame(const QGroupBox *frame, QStringList &faults)
{
    if (frame->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    // A title reaching outside the box is reported against the room from the title's left edge to
    // the box's right edge.
    if (!frame->rect().contains(label))
        faults << tooNarrow(frame, frame->title(), label.width(), frame->width() - label.left());
}

// A grid's column heading is cut, not elided, where its column is narrower than the heading needs.
void checkHeadings(const QHeaderView *header, QStringList &faults)
{
    // Only column headings are checked, and only when a model supplies them.
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        // sectionSizeHint is the width the heading asks for; sectionSize is the width the column
        // has now.
        const int needed = header->sectionSizeHint(section);
        const int room = header->sectionSize(section);
        if (needed > room) {
            const QString heading = header->model()->headerData(section, Qt::Horizontal).toString();
            faults << QStringLiteral("%1: heading \"%2\" needs %3 px, has %4")
                          .arg(nameOf(header->parentWidget()), heading)
                          .arg(needed)
                          .arg(room);
        }
    }
}

void checkText(const QWidget *w, QStringList &faults)
{
    // Each widget gets at most one text check, chosen by its type; other types are skipped.
    if (const auto *header = qobject_cast<const QHeaderView *>(w))
        checkHeadings(header, faults);
    else if (const auto *label = qobject_cast<const QLabel *>(w))
        checkLabel(label, faults);
    else if (const auto *check = qobject_cast<const QCheckBox *>(w))
        checkButton(check, QStyle::SE_CheckBoxContents, true, faults);
    else if (const auto *option = qobject_cast<const QRadioButton *>(w))
        checkButton(option, QStyle::SE_RadioButtonContents, true, faults);
    else if (const auto *push = qobject_cast<const QPushButton *>(w))
        checkButton(push, QStyle::SE_PushButtonContents, false, faults);
    else if (const auto *frame = qobject_cast<const QGroupBox *>(w))
        checkFrame(frame, faults);
}

// Controls placed side by side in one container: their places now against their design places, and all
// of each inside the container.
void checkOverlaps(const QWidget *container, const QWidget *screen, QStringList &faults)
{
    QList<const QWidget *> placed;
    // Only direct children are compared, because their geometries share the container's
    // coordinates. Of those, only children visible on the screen and having a design rectangle
    // take part.
    for (const QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(screen) && !Twips::design(child).isNull())
            placed << child;
    }
    const QRectF room = Twips::design(container);
    for (const QWidget *child : placed) {
        // A place off to the right or below may be meant for a larger screen; above the top edge it never is.
        const bool designedInside = room.isNull() || QRectF(QPointF(0, 0), room.size()).contains(Twips::design(child));
        // A container with no design checks every child. A child now at y = -5 is reported even if
        // its design lies outside.
        if ((designedInside || child->y() < 0) && !container->rect().contains(child->geometry()))
            faults << QStringLiteral("%1 is cut off by the edge of %2: %3,%4 %5x%6 in %7x%8")
                          .arg(nameOf(child), nameOf(container))
                          .arg(child->x())
                          .arg(child->y())
                          .arg(child->width())
                          .arg(child->height())
                          .arg(container->width())
                          .arg(container->height());
    }
    // Each pair is tested once. An overlap counts only where the design rectangles are apart, so
    // overlaps the design intends pass.
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            const QWidget *a = placed.at(i);
            const QWidget *b = placed.at(j);
            if (a->geometry().intersects(b->geometry()) && !Twips::design(a).intersects(Twips::design(b)))
                faults << QStringLiteral("%1 and %2 overlap, apart in the design").arg(nameOf(a), nameOf(b));
        }
    }
}
}

namespace LayoutCheck {

QStringList faults(QWidget *screen)
{
    QStringList found;
    // A screen in an MDI sub-window is first checked against the widget that holds the sub-window.
    if (const auto *window = qobject_cast<const QMdiSubWindow *>(screen->parentWidget())) {
        if (!window->parentWidget()->rect().contains(window->geometry()))
            found << QStringLiteral("%1 is cut off by the edge of the main window").arg(nameOf(screen));
    }
    // The screen is checked as a container, then every descendant visible on it is checked both
    // for its text and as a container.
    checkOverlaps(screen, screen, found);
    for (const QWidget *w : screen->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(screen))
            continue;
        checkText(w, found);
        checkOverlaps(w, screen, found);
    }
    return found;
}
}
