#pragma once

#include "domain/bills/PartyBills.h"
#include "screens/reports/ReportScreen.h"

class LockableComboBox;
class QCheckBox;

// Customer Debit Bills: a party's slips over a period with their totals, the bill built on them
// (Add, Edit, Save, Cancel), its payment marking, and the text bill (Print).
class billing : public ReportScreen
{
    Q_OBJECT
public:
    explicit billing(QWidget *parent = nullptr);

    static billing *showInMainWindow();

    bool isAddingBill() const { return newBill; }
    bool isEditingBill() const { return editingBill; }

private slots:
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();

protected:
    ReportFilter filter() const override { return selection().filter(); }

private:
    PartyBills::Selection selection() const;
    PartyBills::Entry entry() const;
    // Whether it turned slips to CASH, which the grid then no longer shows as they are.
    bool SaveBill();
    void showSlipsAsTheyAre();
    void lockBillFields(bool locked);
    void showBill(const PartyBills::Bill &bill);

    bool newBill = false;
    bool editingBill = false;
    bool m_saving = false;

    QLineEdit *Text4;
    LockableComboBox *Combo1;
    QComboBox *Combo2;
    QLineEdit *Text5;
    QLineEdit *Text6;
    QLineEdit *Text2;
    QLineEdit *Text1;
    QLineEdit *Text3;
    QCheckBox *Check1;
};
