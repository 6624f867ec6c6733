/*
 * Builds the party report screen. frame() picks the partywise report, seven load steps including
 * Step::FilterList, and a customer-name query read in rowid order. The constructor lays out the
 * party combo, two date pickers, five total boxes and the buttons. It connects them, installs the
 * capital-letter key handling, and calls Form_Load last. filter() matches cust_name to the chosen
 * party within the day range on the current weighbridge.
 */
#include "screens/reports/rptcustwise.h"

#include "domain/reports/SlipReport.h"
#include "platform/Twips.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"
#include "screens/masters/UpperCaseKeys.h"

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
    f.report = &SlipReports::partywise();
    // Unlike materialreport and rptloyaltyname, this list includes Step::FilterList and leaves
    // filterListOnLoad unset.
    f.steps = {Step::DisplaySettings, Step::FilterLabel,       Step::DateRange,          Step::FilterList,
               Step::FieldCaptions,   Step::SpreadsheetButton, Step::WeighbridgeSelector};
    f.fontScope = InputFontScope::ComboBoxesOnly;
    // By rowid: the unique name index would otherwise hand the names back sorted.
    f.filterList = QStringLiteral("Select NAME from customer order by rowid");
    f.titleMenuItem = QStringLiteral("Custwise");
    f.captionMenuItem = QStringLiteral("Custwise");
    return f;
}
}

rptcustwise::rptcustwise(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("rptcustwise"));
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape1"), 120, 600, 8655, 1095);
    // setLineWidth is not called, so this box keeps QFrame's default line width of 1 rather than
    // 2.
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);

    weighbridgeSelector(QStringLiteral("Label20"), 3360, 4800);
    m_filterLabel = label(QStringLiteral("Label1"), QStringLiteral("Name of Party :"), 240, 720, 2175, 255, 9.75, true);
    m_filterList = comboBox(QStringLiteral("Combo1"), 2520, 720, 4455, 315);
    // The Ok button is 495 tall from top 840, so it reaches down beside the date row below the
    // combo.
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 7440, 840, 1095, 495, 9.75);
    label(QStringLiteral("Label2"), QStringLiteral("From Date "), 240, 1200, 1455, 255, 9.75, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker1"), 1560, 1200, 2175, 375);
    label(QStringLiteral("Label3"), QStringLiteral("To Date"), 3960, 1200, 1215, 255, 9.75, true);
    m_toDay = datePicker(QStringLiteral("DTPicker2"), 4920, 1200, 2055, 375);
    grid(120, 1800, 13575, 4575);

    label(QStringLiteral("Label8"), QStringLiteral("TOTAL ENTRY"), 120, 6840, 1335, 255);
    QLineEdit *Text5 = totalBox(QStringLiteral("Text5"), 1560, 6840, 1215, 405);
    label(QStringLiteral("Label5"), QStringLiteral("GROSS"), 4800, 6960, 615, 255);
    QLineEdit *Text1 = totalBox(QStringLiteral("Text1"), 5520, 6840, 1215, 375);
    label(QStringLiteral("Label6"), QStringLiteral("TARE"), 6840, 6960, 495, 255);
    QLineEdit *Text2 = totalBox(QStringLiteral("Text2"), 7440, 6840, 1095, 375);
    label(QStringLiteral("Label7"), QStringLiteral("NET"), 8640, 6960, 375, 255);
    QLineEdit *Text4 = totalBox(QStringLiteral("Text4"), 9120, 6840, 1335, 375);
    // Larger text than the other total labels but not bold; the charge box below does not share
    // its size.
    label(QStringLiteral("Label4"), QStringLiteral("Total"), 10560, 6840, 735, 495, 13.5);
    QLineEdit *Text3 = totalBox(QStringLiteral("Text3"), 11280, 6840, 1095, 345);
    Text3->setAlignment(Qt::AlignRight);
    // Here the charge box Text3 gets the same 8.25 bold font as gross, tare and net, unlike
    // materialreport, where it is 12.
    for (QLineEdit *box : {Text1, Text2, Text4, Text3})
        box->setFont(MasterControls::sansSerif(8.25, true));
    // List order differs from the layout. On screen the count box Text5 is leftmost and charge
    // Text3 rightmost.
    m_totalBoxes = {Text3, Text1, Text2, Text4, Text5};   // charge, gross, tare, net, count

    // Command2 is Close and Command3 is Print on this screen.
    QPushButton *Command2 = button(QStringLiteral("Command2"), QStringLiteral("Close"), 240, 7320, 855, 255);
    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("Print"), 1560, 7320, 975, 255);
    m_spreadsheetButton = button(QStringLiteral("Command8"), QStringLiteral("PRINT EXCEL REPORT"), 240, 7680, 2295,
                                 255);
    captionLabels({QStringLiteral("Label11"), QStringLiteral("Label12"), QStringLiteral("Label18"),
                   QStringLiteral("Label9"), QStringLiteral("Label13"), QStringLiteral("Label17"),
                   QStringLiteral("Label10"), QStringLiteral("Label15"), QStringLiteral("Label16"),
                   QStringLiteral("Label19"), QStringLiteral("Label14")});

    connect(Command1, &QPushButton::clicked, this, &rptcustwise::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rptcustwise::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &rptcustwise::Command3_Click);
    connect(m_spreadsheetButton, &QPushButton::clicked, this, &rptcustwise::Command8_Click);
    // Installed after the connections and before Form_Load, so the key handling is in place when
    // the loaded screen first takes input.
    UpperCaseKeys::install(this);
    Form_Load();
}

rptcustwise *rptcustwise::showInMainWindow()
{
    rptcustwise *screen = Screens::get<rptcustwise>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

// For example, 1 to 10 April with the party "RAM TRADERS" chosen filters on cust_name equal to
// that text, the slip-day range, and the weighbridge. An empty combo passes empty text.
ReportFilter rptcustwise::filter() const
{
    return ReportFilter()
        .slipDays(m_fromDay->date(), m_toDay->date())
        .equals(QStringLiteral("cust_name"), m_filterList->currentText())
        .weighbridge(weighbridge());
}

// Ok goes to runReport, Close to unload, Print to runPreview and the spreadsheet button to
// runExport.
void rptcustwise::Command1_Click() { runReport(); }

void rptcustwise::Command2_Click() { unload(); }

void rptcustwise::Command3_Click() { runPreview(); }

void rptcustwise::Command8_Click() { runExport(); }
