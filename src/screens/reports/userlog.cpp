/*
 * Shows the user log in a grid without ReportScreen's slip report: the frame names no report and
 * filter() is empty. The constructor lays out the username list, two date pickers, Ok and Close,
 * then fills the list from the uname column of the use table. Ok reads the log for the picked days
 * and user through UserLogReport and hands the rows to the grid, or the error to failed().
 */
#include "screens/reports/userlog.h"

#include "domain/reports/UserReports.h"
#include "platform/Twips.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/reports/ReportGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QPushButton>

namespace {
// No report and no weighbridge step: only the display settings and the day range apply.
ReportScreen::Frame frame()
{
    using Step = ReportScreen::Step;
    ReportScreen::Frame f;
    f.steps = {Step::DisplaySettings, Step::DateRange};
    f.fontScope = InputFontScope::TextAndComboBoxes;
    return f;
}
}

userlog::userlog(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("userlog"));
    setWindowTitle(QStringLiteral("User Log Report"));
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 360, 600, 11535, 1095);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);

    label(QStringLiteral("Label2"), QStringLiteral("Select Username"), 480, 720, 1815, 255, 9.75, true);
    m_filterList = comboBox(QStringLiteral("Combo1"), 2400, 720, 3015, 315);
    label(QStringLiteral("Label1"), QStringLiteral("From Date "), 480, 1200, 1335, 255, 9.75, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker1"), 1920, 1200, 2175, 375);
    label(QStringLiteral("Label3"), QStringLiteral("To Date"), 4200, 1200, 1215, 255, 9.75, true);
    m_toDay = datePicker(QStringLiteral("DTPicker2"), 5160, 1200, 2295, 375);
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 7680, 960, 1095, 375, 9.75);
    grid(240, 1920, 13575, 4335);
    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("Close"), 360, 6480, 1095, 300, 12);

    connect(Command1, &QPushButton::clicked, this, &userlog::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &userlog::Command3_Click);
    fillList(m_filterList, QStringLiteral("Select uname from use"));
}

userlog *userlog::showInMainWindow()
{
    userlog *screen = Screens::get<userlog>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

// The log is no slip table: the screen selects nothing of the slips.
ReportFilter userlog::filter() const { return {}; }

void userlog::Command1_Click()
{
    // Nothing is read when allowed() refuses, and the grid keeps what it showed.
    if (!allowed())
        return;
    // The combo's current text is passed as the user name, and both days come straight from the
    // pickers.
    Result<ReportRows> rows = UserLogReport::read(m_fromDay->date(), m_toDay->date(), m_filterList->currentText());
    if (!rows.ok())
        failed(rows.error());
    else
        m_grid->showRows(std::move(*rows));
}

void userlog::Command3_Click() { unload(); }
