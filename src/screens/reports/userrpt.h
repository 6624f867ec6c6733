#pragma once

#include "screens/reports/ReportScreen.h"

// The user report: the slips of one weighbridge whose first weighing a user made over a range of
// days, with the user of the second weighing and the sum of their charges. No preview.
class userrpt : public ReportScreen
{
    Q_OBJECT
public:
    explicit userrpt(QWidget *parent = nullptr);
    // Shows the one screen as a maximised child of the main window.
    static userrpt *showInMainWindow();

protected:
    ReportFilter filter() const override;

private slots:
    void Command1_Click();
    void Command3_Click();
    void Command8_Click();
};
