#pragma once

#include "screens/reports/ReportScreen.h"

// The user log report: the logins of one user over a range of login days, with their login and
// logout times. No totals, no preview, no export, no weighbridge.
class userlog : public ReportScreen
{
    Q_OBJECT
public:
    explicit userlog(QWidget *parent = nullptr);
    // Shows the one screen as a maximised child of the main window.
    static userlog *showInMainWindow();

protected:
    ReportFilter filter() const override;

private slots:
    void Command1_Click();
    void Command3_Click();
};
