#pragma once

#include "screens/reports/ReportScreen.h"

class QLineEdit;

// The vehicle search: the slips of one weighbridge whose first weighing falls in a range of days and
// whose vehicle number ends with the typed text, in a grid alone. The text goes to the search as
// typed; its "%" and "_" keep their wildcard meaning and letter case does not count. Enter in the
// box searches as Ok does.
class rpttruck : public ReportScreen
{
    Q_OBJECT
public:
    explicit rpttruck(QWidget *parent = nullptr);
    // Shows the one screen as a maximised child of the main window.
    static rpttruck *showInMainWindow();

protected:
    ReportFilter filter() const override;

private slots:
    void Command1_Click();
    void Command3_Click();

private:
    QLineEdit *Text1;
};
