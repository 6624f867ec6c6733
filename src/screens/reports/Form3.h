#pragma once

#include "screens/reports/ReportScreen.h"

// The transporter report: the slips of one transporter whose first weighing falls in a range of
// days, on one weighbridge, under grid titles from the field captions, with five totals. Its
// transporter list is read when it loads; typed text stays as typed.
class Form3 : public ReportScreen
{
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);
    // Shows the one screen as a maximised child of the main window.
    static Form3 *showInMainWindow();

protected:
    ReportFilter filter() const override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
};
