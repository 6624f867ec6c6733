/*
 * A master screen for name-and-address records, built from a Kind that supplies the table, the
 * captions, the messages and whether a transaction column exists. The grid lists names; picking
 * one loads its row into the boxes and turns Save into Update, with Cancel Update shown. The Save
 * button's caption is the mode: Save inserts after checking that the name is new, and Update
 * rewrites the row of the picked name kept in tempprod. Delete refuses any name a slip may hold,
 * and the search box narrows the grid to names with that beginning.
 */
#include "masters/NameAddressMaster.h"

#include "app/ScreenHelpers.h"
#include "masters/MainWindowLinks.h"
#include "masters/MasterControls.h"
#include "masters/MasterGrid.h"
#include "masters/MasterMessages.h"
#include "masters/UpperCaseKeys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString saveCaption = QStringLiteral("Save");
const QString cash = QStringLiteral("CASH");

QStringList columnsOf(const NameAddressMaster::Kind &kind)
{
    // This order is the order of values(): the five box texts, then the transaction.
    QStringList c{"name", "address", "city", "phone", "mobile"};
    if (kind.hasTransaction)
        c << QStringLiteral("trans");
    return c;
}
}

NameAddressMaster::NameAddressMaster(const Kind &kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_table(kind.table, columnsOf(kind), kind.slipColumn)
{
    setObjectName(kind.screen);
    setWindowTitle(kind.windowCaption);

    using namespace MasterControls;
    Label1 = detailsTitle(this, kind.title);

    const QStringList captions{"Name", "Address", "City", "Phone", "Mobile", "Search:", "Transaction"};
    // With a transaction there are seven labels, ending in "Transaction"; without one there are
    // six, ending in "Search:".
    for (int i = 0; i < (kind.hasTransaction ? 7 : 6); ++i)
        Label2 << label(this, QStringLiteral("Label2_%1").arg(i), captions.at(i), sansSerif(12));
    Text1 = whiteBox(this, QStringLiteral("Text1"));
    Text2 = whiteBox(this, QStringLiteral("Text2"));
    Text3 = whiteBox(this, QStringLiteral("Text3"));
    Text4 = whiteBox(this, QStringLiteral("Text4"));
    Text5 = whiteBox(this, QStringLiteral("Text5"));
    if (kind.hasTransaction) {
        // Combo1 exists only for kinds with a transaction; every later use checks it for null.
        Combo1 = new QComboBox(this);
        Combo1->setObjectName(QStringLiteral("Combo1"));
        Combo1->setEditable(true);
        // Typed text becomes the current text but is not added to the list.
        Combo1->setInsertPolicy(QComboBox::NoInsert);
        Combo1->addItems({cash, QStringLiteral("DEBIT")});
        Combo1->setCurrentText(cash);
    }
    Command4 = button(this, QStringLiteral("Command4"), saveCaption);
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("Delete"));
    Command3 = button(this, QStringLiteral("Command3"), QStringLiteral("Close"));
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("Cancel Update"));
    // Cancel Update is hidden until a row is picked for update.
    Command1->hide();
    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("Select on name to update or delete"),
                   sansSerif(9.75, true));
    frame(Label3);
    paintRed(Label3);
    MSHFlexGrid1 = grid(this);
    Text6 = whiteBox(this, QStringLiteral("Text6"));
    // An "&" in the title marks an access key.
    Label1->setBuddy(Text1);

    connect(Command4, &QPushButton::clicked, this, &NameAddressMaster::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &NameAddressMaster::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &NameAddressMaster::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &NameAddressMaster::Command3_Click);
    connect(MSHFlexGrid1, &MasterGrid::cellChosen, this, &NameAddressMaster::MSHFlexGrid1_Click);
    connect(MSHFlexGrid1, &MasterGrid::enterPressed, this, &NameAddressMaster::MSHFlexGrid1_KeyPress);
    connect(Text6, &QLineEdit::textChanged, this, &NameAddressMaster::Text6_Change);
}

void NameAddressMaster::finishDesign()
{
    UpperCaseKeys::install(this);
    for (QLineEdit *box : boxes())
        box->installEventFilter(this);
}

bool NameAddressMaster::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        // The key is consumed only when Text_KeyPress handled it, that is, Enter or Return.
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
    // The walk skips controls of other parents and those that are hidden, disabled or take no Tab
    // focus; if it comes back round to the box, focus stays where it is.
    for (QWidget *next = box->nextInFocusChain(); next != box; next = next->nextInFocusChain()) {
        if (next->parentWidget() == this && (next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(this)
            && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    // Enter is dropped even when no next control was found.
    return true;
}

// The mode lives only in the button's caption, so setAddMode and the "Update" text set in
// MSHFlexGrid1_Click switch it.
bool NameAddressMaster::inAddMode() const { return Command4->text() == saveCaption; }

void NameAddressMaster::setAddMode()
{
    Command4->setText(saveCaption);
    Command1->hide();
}

void NameAddressMaster::emptyBoxes()
{
    Text1->setFocus();
    for (QLineEdit *box : boxes())
        box->clear();
}

void NameAddressMaster::resetTransaction()
{
    // Without a transaction column there is no combo to reset.
    if (Combo1)
        Combo1->setCurrentText(cash);
}

QStringList NameAddressMaster::values() const
{
    QStringList v;
    for (QLineEdit *box : boxes())
        v << box->text();
    if (Combo1)
        v << Combo1->currentText();
    return v;
}

void NameAddressMaster::refreshList()
{
    const SqlResult rows = m_table.list();
    if (!MasterMessages::wasRead(rows))
        return;
    MSHFlexGrid1->showRows(rows);
    // The first column is set to 4000 twips each time the rows are shown.
    MSHFlexGrid1->setColumnWidthTwips(0, 4000);
}

// The weighing screen is closed while this master is open, and Form_Unload brings it back.
void NameAddressMaster::Form_Load() { MainWindowLinks::closeWeighingScreen(); }

void NameAddressMaster::Form_Activate()
{
    ApplyDisplaySettings(this);
    // The menu item's caption replaces the title only when the menu item has one.
    if (const std::optional<QString> caption = MainWindowLinks::menuCaption(m_kind.menuItem))
        Label1->setText(*caption);
    refreshList();
    emptyBoxes();
    resetTransaction();
}

void NameAddressMaster::MSHFlexGrid1_Click()
{
    const std::optional<QString> cell = MSHFlexGrid1->currentText();
    if (!cell)
        return;
    Text1->setText(*cell);
    // tempprod keeps the picked name, so update still finds the row after Text1 is edited, which
    // allows a rename.
    tempprod = *cell;
    const SqlResult found = m_table.rowsWith(Text1->text());
    if (!MasterMessages::wasRead(found))
        return;
    // When no row holds the name, Text1 shows it but the other boxes and the mode stay as they
    // were.
    if (found.isEmpty())
        return;
    const QList<QLineEdit *> filled{Text2, Text3, Text4, Text5};
    for (int i = 0; i < filled.size(); ++i)
        filled.at(i)->setText(Stored::text(found.value(0, i + 1)));
    if (Combo1)
        Combo1->setCurrentText(Stored::text(found.first(QStringLiteral("trans"))));
    Command4->setText(QStringLiteral("Update"));
    Command1->show();
}

void NameAddressMaster::MSHFlexGrid1_KeyPress() { MSHFlexGrid1_Click(); }

void NameAddressMaster::Command4_Click()
{
    if (inAddMode())
        save();
    else
        update();
}

void NameAddressMaster::save()
{
    // The name is checked first so a duplicate is reported before any insert; a failed read counts
    // as not saved.
    const SqlResult existing = m_table.rowsWith(Text1->text());
    if (!existing.ok) {
        MasterMessages::reportFailure(MasterMessages::notSaved, existing);
        return;
    }
    if (!existing.isEmpty()) {
        MasterMessages::say(MasterMessages::alreadyExists);
        return;
    }
    // When the insert fails, the boxes keep their text so the entry can be tried again.
    if (!MasterMessages::reportSaved(m_table.insert(values())))
        return;
    refreshList();
    emptyBoxes();
    resetTransaction();
}

void NameAddressMaster::update()
{
    // A picked name is never blanked.
    if (Text1->text().isEmpty()) {
        MasterMessages::say(m_kind.emptyValueMessage);
        return;
    }
    // On failure the screen stays in Update mode with the boxes and tempprod unchanged.
    if (!MasterMessages::reportChange(m_table.update(tempprod, values()), MasterMessages::notUpdated, MasterMessages::updated))
        return;
    setAddMode();
    emptyBoxes();
    resetTransaction();
    tempprod.clear();
    refreshList();
}

void NameAddressMaster::Command2_Click()
{
    const QString name = Text1->text();
    if (name.isEmpty()) {
        MasterMessages::say(m_kind.emptyValueMessage);
        return;
    }
    // Unless it can be shown that no slip holds the name, it stays.
    const SqlResult slips = m_table.slipsWith(name);
    // A failed read counts as in use, so the name is not deleted.
    if (!slips.ok || !slips.isEmpty()) {
        MasterMessages::say(m_kind.inUseMessage);
        return;
    }
    if (!MasterMessages::reportChange(m_table.remove(name), MasterMessages::notDeleted, MasterMessages::deleted))
        return;
    // After a delete the screen returns to Add mode; the transaction combo is not reset.
    setAddMode();
    refreshList();
    emptyBoxes();
}

void NameAddressMaster::Command1_Click()
{
    // The boxes are cleared, but tempprod and the transaction combo keep their values.
    emptyBoxes();
    setAddMode();
}

void NameAddressMaster::Command3_Click() { MainWindowLinks::unload(this); }

void NameAddressMaster::Text6_Change()
{
    const SqlResult found = m_table.search(Text6->text());
    if (!MasterMessages::wasRead(found))
        return;
    MSHFlexGrid1->showRows(found);
    MSHFlexGrid1->setColumnWidthTwips(0, 4000);
    // An empty search box reloads the full list and clears the boxes; the mode is left as it is.
    if (Text6->text().isEmpty()) {
        refreshList();
        emptyBoxes();
    }
}

void NameAddressMaster::closeEvent(QCloseEvent *event)
{
    // Form_Unload runs before the close is accepted, so the weighing screen comes back however the
    // window closes.
    Form_Unload();
    event->accept();
}

void NameAddressMaster::Form_Unload() { MainWindowLinks::bringBackWeighingScreen(); }
