/*
 * Builds the controls that the name-and-address masters share and connects them. It then hands the
 * boxes, the search box, the Save and Cancel Update buttons and the grid to PickListMaster, which
 * does the listing, picking, storing and deleting. A subclass calls placeSharedControls, places
 * its own controls, sets the Tab order and calls finishDesign last. The overrides of values,
 * showPickedRow and resetChoices add the transaction column when the kind has one.
 */
#include "screens/masters/NameAddressMaster.h"

#include "domain/masters/MasterMessages.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"
#include "screens/masters/MasterGrid.h"
#include "screens/masters/MasterLayout.h"
#include "screens/masters/UpperCaseKeys.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString cash = QStringLiteral("CASH");

// The column order must match values(): the five box texts, then the combo text. The trans column
// is added under the same hasTransaction condition that creates Combo1.
QStringList columnsOf(const NameAddressMaster::Kind &kind)
{
    QStringList c{"name", "address", "city", "phone", "mobile"};
    if (kind.hasTransaction)
        c << QStringLiteral("trans");
    return c;
}
}

NameAddressMaster::NameAddressMaster(const Kind &kind, QWidget *parent)
    : PickListMaster(kind.screen, kind.windowCaption, MasterTable(kind.table, columnsOf(kind), kind.slipColumn),
                     kind.emptyValueMessage, kind.inUseMessage, parent),
      m_kind(kind)
{
    using namespace MasterControls;
    Label1 = detailsTitle(this, kind.title);

    const QStringList captions{"Name", "Address", "City", "Phone", "Mobile", "Search:", "Transaction"};
    // With a transaction there are 7 captions, otherwise the "Transaction" caption is left out and
    // there are 6. "Search:" is index 5 in either case.
    for (int i = 0; i < (kind.hasTransaction ? 7 : 6); ++i)
        Label2 << label(this, QStringLiteral("Label2_%1").arg(i), captions.at(i), sansSerif(12));
    Text1 = whiteBox(this, QStringLiteral("Text1"));
    Text2 = whiteBox(this, QStringLiteral("Text2"));
    Text3 = whiteBox(this, QStringLiteral("Text3"));
    Text4 = whiteBox(this, QStringLiteral("Text4"));
    Text5 = whiteBox(this, QStringLiteral("Text5"));
    if (kind.hasTransaction) {
        Combo1 = new QComboBox(this);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        // The combo is editable but uses NoInsert. Typed text adds no item to the list, yet
        // currentText returns it, and values() stores that text.
        Combo1->setEditable(true);
        Combo1->setInsertPolicy(QComboBox::NoInsert);
        Combo1->addItems({cash, QStringLiteral("DEBIT")});
        Combo1->setCurrentText(cash);
    }
    Command4 = button(this, QStringLiteral("Command4"), QStringLiteral("Save"));
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("Delete"));
    Command3 = button(this, QStringLiteral("Command3"), QStringLiteral("Close"));
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("Cancel Update"));
    // Cancel Update stays hidden until UpdateMode::enter shows it for a picked row.
    Command1->hide();
    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("Select on name to update or delete"),
                   sansSerif(9.75, true));
    frame(Label3);
    paintRed(Label3);
    MSHFlexGrid1 = grid(this);
    Text6 = whiteBox(this, QStringLiteral("Text6"));
    // An "&" in the title marks an access key.
    Label1->setBuddy(Text1);

    // Order follows Controls: boxes, search box, save button (Command4), cancel-update button
    // (Command1), grid. boxes() puts Text1 first, which makes the name the key.
    usePickControls({boxes(), Text6, Command4, Command1, MSHFlexGrid1});

    connect(Command4, &QPushButton::clicked, this, &NameAddressMaster::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &NameAddressMaster::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &NameAddressMaster::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &NameAddressMaster::Command3_Click);
    // textChanged also fires when the text is set by code, so every change, not only typing, runs
    // the search.
    connect(Text6, &QLineEdit::textChanged, this, &NameAddressMaster::Text6_Change);
}

// Rows are 480 twips apart. With the customer values, firstRowTop 480 puts the boxes at 480, 960,
// 1440, 1920 and 2400. boxLeft 1440 puts the buttons at 1485, 2565, 3645 and 4800. The hint, grid
// and search row have fixed tops.
void NameAddressMaster::placeSharedControls(const SharedPlaces &at)
{
    using MasterLayout::place;
    const QList<QLineEdit *> rows = boxes();
    for (int i = 0; i < rows.size(); ++i) {
        const int top = at.firstRowTop + 480 * i;
        place(Label2[i], at.captionLeft, top, 1260, 255);
        place(rows.at(i), at.boxLeft, top, 4740, 405);
    }
    place(Command4, at.boxLeft + 45, at.buttonsTop, 855, 375);
    place(Command2, at.boxLeft + 1125, at.buttonsTop, 855, 375);
    place(Command3, at.boxLeft + 2205, at.buttonsTop, 855, 375);
    place(Command1, at.boxLeft + 3360, at.buttonsTop, 1335, 375);
    place(Label3, at.boxLeft, 3840, 4695, 375);
    place(MSHFlexGrid1, at.boxLeft, 4320, 4695, 3975);
    place(Label2[5], at.searchCaptionLeft, 8400, 1020, 375);
    place(Text6, at.boxLeft, 8400, 4740, 405);
}

void NameAddressMaster::finishDesign()
{
    // install watches only the children that exist at that moment, so this must run after every
    // control is made. The boxes' filter is installed after it, and Qt runs the filter installed
    // last first, so Enter in a box reaches Text_KeyPress first.
    UpperCaseKeys::install(this);
    for (QLineEdit *box : boxes())
        box->installEventFilter(this);
}

bool NameAddressMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        // Only the five data boxes are handled. Returning true when Text_KeyPress consumes the key
        // keeps Enter away from both the box and the upper-case filter.
        if (box && boxes().contains(box) && Text_KeyPress(box, static_cast<QKeyEvent *>(event)->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Enter goes on to the next control, as Tab would; the key itself is dropped.
bool NameAddressMaster::Text_KeyPress(QLineEdit *box, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Walks the focus chain from the control after the box until it comes back round to the box.
    // It focuses the first direct child of this screen that takes Tab focus and is visible and
    // enabled. Hidden Cancel Update and click-only controls are skipped. If nothing qualifies, the
    // focus stays and the key is still dropped.
    for (QWidget *next = box->nextInFocusChain(); next != box; next = next->nextInFocusChain()) {
        if (next->parentWidget() == this && (next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(this)
            && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    return true;
}

void NameAddressMaster::resetChoices()
{
    // Combo1 is null for a kind without a transaction, so the reset does nothing there.
    if (Combo1)
        Combo1->setCurrentText(cash);
}

QStringList NameAddressMaster::values() const
{
    QStringList v = PickListMaster::values();
    // Appended after the five box texts, matching the trans column that columnsOf adds last.
    if (Combo1)
        v << Combo1->currentText();
    return v;
}

void NameAddressMaster::Form_Activate()
{
    ApplyDisplaySettings(this);
    // When the main window has no such item, the title keeps the kind's design caption.
    if (const std::optional<QString> caption = MainWindowLinks::menuCaption(m_kind.menuItem))
        Label1->setText(*caption);
    // The list is reloaded and the boxes emptied, which focuses the name box, before the combo
    // returns to CASH. Each activation therefore starts from a blank entry.
    refreshList();
    emptyBoxes();
    resetChoices();
}

bool NameAddressMaster::showPickedRow(const QString &name)
{
    // The name box already holds the picked name, set by PickListMaster before this call.
    const SqlResult found = table().rowsWith(name);
    // A failed read or a name with no row leaves the screen out of update mode.
    if (!MasterMessages::wasRead(found) || found.isEmpty())
        return false;
    const QList<QLineEdit *> filled{Text2, Text3, Text4, Text5};
    // Only the first row is used: its columns 1 to 4 fill address, city, phone and mobile; column
    // 0 is the name.
    for (int i = 0; i < filled.size(); ++i)
        filled.at(i)->setText(Stored::text(found.value(0, i + 1)));
    if (Combo1)
        Combo1->setCurrentText(Stored::text(found.first(QStringLiteral("trans"))));
    return true;
}

void NameAddressMaster::Command4_Click() { saveOrUpdate(); }

void NameAddressMaster::Command2_Click() { deleteRow(false); }

void NameAddressMaster::Command1_Click() { cancelUpdate(); }

void NameAddressMaster::Command3_Click() { MainWindowLinks::unload(this); }

void NameAddressMaster::Text6_Change() { searchChanged(); }
