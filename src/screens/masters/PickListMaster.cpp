/*
 * Runs the pick, save, update and delete flows of a list master on the controls the subclass hands
 * over. A grid click or Enter copies the key into the key box and into tempprod, and showPickedRow
 * fills the rest; on success UpdateMode turns Save into Update. saveOrUpdate dispatches on that
 * mode. After each successful store the list is reloaded and the boxes emptied. usePickControls
 * must come before any flow runs, because m_controls holds null pointers until then.
 */
#include "screens/masters/PickListMaster.h"

#include "domain/app/UserLogin.h"
#include "domain/masters/MasterMessages.h"
#include "screens/masters/MasterGrid.h"

#include <QLineEdit>

PickListMaster::PickListMaster(const QString &screen, const QString &windowCaption, const MasterTable &table,
                               const QString &emptyValueMessage, const QString &inUseMessage, QWidget *parent)
    : MasterScreen(screen, windowCaption, parent), m_table(table), m_emptyValueMessage(emptyValueMessage),
      m_inUseMessage(inUseMessage)
{
}

void PickListMaster::usePickControls(const Controls &controls)
{
    m_controls = controls;
    // The grid is connected here rather than in the constructor because it only exists once the
    // subclass has made it.
    connect(m_controls.grid, &MasterGrid::cellChosen, this, &PickListMaster::MSHFlexGrid1_Click);
    connect(m_controls.grid, &MasterGrid::enterPressed, this, &PickListMaster::MSHFlexGrid1_KeyPress);
}

// Column 0 is the key column, so the key column is the one made wide.
void PickListMaster::refreshList() { showInGrid(m_controls.grid, m_table.list(), 0); }

void PickListMaster::emptyBoxes()
{
    keyBox()->setFocus();
    for (QLineEdit *box : m_controls.boxes)
        box->clear();
}

QStringList PickListMaster::values() const
{
    QStringList v;
    for (QLineEdit *box : m_controls.boxes)
        v << box->text();
    return v;
}

bool PickListMaster::showPickedRow(const QString &) { return true; }

void PickListMaster::MSHFlexGrid1_Click()
{
    const std::optional<QString> cell = m_controls.grid->currentText();
    if (!cell)
        return;
    // tempprod keeps the picked key as the row to change, even if the key box is edited
    // afterwards. For example, pick ABC, type ABD, then Update: the row of ABC is stored with key
    // ABD.
    keyBox()->setText(*cell);
    tempprod = *cell;
    // When showPickedRow fails, the key box and tempprod are still set, but Save stays Save.
    if (showPickedRow(*cell))
        mode().enter();
}

void PickListMaster::MSHFlexGrid1_KeyPress() { MSHFlexGrid1_Click(); }

void PickListMaster::searchChanged()
{
    // A failed search read stops here, leaving the boxes as they are.
    if (!showInGrid(m_controls.grid, m_table.search(m_controls.searchBox->text()), 0))
        return;
    // Clearing the search box reloads the full list and also empties every data box.
    if (m_controls.searchBox->text().isEmpty()) {
        refreshList();
        emptyBoxes();
    }
}

void PickListMaster::saveOrUpdate()
{
    // When the rights check fails, neither a save nor an update happens.
    if (!UserLogin::allowedNow(&UserRights::allowmst))
        return;
    if (mode().isOn())
        update();
    else
        save();
}

void PickListMaster::save()
{
    // A row without its key would show as a blank in every list that offers the master's values.
    if (keyBox()->text().isEmpty()) {
        MasterMessages::say(m_emptyValueMessage);
        return;
    }
    // The key is checked first. A failed read is reported as not saved, and an existing row blocks
    // the insert, so no key is stored twice through this screen.
    const SqlResult existing = m_table.rowsWith(keyBox()->text());
    if (!existing.ok) {
        MasterMessages::reportFailure(MasterMessages::notSaved, existing);
        return;
    }
    if (!existing.isEmpty()) {
        MasterMessages::say(MasterMessages::alreadyExists);
        return;
    }
    // On failure the boxes keep their text, so the user can try again.
    if (!MasterMessages::reportSaved(m_table.insert(values())))
        return;
    refreshList();
    emptyBoxes();
    resetChoices();
}

void PickListMaster::update()
{
    // A picked row never loses its key.
    if (keyBox()->text().isEmpty()) {
        MasterMessages::say(m_emptyValueMessage);
        return;
    }
    // tempprod holds the old key and values() the new row. Only on success is the mode left and
    // tempprod cleared.
    if (!MasterMessages::reportChange(m_table.update(tempprod, values()), MasterMessages::notUpdated,
                                      MasterMessages::updated))
        return;
    mode().leave();
    emptyBoxes();
    resetChoices();
    tempprod.clear();
    refreshList();
}

void PickListMaster::deleteRow(bool failedInUseTestStops)
{
    // The same rights check as for saving guards deletion.
    if (!UserLogin::allowedNow(&UserRights::allowmst))
        return;
    const QString key = keyBox()->text();
    if (key.isEmpty()) {
        MasterMessages::say(m_emptyValueMessage);
        return;
    }
    const SqlResult slips = m_table.slipsWith(key);
    // list_master passes true only for kinds whose DeleteFailure is StopAtFirst; NameAddressMaster
    // always passes false.
    if (!slips.ok && failedInUseTestStops) {
        MasterMessages::reportFailure(MasterMessages::notDeleted, slips);
        return;
    }
    // Unless it can be shown that no slip holds the key, it stays.
    if (!slips.ok || !slips.isEmpty()) {
        MasterMessages::say(m_inUseMessage);
        return;
    }
    if (!MasterMessages::reportChange(m_table.remove(key), MasterMessages::notDeleted, MasterMessages::deleted))
        return;
    // The picked row is gone, so update mode ends together with the delete.
    mode().leave();
    refreshList();
    emptyBoxes();
}

void PickListMaster::cancelUpdate()
{
    // tempprod is kept here. It is only read by update, which runs only in update mode, and update
    // mode is entered again only by a new pick that resets tempprod.
    emptyBoxes();
    mode().leave();
}
