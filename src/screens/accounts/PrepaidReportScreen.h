#pragma once

#include <QWidget>

class MasterGrid;
class PrepaidReport;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The prepaid report screens: Form38 lists a party's recharges, Form39 the charges booked against
// its balance, each over a range of days with their total and their number.
class PrepaidReportScreen : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Recharges, Usage };

    // Shows the screen of that kind as a child of the main window, maximised; one of each.
    static PrepaidReportScreen *showInMainWindow(Kind kind);

private slots:
    void Form_Load();
    void Form_Activate();
    void Command1_Click();
    void Command2_Click();

private:
    explicit PrepaidReportScreen(Kind kind, QWidget *parent = nullptr);

    const PrepaidReport &m_report;
    QFrame *Shape1;
    QLabel *Label1;
    QComboBox *Combo1;
    QLabel *Label2;
    QDateEdit *DTPicker1;
    QLabel *Label3;
    QDateEdit *DTPicker2;
    QPushButton *Command1;
    MasterGrid *MSHFlexGrid1;
    QLabel *Label8;
    QLineEdit *Text5;
    QLabel *Label4;
    QLineEdit *Text3;
    QPushButton *Command2;
    QPushButton *Command3;
};
