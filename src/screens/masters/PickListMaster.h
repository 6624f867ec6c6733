#pragma once

#include "domain/masters/MasterTable.h"
#include "screens/masters/MasterScreen.h"
#include "screens/masters/UpdateMode.h"

class QLineEdit;
class QPushButton;

// A master whose rows are picked by their key from a one-column list (which the search box narrows),
// then changed; or typed and added; or deleted while no slip holds the key.
class PickListMaster : public MasterScreen
{
    Q_OBJECT
protected:
    struct Controls
    {
        QList<QLineEdit *> boxes;   // the key box first
        QLineEdit *searchBox;
        QPushButton *saveButton;   // "Save", or "Update" for a picked row
        QPushButton *cancelUpdateButton;
        MasterGrid *grid;
    };

    PickListMaster(const QString &screen, const QString &windowCaption, const MasterTable &table,
                   const QString &emptyValueMessage, const QString &inUseMessage, QWidget *parent);
    // The subclass has made its controls; the grid picks from here on.
    void usePickControls(const Controls &controls);

    const MasterTable &table() const { return m_table; }
    // The key picked last; an update changes the row of this key.
    const QString &pickedKey() const { return tempprod; }

    void refreshList();
    // The key box takes the focus; every box is emptied.
    void emptyBoxes();
    void searchChanged();
    void saveOrUpdate();
    // A failing in-use test means "in use", unless it is to stop the delete with its own failure.
    void deleteRow(bool failedInUseTestStops);
    void cancelUpdate();

    // The values to store, in column order.
    virtual QStringList values() const;
    // Shows the rest of the picked row; false leaves the screen out of update mode.
    virtual bool showPickedRow(const QString &key);
    // Choices that go back to their defaults once a row is stored.
    virtual void resetChoices() {}

private slots:
    // A click on a cell, or Enter on the grid, picks the row of that key.
    void MSHFlexGrid1_Click();
    void MSHFlexGrid1_KeyPress();

private:
    UpdateMode mode() const { return {m_controls.saveButton, m_controls.cancelUpdateButton}; }
    QLineEdit *keyBox() const { return m_controls.boxes.first(); }
    void save();
    void update();

    MasterTable m_table;
    QString m_emptyValueMessage;
    QString m_inUseMessage;
    Controls m_controls{};
    QString tempprod;
};
