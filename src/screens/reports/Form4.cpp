/*
 * Sets up the shift report: slips within a range of days, limited to a time-of-day window and one
 * weighbridge. frame() chooses the shift report and runs the display, date-range and weighbridge
 * steps only, with both text boxes and combo boxes taking the font. It also allows a preview only
 * when rows are found. The constructor lays out the date pickers, the time pickers built by
 * timePicker and three buttons. ShiftReport builds the filter from the dates, the times and the
 * weighbridge, and formats the times through shownWindow.
 */
#include "screens/reports/Form4.h"

#include "domain/reports/ShiftReport.h"
#include "platform/Twips.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace {
ReportScreen::Frame frame()
{
    using Step = ReportScreen::Step;
    ReportScreen::Frame f;
    f.report = &SlipReports::shift();
    // The export button is not among them: it is shown whatever the settings say.
    f.steps = {Step::DisplaySettings, Step::DateRange, Step::WeighbridgeSelector};
    f.fontScope = InputFontScope::TextAndComboBoxes;
    f.previewOnlyWithRows = true;
    return f;
}
}

Form4::Form4(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Form4"));
    QLabel *Label9 = label(QStringLiteral("Label9"), QStringLiteral("SHIFT WISE REPORT"), 3600, 120, 4095, 375, 13.5,
                           true);
    MasterControls::frame(Label9);
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 360, 720, 8055, 1215);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);

    weighbridgeSelector(QStringLiteral("Label11"), 8760, 10320);
    label(QStringLiteral("Label4"), QStringLiteral("From Date "), 480, 840, 1335, 255, 9.75, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker4"), 1920, 840, 2175, 375);
    label(QStringLiteral("Label1"), QStringLiteral("To Date"), 4320, 840, 1215, 255, 9.75, true);
    m_toDay = datePicker(QStringLiteral("DTPicker3"), 5640, 840, 2175, 375);
    label(QStringLiteral("Label2"), QStringLiteral("From Time "), 480, 1380, 1335, 255, 9.75, true);
    m_fromTime = timePicker(QStringLiteral("DTPicker1"), 1920, 1380, 2175, 375);
    label(QStringLiteral("Label3"), QStringLiteral("To Time"), 4320, 1380, 1215, 255, 9.75, true);
    m_toTime = timePicker(QStringLiteral("DTPicker2"), 5640, 1380, 2175, 375);

    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 8760, 1080, 1095, 495, 9.75);
    m_spreadsheetButton = button(QStringLiteral("Command8"), QStringLiteral("PRINT EXCEL REPORT"), 360, 2280, 2895,
                                 375);
    QPushButton *Command2 = button(QStringLiteral("Command2"), QStringLiteral("Close"), 3600, 2280, 1095, 375, 12);

    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    connect(m_spreadsheetButton, &QPushButton::clicked, this, &Form4::Command8_Click);
    Form_Load();
}

// Both time pickers use a 24-hour clock with seconds and start at 00:00:00.
QTimeEdit *Form4::timePicker(const QString &name, double left, double top, double width, double height)
{
    auto *picker = Twips::make<QTimeEdit>(this, name, left, top, width, height);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    picker->setTime(QTime(0, 0));
    return picker;
}

Form4 *Form4::showInMainWindow()
{
    Form4 *screen = Screens::get<Form4>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

ReportFilter Form4::filter() const
{
    return ShiftReport::filter(m_fromDay->date(), m_toDay->date(), m_fromTime->time(), m_toTime->time(), weighbridge());
}

QPair<QString, QString> Form4::shownWindow() const
{
    // Formats the from and to times with ShiftReport::shown, in that order.
    return {ShiftReport::shown(m_fromTime->time()), ShiftReport::shown(m_toTime->time())};
}

// Its rows go to the preview, which keeps its own copy of them.
void Form4::Command1_Click() { runPreview(); }

// Close unloads the screen through the base class.
void Form4::Command2_Click() { unload(); }

// The export button runs the base class export with this screen's filter.
void Form4::Command8_Click() { runExport(); }
