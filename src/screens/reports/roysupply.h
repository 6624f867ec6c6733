#pragma once

#include "screens/reports/ReportScreen.h"

// The royalty datewise report: the slips of one weighbridge in a range of days that carry a royalty
// number (something other than blanks), with the sum of their charges. Ok titles the grid with the
// field captions; Print shows the grid of village and royalty columns under fixed titles; both show
// the preview and the total. Its window opens in the normal state, without a caption.
class roysupply : public ReportScreen
{
    Q_OBJECT
public:
    explicit roysupply(QWidget *parent = nullptr);
    static roysupply *showInMainWindow();

protected:
    ReportFilter filter() const override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
};
