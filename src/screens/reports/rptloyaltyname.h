#pragma once

#include "screens/reports/ReportScreen.h"

// The supplier report: the slips of one supplier whose first weighing falls in a range of days, on
// one weighbridge, under grid titles from the field captions, with five totals. Its window opens in
// the normal state; its supplier list is read once, when it loads; typed letters arrive in capitals.
class rptloyaltyname : public ReportScreen
{
    Q_OBJECT
public:
    explicit rptloyaltyname(QWidget *parent = nullptr);
    static rptloyaltyname *showInMainWindow();

protected:
    ReportFilter filter() const override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
};
