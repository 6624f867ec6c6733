/*
 * Builds the datewise report screen. frame() picks the datewise report and five load steps, with
 * no filter label or list. The constructor sets a fixed window title and lays out two date
 * pickers, a count box, a red charge box and the buttons, then calls Form_Load. filter() limits
 * slips to the chosen days on the current weighbridge and nothing else.
 */
#include "screens/reports/rptdtwise.h"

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
ReportScreen::Frame frame()
{
    using Step = ReportScreen::Step;
    ReportScreen::Frame f;
    f.report = &SlipReports::datewise();
    // No FilterLabel step and no filterList or menu items, since the screen has no list to fill
    // and its title is set directly.
    f.steps = {Step::DisplaySettings, Step::DateRange, Step::FieldCaptions, Step::SpreadsheetButton,
               Step::WeighbridgeSelector};
    f.fontScope = InputFontScope::TextAndComboBoxes;
    return f;
}
}

rptdtwise::rptdtwise(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("rptdtwise"));
    // The title is a fixed string, because the frame names no title menu item.
    setWindowTitle(QStringLiteral("Report Datewise"));
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 360, 600, 11535, 615);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);

    weighbridgeSelector(QStringLiteral("Label6"), 4320, 5760);
    label(QStringLiteral("Label2"), QStringLiteral("From Date "), 480, 720, 1335, 255, 9.75, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker1"), 1920, 720, 2175, 375);
    label(QStringLiteral("Label3"), QStringLiteral("To Date"), 4200, 720, 1215, 255, 9.75, true);
    m_toDay = datePicker(QStringLiteral("DTPicker2"), 5160, 720, 2295, 375);
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 7680, 720, 1095, 375, 9.75);
    grid(240, 1560, 13575, 4695);

    label(QStringLiteral("Label8"), QStringLiteral("TOTAL ENTRY"), 480, 6480, 1335, 255);
    QLineEdit *Text5 = totalBox(QStringLiteral("Text5"), 1680, 6360, 1215, 405);
    // Only count and charge totals appear; gross, tare and net have no boxes on this screen.
    label(QStringLiteral("Label1"), QStringLiteral("Total "), 10800, 6360, 735, 495, 12, true);
    QLineEdit *Text3 = totalBox(QStringLiteral("Text3"), 11640, 6360, 2175, 420);
    Text3->setAlignment(Qt::AlignRight);
    Text3->setFont(MasterControls::sansSerif(12, true));
    // Only the Text role turns red; the rest of the palette is kept.
    QPalette red = Text3->palette();
    red.setColor(QPalette::Text, Qt::red);
    Text3->setPalette(red);
    // Two boxes, charge first and then count, though count sits leftmost on screen.
    m_totalBoxes = {Text3, Text5};   // charge, count

    // These buttons take size 12 text, larger than the Ok button.
    QPushButton *Command2 = button(QStringLiteral("Command2"), QStringLiteral("Close"), 360, 6960, 1095, 300, 12);
    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("Print"), 1920, 6960, 1335, 300, 12);
    m_spreadsheetButton = button(QStringLiteral("Command8"), QStringLiteral("PRINT EXCEL REPORT"), 360, 7320, 2895,
                                 375);
    captionLabels({QStringLiteral("Label11"), QStringLiteral("Label12"), QStringLiteral("Label18"),
                   QStringLiteral("Label5"), QStringLiteral("Label13"), QStringLiteral("Label17"),
                   QStringLiteral("Label10"), QStringLiteral("Label15"), QStringLiteral("Label16"),
                   QStringLiteral("Label19"), QStringLiteral("Label14")});

    connect(Command1, &QPushButton::clicked, this, &rptdtwise::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rptdtwise::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &rptdtwise::Command3_Click);
    connect(m_spreadsheetButton, &QPushButton::clicked, this, &rptdtwise::Command8_Click);
    Form_Load();
}

rptdtwise *rptdtwise::showInMainWindow()
{
    rptdtwise *screen = Screens::get<rptdtwise>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

ReportFilter rptdtwise::filter() const
{
    // With 1 to 7 May the filter holds only that slip-day range and the weighbridge. Every slip
    // matching both is listed.
    return ReportFilter().slipDays(m_fromDay->date(), m_toDay->date()).weighbridge(weighbridge());
}

// Ok goes to runReport, Close to unload, Print to runPreview and Excel to runExport.
void rptdtwise::Command1_Click() { runReport(); }

void rptdtwise::Command2_Click() { unload(); }

void rptdtwise::Command3_Click() { runPreview(); }

void rptdtwise::Command8_Click() { runExport(); }
