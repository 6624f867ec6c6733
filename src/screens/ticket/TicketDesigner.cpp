/*
 * Lays out a ticket's items as draggable boxes on a widget that stands for the paper, and stores
 * where they are dropped and which fonts are picked. The constructor makes one PictureBox with a
 * caption label for each DesignerItems entry, then the title, the instructions, two red guide
 * lines and the font buttons. It installs itself as event filter on every box and caption. Mouse
 * events then go press, move, release into DesignerLayout, which tracks the drag and stores on
 * release. showBox copies a box's place and visibility from the layout to its widget, and
 * Form_Activate reloads the layout and refreshes every box.
 */
#include "screens/ticket/TicketDesigner.h"

#include "domain/app/UserLogin.h"
#include "platform/Dialogs.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// Colour of the guide lines and of the title text.
const QColor red(0xff, 0, 0);

QString arrayName(const char *array, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(index); }

// A filled frame, not a drawn line: its size in twips is the line, and its Window colour is set to
// red.
QFrame *guideLine(QWidget *parent, const char *name, double left, double top, double width, double height)
{
    auto *line = Twips::make<QFrame>(parent, QString::fromLatin1(name), left, top, width, height);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, red);
    line->setPalette(p);
    return line;
}

QString instructions()
{
    // The three sentences are joined by runs of spaces, not line breaks; Label2 shows the result
    // as plain, word-wrapped text.
    return QStringLiteral("ARRANGE ALL FIELDS INSIDE THE RED LINES FOR A4 SIZE PAPER.") + QString(68, QLatin1Char(' '))
        + QStringLiteral("IF PAPER IS WIDER THEN A4 SIZE THEN YOU CAN MOVE FIELDS OUT OF THE RIGHT SIDE OF RED LINE.")
        + QString(62, QLatin1Char(' '))
        + QStringLiteral("WEIGHBRIDGE NAME AND WEIGHBRIDGE ADDRESS SHOULD BE ABOVE TOP OF RED LINE.");
}
}

TicketDesigner::TicketDesigner(DesignerItems items, const Look &look, QWidget *parent)
    : QWidget(parent), m_layout(std::move(items))
{
    setObjectName(QString::fromLatin1(look.name));

    // The system colours are read once, before any child alters its own palette, so every box and
    // the title take the default Base and Text colours.
    const QPalette system = palette();
    for (const DesignerBox &item : m_layout.items().boxes) {
        auto *box = Twips::make<PictureBox>(this, arrayName("Picture1", item.index), item.designLeft, item.designTop,
                                            item.width, item.height);
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setAutoFillBackground(true);
        QPalette p = box->palette();
        p.setColor(QPalette::Window, system.color(QPalette::Base));
        p.setColor(QPalette::WindowText, system.color(QPalette::Text));
        box->setPalette(p);
        auto *label = Twips::make<QLabel>(box, arrayName("Label1", item.label), 0, 0, item.labelWidth,
                                          item.labelHeight);
        label->setText(item.caption);
        // The caption is filtered too, so that eventFilter can swallow its mouse events.
        box->installEventFilter(this);
        label->installEventFilter(this);
        // Two maps kept in step: index to widget for showBox, and widget to index for eventFilter.
        // Only boxes go into m_indexOf, never captions.
        m_boxes.insert(item.index, box);
        m_indexOf.insert(box, item.index);
    }

    auto *title = Twips::make<QLabel>(this, arrayName("Label1", 64), look.titleLeft, look.titleTop, look.titleWidth,
                                      look.titleHeight);
    title->setText(QString::fromLatin1(look.title));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    titleFont.setPointSizeF(13.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAutoFillBackground(true);
    QPalette titleColours = title->palette();
    titleColours.setColor(QPalette::Window, system.color(QPalette::Base));
    titleColours.setColor(QPalette::WindowText, red);
    title->setPalette(titleColours);

    Label2 = Twips::make<QLabel>(this, QStringLiteral("Label2"), 11520, 0, 2775, 1935);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setText(instructions());
    // The horizontal guide covers from two pixels above the 1080 twip mark to three pixels below
    // it; at 15 twips a pixel, that is 1050 to 1125.
    Line2 = guideLine(this, "Line2", 0, 1080 - 2 * Twips::perPixel(), 11280, 5 * Twips::perPixel());
    // The vertical guide is placed the same way across 11295 twips and runs from the horizontal
    // guide down to 10935, a height of 9855 twips.
    Line1 = guideLine(this, "Line1", 11295 - 2 * Twips::perPixel(), 1080, 5 * Twips::perPixel(), 10935 - 1080);

    Command1 = Twips::make<QPushButton>(this, QStringLiteral("Command1"), look.fontButtonLeft, look.fontButtonTop, 1455,
                                        315);
    Command1->setText(QStringLiteral("SELECT FONT"));
    connect(Command1, &QPushButton::clicked, this, &TicketDesigner::Command1_Click);
    // Form6 passes true and Form13 false; with false, Command2 and Command3 stay null.
    if (look.headingAndAddressFonts) {
        Command2 = Twips::make<QPushButton>(this, QStringLiteral("Command2"), 9240, 0, 2175, 315);
        Command2->setText(QStringLiteral("SELECT HEADING FONT"));
        Command3 = Twips::make<QPushButton>(this, QStringLiteral("Command3"), 9240, 480, 2175, 315);
        Command3->setText(QStringLiteral("SELECT ADDRESS FONT"));
        connect(Command2, &QPushButton::clicked, this, &TicketDesigner::Command2_Click);
        connect(Command3, &QPushButton::clicked, this, &TicketDesigner::Command3_Click);
    }
}

QLabel *TicketDesigner::boxLabel(int index) const
{
    PictureBox *b = box(index);
    // The caption is found as a direct QLabel child of the box, and an unknown index gives null.
    return b ? b->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TicketDesigner::showBox(int index)
{
    // The layout's current place, which a drag or Form_Activate may have moved from the design
    // place set in the constructor.
    const DesignerLayout::Box &b = m_layout.box(index);
    PictureBox *widget = m_boxes.value(index);
    Twips::moveTo(widget, b.left, b.top);
    widget->setVisible(b.visible);
}

void TicketDesigner::Form_Activate()
{
    // When the read fails, the boxes keep their earlier places and captions.
    if (const Result<void> read = m_layout.activate(); !read.ok()) {
        boxes().message(QStringLiteral("The ticket layout could not be read: %1").arg(read.error()),
                        Dialogs::Icon::Critical);
        return;
    }
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        showBox(it.key());
        // Captions are set again from the layout, as well as places.
        boxLabel(it.key())->setText(m_layout.box(it.key()).caption);
    }
}

bool TicketDesigner::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Every other event, keys and paint included, goes on as usual.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    const auto found = m_indexOf.constFind(watched);
    if (found == m_indexOf.constEnd())
        return true;   // the caption inside a box has no mouse handling: a press there drags nothing
    // Only boxes reach here, so the index found belongs to the box itself.
    auto *mouse = static_cast<QMouseEvent *>(event);
    // A double click starts a drag just as a press does.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        Picture1_MouseDown(mouse);
    else if (type == QEvent::MouseMove)
        Picture1_MouseMove(*found, mouse);
    else
        Picture1_MouseUp();
    return true;
}

void TicketDesigner::Picture1_MouseDown(QMouseEvent *event)
{
    // A drag stores where it ends: it does not start without the right.
    if (!UserLogin::allowedNow(&UserRights::allowticketsett))
        return;
    // Positions arrive in pixels relative to the pressed box and are turned into twips before the
    // layout sees them.
    m_layout.press(Twips::fromPixels(event->position().x()), Twips::fromPixels(event->position().y()));
}

void TicketDesigner::Picture1_MouseMove(int index, QMouseEvent *event)
{
    // move reports whether the box changed place, and the widget is redrawn only then.
    if (m_layout.move(index, Twips::fromPixels(event->position().x()), Twips::fromPixels(event->position().y())))
        showBox(index);
}

void TicketDesigner::Picture1_MouseUp()
{
    if (!m_layout.dragging())
        return;   // the press was refused: nothing moved
    // A failed store leaves the boxes where they were dropped on screen and only tells the user.
    if (const Result<void> stored = m_layout.release(); !stored.ok())
        boxes().message(QStringLiteral("The ticket layout could not be stored: %1").arg(stored.error()),
                        Dialogs::Icon::Critical);
}

void TicketDesigner::Command1_Click()
{
    chooseFont(TicketFonts::Kind::Body, QStringLiteral("Font settings for ticket updated"));
}

void TicketDesigner::Command2_Click()
{
    chooseFont(TicketFonts::Kind::Heading, QStringLiteral("Font settings for ticket Header updated"));
}

void TicketDesigner::Command3_Click()
{
    chooseFont(TicketFonts::Kind::Address, QStringLiteral("Font settings for ticket Address updated"));
}

void TicketDesigner::chooseFont(TicketFonts::Kind kind, const QString &storedMessage)
{
    // The dialog opens at the last font chosen on this screen, whichever button chose it.
    const std::optional<QFont> picked = boxes().chooseFont(m_fontSelection);
    // The right is checked after the dialog closes. A user without it can open the dialog, but
    // nothing is kept, not even the selection.
    if (!picked || !UserLogin::allowedNow(&UserRights::allowticketsett))
        return;
    // The font is remembered before it is stored, so the dialog reopens at this font even after a
    // failed store.
    m_fontSelection = *picked;
    // Only family, point size, bold and italic are stored; the other QFont attributes are dropped.
    const Result<void> written = TicketFonts::store(kind, picked->family(), picked->pointSizeF(), picked->bold(),
                                                    picked->italic());
    if (written.ok())
        boxes().message(storedMessage);
    else
        boxes().message(QStringLiteral("The ticket font was not stored: %1").arg(written.error()),
                        Dialogs::Icon::Critical);
}

// Plain-paper designer: its title sits at 6360, 0 and is 2775 by 375 twips, its font button is at
// 11640, 2160, and it has the heading and address font buttons.
Form6::Form6(QWidget *parent)
    : TicketDesigner(DesignerItems::plainPaper(), {"Form6", "TICKET SETTINGS", 6360, 0, 2775, 375, 11640, 2160, true},
                     parent)
{
}

Form6 *Form6::showInMainWindow()
{
    Form6 *screen = Screens::get<Form6>();
    // Shown as a maximised child of the MDI main window.
    MDIForm1::instance()->showChild(screen)->showMaximized();
    return screen;
}

// Pre-printed designer: a wider and taller title, its font button at 12240, 2040, and no heading
// or address buttons.
Form13::Form13(QWidget *parent)
    : TicketDesigner(DesignerItems::preprinted(),
                     {"Form13", "PRE PRINTED TICKET SETTINGS", 3240, 0, 5895, 495, 12240, 2040, false}, parent)
{
}

Form13 *Form13::showInMainWindow()
{
    Form13 *screen = Screens::get<Form13>();
    MDIForm1::instance()->showChild(screen)->showMaximized();
    return screen;
}
