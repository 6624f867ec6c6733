#pragma once

#include "screens/reports/ReportScreen.h"

// The material report: the slips of one material whose first weighing falls in a range of days, on
// one weighbridge, under grid titles from the field captions, with five totals. Its filter label
// takes the caption of the material report's menu item; its material list is read when it loads.
class materialreport : public ReportScreen
{
    Q_OBJECT
public:
    explicit materialreport(QWidget *parent = nullptr);
    // Shows the one screen as a maximised child of the main window.
    static materialreport *showInMainWindow();

protected:
    ReportFilter filter() const override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
};
