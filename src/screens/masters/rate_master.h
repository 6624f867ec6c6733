#pragma once

#include "domain/masters/RateList.h"
#include "screens/masters/MasterScreen.h"
#include "screens/masters/UpdateMode.h"

class MasterGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The rate master: the charge of a slip by vehicle type and gross-weight band.
class rate_master : public MasterScreen
{
    Q_OBJECT
public:
    explicit rate_master(QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label7;
    QLineEdit *Text4;   // ID
    QLabel *Label2;
    QComboBox *Combo1;   // vehicle type
    QLabel *Label5;
    QLabel *Label3;
    QLineEdit *Text1;   // from weight
    QLabel *Label4;
    QLineEdit *Text2;   // to weight
    QLabel *Label6;
    QLineEdit *Text3;   // rate
    QFrame *Shape1;
    QPushButton *Command1;   // Add
    QPushButton *Command4;   // Save, or Update in update mode
    QPushButton *Command2;   // Delete
    QPushButton *Command5;   // Close
    QPushButton *Command6;   // Cancel Update
    QLabel *Label8;
    MasterGrid *MSHFlexGrid1;

private slots:
    void Form_Activate();
    void Text4_Change();
    void Command1_Click();
    void Command4_Click();
    void Command2_Click();
    void Command5_Click();
    void Command6_Click();
    void MSHFlexGrid1_Click();

private:
    bool proposeNextId();
    void loadGrid();
    void emptyVehicleType();
    UpdateMode mode() const { return {Command4, Command6}; }

    RateList m_rates;
};
