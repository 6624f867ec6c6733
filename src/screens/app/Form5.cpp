/*
 * Builds the Tab Settings screen: 27 label-and-box pairs in two columns, thirteen on the left and
 * fourteen on the right, with one box per weighing-screen field. On activation the user-field
 * captions from TabOrderSettings rename the labels from Label19 onward, and the stored values fill
 * the boxes; Get Default fills them with the defaults instead. Update checks the right, hands all
 * 27 texts to TabOrderSettings::store and, on failure, focuses the box it reports as bad. The
 * event filter selects a box's text on focus and turns Enter into a step along m_focusOrder.
 */
#include "screens/app/Form5.h"

#include "domain/app/TabOrderSettings.h"
#include "domain/app/UserLogin.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/Screens.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
// Box i takes captions[i - 1]; the array size is tied to boxCount.
const char *const captions[Form5::boxCount] = {"Vehicle no. tab",  "Customer/Party", "Supplier",    "Vehicle Type",
                                               "Material/Product", "Bags",           "Gross",       "Tare",
                                               "Charge",           "Price",          "Amount",      "City",
                                               "Royalty",          "IN OUT",         "Challan",     "Transport",
                                               "Source",           "Destination",    "Slipno tab",  "Slipno tab",
                                               "Slipno tab",       "Slipno tab",     "Slipno tab",  "Slipno tab",
                                               "Mobile no.",       "Save Button",    "Print Button"};
// The label beside box n: the last two swap names on this screen.
int labelNumber(int box) { return box == 26 ? 27 : box == 27 ? 26 : box; }
// m_labels index 18 is Label19, so with three user captions Label19, Label20 and Label21 are
// renamed.
constexpr int firstUserField = 19;   // Text19 .. Text24
}

Form5::Form5(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Tab Settings"));
    QFont designFont(QStringLiteral("Calibri"));
    designFont.setPointSizeF(14.25);

    const int rowHeight = 480;
    for (int i = 1; i <= boxCount; ++i) {
        // Boxes 1 to 13 fill rows 0 to 12 on the left, and boxes 14 to 27 fill rows 0 to 13 on the
        // right; box 14 is at row 0 and x 7440.
        const bool left = i <= 13;
        const int row = left ? i - 1 : i - 14;
        const int x = left ? 240 : 7440;
        // Each row takes 540 twips, so box 5 sits at y = 240 + 4 * 540 = 2400.
        const int y = 240 + row * (rowHeight + 60);

        auto *label = new QLabel(QString::fromLatin1(captions[i - 1]), this);
        // Through labelNumber, box 26's label is named Label27 and box 27's label Label26; the
        // m_labels list keeps box order.
        label->setObjectName(QStringLiteral("Label%1").arg(labelNumber(i)));
        label->setFont(designFont);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(p);
        Twips::place(label, x, y, 3600, rowHeight);

        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(i));
        box->setFont(designFont);
        // The box starts 120 twips to the right of its 3600-wide label.
        Twips::place(box, x + 3720, y, 1800, rowHeight);
        // Every box is filtered here for the select-on-focus and Enter handling.
        box->installEventFilter(this);
        m_boxes << box;
        m_labels << label;
    }
    // The left column's last row, row 12, starts at 6720 and ends at 7200, so the buttons go 120
    // twips lower, at 240 + 13 * 540 + 120 = 7380.
    const int below = 240 + 13 * (rowHeight + 60) + 120;
    Command1 = new QPushButton(QStringLiteral("Update"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Twips::place(Command1, 240, below, 1800, 600);
    Command2 = new QPushButton(QStringLiteral("Get Default"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Twips::place(Command2, 2280, below, 1800, 600);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form5::Command2_Click);

    // The order runs Text1 to Text13, then Text15 to Text26, then Text14, Update, Get Default and
    // finally Text27.
    for (int i = 0; i < 13; ++i)
        m_focusOrder << m_boxes.at(i);
    for (int i = 14; i < 26; ++i)   // Text15 .. Text26
        m_focusOrder << m_boxes.at(i);
    m_focusOrder << m_boxes.at(13) << Command1 << Command2 << m_boxes.at(26);
    // Chains each widget to the next, so Tab follows the same list that Enter uses.
    for (int i = 0; i + 1 < m_focusOrder.size(); ++i)
        setTabOrder(m_focusOrder.at(i), m_focusOrder.at(i + 1));
}

Form5 *Form5::showInMainWindow()
{
    Form5 *screen = Screens::get<Form5>();
    // The screen shows as a main-window child, which is then maximised.
    QMdiSubWindow *window = MDIForm1::instance()->showChild(screen);
    window->showMaximized();
    return screen;
}

void Form5::Form_Activate()
{
    ApplyDisplaySettings(this, InputFontScope::TextAndComboBoxes);
    const QStringList fieldCaptions = TabOrderSettings::userFieldCaptions();
    // The i-th caption renames the label at index 18 + i, which is Label(19 + i).
    for (int i = 0; i < fieldCaptions.size(); ++i)
        m_labels.at(firstUserField - 1 + i)->setText(fieldCaptions.at(i));
    // With nothing stored, the boxes keep whatever they show.
    if (const auto values = TabOrderSettings::stored())
        showValues(*values);
}

void Form5::Command1_Click()
{
    if (!UserLogin::allowedNow(&UserRights::allowdisplaysett))
        return;
    QStringList texts;
    // The texts go to the store in box order, Text1 to Text27.
    for (QLineEdit *box : m_boxes)
        texts << box->text();
    // Stays -1 unless the store names a bad box; a failure without one only shows the message.
    int bad = -1;
    if (const Result<void> stored = TabOrderSettings::store(texts, &bad); !stored.ok()) {
        boxes().message(stored.error(), Dialogs::Icon::Exclamation);
        if (bad >= 0)
            m_boxes.at(bad)->setFocus();
        return;
    }
    boxes().message(QStringLiteral("Tab Settings Updated"));
}

void Form5::Command2_Click()
{
    if (const auto values = TabOrderSettings::defaults())
        showValues(*values);
}

void Form5::showValues(const QStringList &values)
{
    // Fills as many boxes as both lists allow: extra values are ignored and boxes beyond the
    // values keep their text.
    for (int i = 0; i < m_boxes.size() && i < values.size(); ++i)
        m_boxes.at(i)->setText(values.at(i));
}

void Form5::moveFocusOn(QWidget *from)
{
    // Every box and both buttons are in m_focusOrder, so only a widget outside the list returns
    // here.
    const int at = int(m_focusOrder.indexOf(from));
    if (at < 0)
        return;
    // Wraps around, so Enter in Text27, the last entry, goes back to Text1.
    m_focusOrder.at((at + 1) % m_focusOrder.size())->setFocus(Qt::TabFocusReason);
}

bool Form5::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        SelectAllText(box);
    } else if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            moveFocusOn(box);
            // Returning true consumes the key, so the box never sees Enter.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
