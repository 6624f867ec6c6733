#pragma once

#include "screens/reports/ReportScreen.h"

// The datewise report: the slips of one weighbridge whose first weighing falls in a range of days,
// with the sum of their charges and their count.
class rptdtwise : public ReportScreen
{
    Q_OBJECT
public:
    explicit rptdtwise(QWidget *parent = nullptr);
    // Shows the one screen as a maximised child of the main window.
    static rptdtwise *showInMainWindow();

protected:
    ReportFilter filter() const override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
};
