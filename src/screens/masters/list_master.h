#pragma once

#include "domain/masters/ListMasterKind.h"
#include "screens/masters/PickListMaster.h"

class MasterGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// The one-column master screen: one list of values, kept by the member that configures it.
class list_master : public PickListMaster
{
    Q_OBJECT
public:
    explicit list_master(const ListMasterKind &kind, QWidget *parent = nullptr);

    QString chosenValue() const { return pickedKey(); }

    QLabel *Label1;
    QList<QLabel *> Label2;   // 0: field label, 1: "Search:"
    QLineEdit *Text1;   // value box
    QPushButton *Command1;   // Save, or Update in update mode
    QPushButton *Command2;   // Delete
    QPushButton *Command3;   // Close
    QPushButton *Command4;   // Cancel Update
    QLabel *Label4;   // hint
    MasterGrid *MSHFlexGrid1;
    QLineEdit *Text2;   // search box

private slots:
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Text2_Change();

private:
    const ListMasterKind &m_kind;
};
