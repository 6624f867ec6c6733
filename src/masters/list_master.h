#pragma once

#include "masters/ListMasterKind.h"
#include "masters/MasterTable.h"

#include <QWidget>

class MasterGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// The one-column master screen: one list of values, kept by the member that configures it.
class list_master : public QWidget
{
    Q_OBJECT
public:
    explicit list_master(const ListMasterKind &kind, QWidget *parent = nullptr);

    QString chosenValue() const { return tempprod; }

    QLabel *Label1;
    QList<QLabel *> Label2;   // 0: field label, 1: "Search:"
    QLineEdit *Text1;         // value box
    QPushButton *Command1;    // Save, or Update in update mode
    QPushButton *Command2;    // Delete
    QPushButton *Command3;    // Close
    QPushButton *Command4;    // Cancel Update
    QLabel *Label4;           // hint
    MasterGrid *MSHFlexGrid1;
    QLineEdit *Text2;         // search box

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void MSHFlexGrid1_Click();
    void MSHFlexGrid1_KeyPress();
    void Text2_Change();

private:
    void Form_Unload();
    bool inAddMode() const;
    void setAddMode();
    void refreshList();
    void emptyValueBox();
    void save();
    void update();

    const ListMasterKind &m_kind;
    MasterTable m_table;
    QString tempprod;
};
