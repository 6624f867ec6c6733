#pragma once

#include "screens/reports/ReportScreen.h"

// The party report: the slips of one party whose first weighing falls in a range of days, on one
// weighbridge, with their count and the sums of gross, tare, net and charge. The model of the
// report frame: typed letters arrive in capitals.
class rptcustwise : public ReportScreen
{
    Q_OBJECT
public:
    explicit rptcustwise(QWidget *parent = nullptr);
    // Shows the one screen as a maximised child of the main window.
    static rptcustwise *showInMainWindow();

protected:
    ReportFilter filter() const override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
};
