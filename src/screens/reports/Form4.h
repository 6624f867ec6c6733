#pragma once

#include "screens/reports/ReportScreen.h"

class QTimeEdit;

// The shift report: the slips of one weighbridge first weighed in a range of days whose gross
// weighing lies in a window of the time of day, shown only in a preview with their totals.
class Form4 : public ReportScreen
{
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);
    // Shows the one screen as a maximised child of the main window.
    static Form4 *showInMainWindow();

protected:
    ReportFilter filter() const override;
    QPair<QString, QString> shownWindow() const override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command8_Click();

private:
    QTimeEdit *timePicker(const QString &name, double left, double top, double width, double height);

    QTimeEdit *m_fromTime;
    QTimeEdit *m_toTime;
};
