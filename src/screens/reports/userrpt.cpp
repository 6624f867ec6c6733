/*
 * Builds the user report screen: slips filtered by the user picked in the list, the picked days
 * and the weighbridge, with one charge total and a spreadsheet export. The constructor places the
 * controls in twips, registers the total box with ReportScreen, wires Ok, Close and the export
 * button, then fills the user list. Form_Load runs only when that fill succeeds. Ok calls
 * runReport and the export button calls runExport, and both take their selection from filter().
 */
#include "screens/reports/userrpt.h"

#include "domain/reports/UserReports.h"
#include "platform/Twips.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
ReportScreen::Frame frame()
{
    using Step = ReportScreen::Step;
    ReportScreen::Frame f;
    f.report = &SlipReports::users();
    // Unlike the vehicle search, the steps include SpreadsheetButton, which matches the export
    // button made below.
    f.steps = {Step::DisplaySettings, Step::DateRange, Step::SpreadsheetButton, Step::WeighbridgeSelector};
    f.fontScope = InputFontScope::TextAndComboBoxes;
    return f;
}
}

userrpt::userrpt(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("userrpt"));
    setWindowTitle(QStringLiteral("User Report"));
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 360, 600, 11535, 1095);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);

    weighbridgeSelector(QStringLiteral("Label11"), 4320, 5760);
    label(QStringLiteral("Label2"), QStringLiteral("Select Username"), 480, 720, 1815, 255, 9.75, true);
    m_filterList = comboBox(QStringLiteral("Combo1"), 2400, 720, 3015, 315);
    label(QStringLiteral("Label4"), QStringLiteral("From Date "), 480, 1200, 1335, 255, 9.75, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker1"), 1920, 1200, 2175, 375);
    label(QStringLiteral("Label3"), QStringLiteral("To Date"), 4200, 1200, 1215, 255, 9.75, true);
    m_toDay = datePicker(QStringLiteral("DTPicker2"), 5160, 1200, 2295, 375);
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 7680, 960, 1095, 375, 9.75);
    grid(240, 1920, 13575, 4335);

    label(QStringLiteral("Label1"), QStringLiteral("Total "), 10800, 6360, 735, 495, 12, true);
    QLineEdit *Text3 = totalBox(QStringLiteral("Text3"), 11640, 6360, 2175, 420);
    Text3->setAlignment(Qt::AlignRight);
    Text3->setFont(MasterControls::sansSerif(12, true));
    // This screen's only total box, so m_totalBoxes holds one entry.
    m_totalBoxes = {Text3};   // charge

    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("Close"), 360, 6960, 1095, 300, 12);
    m_spreadsheetButton = button(QStringLiteral("Command8"), QStringLiteral("PRINT EXCEL REPORT"), 360, 7320, 2895,
                                 375);

    connect(Command1, &QPushButton::clicked, this, &userrpt::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &userrpt::Command3_Click);
    // The export button is kept in m_spreadsheetButton, the member ReportScreen's spreadsheet step
    // refers to, rather than in a local like Ok and Close.
    connect(m_spreadsheetButton, &QPushButton::clicked, this, &userrpt::Command8_Click);
    // The users are listed once a loading: users added later appear when the screen is shown anew.
    if (fillList(m_filterList, QStringLiteral("Select uname from use")))
        Form_Load();
}

userrpt *userrpt::showInMainWindow()
{
    userrpt *screen = Screens::get<userrpt>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

ReportFilter userrpt::filter() const
{
    // The user is matched exactly on the use column, not with LIKE as in the vehicle search, so
    // the list's text must equal the stored name.
    return ReportFilter()
        .slipDays(m_fromDay->date(), m_toDay->date())
        .equals(QStringLiteral("use"), m_filterList->currentText())
        .weighbridge(weighbridge());
}

void userrpt::Command1_Click() { runReport(); }

void userrpt::Command3_Click() { unload(); }

void userrpt::Command8_Click() { runExport(); }
