#pragma once

#include "screens/reports/ReportScreen.h"

class QLineEdit;

// The slipwise report: the slips of one weighbridge whose numbers lie in a typed range, whatever
// their days, with the sum of their charges. Typed text stays as typed.
class rptslipwise : public ReportScreen
{
    Q_OBJECT
public:
    explicit rptslipwise(QWidget *parent = nullptr);
    // Shows the one screen as a maximised child of the main window.
    static rptslipwise *showInMainWindow();

protected:
    ReportFilter filter() const override;
    QPair<QString, QString> shownRange() const override;
    bool selectionUsable() override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();

private:
    QLineEdit *Text1;
    QLineEdit *Text2;
};
