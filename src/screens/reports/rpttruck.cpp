/*
 * Builds the vehicle-search screen on ReportScreen and supplies its filter. The constructor places
 * every control in twips, wires Ok, Enter in the truck box and Close, and calls Form_Load once all
 * of them exist. Ok and Enter both go to runReport, which reads filter() for the typed text, the
 * two picked days and the chosen weighbridge.
 */
#include "screens/reports/rpttruck.h"

#include "domain/reports/SlipReport.h"
#include "platform/Twips.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The report this screen runs and the steps it joins; SpreadsheetButton is not among them, so no
// export button is made below.
ReportScreen::Frame frame()
{
    using Step = ReportScreen::Step;
    ReportScreen::Frame f;
    f.report = &SlipReports::vehicleSearch();
    f.steps = {Step::DisplaySettings, Step::DateRange, Step::WeighbridgeSelector};
    f.fontScope = InputFontScope::TextAndComboBoxes;
    return f;
}
}

rpttruck::rpttruck(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("rpttruck"));
    setWindowTitle(QStringLiteral("Search Truck"));
    weighbridgeSelector(QStringLiteral("Label11"), 2640, 4080, 120);
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 480, 720, 6975, 1215);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);

    label(QStringLiteral("Label2"), QStringLiteral("Truck No."), 600, 840, 1455, 255, 8.25, true);
    Text1 = Twips::make<QLineEdit>(this, QStringLiteral("Text1"), 1680, 840, 2415, 375);
    Text1->setFont(MasterControls::sansSerif(8.25, true));
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 4440, 840, 1095, 375);
    label(QStringLiteral("Label1"), QStringLiteral("From"), 600, 1320, 735, 255, 8.25, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker1"), 1680, 1320, 2175, 375);
    label(QStringLiteral("Label3"), QStringLiteral("To"), 3960, 1320, 615, 255, 8.25, true);
    m_toDay = datePicker(QStringLiteral("DTPicker2"), 4440, 1320, 2295, 375);
    grid(240, 2160, 11655, 5415);
    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("Close"), 480, 7680, 1335, 375);

    connect(Command1, &QPushButton::clicked, this, &rpttruck::Command1_Click);
    connect(Text1, &QLineEdit::returnPressed, this, &rpttruck::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &rpttruck::Command3_Click);
    Form_Load();
}

rpttruck *rpttruck::showInMainWindow()
{
    rpttruck *screen = Screens::get<rpttruck>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

ReportFilter rpttruck::filter() const
{
    // Only a leading % is added, so "1234" becomes "%1234" and matches "MH12AB1234" but not
    // "12345". An empty box gives "%", which matches every non-null vehicle number. The text goes
    // in as a bound parameter, not into the SQL string.
    return ReportFilter()
        .condition(QStringLiteral("veh_no like ?"), {QStringLiteral("%") + Text1->text()})
        .slipDays(m_fromDay->date(), m_toDay->date())
        .weighbridge(weighbridge());
}

void rpttruck::Command1_Click() { runReport(); }

void rpttruck::Command3_Click() { unload(); }
