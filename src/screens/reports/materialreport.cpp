/*
 * Builds the material report screen. frame() describes the report: its load steps, its input font
 * scope, the product list query and the menu items used for the title and captions. The
 * constructor passes that frame to ReportScreen and then lays out its own controls. Those controls
 * go into base members: the filter label, the product combo, the two date pickers, the total boxes
 * and the spreadsheet button. Four buttons are wired to the base actions, and Form_Load runs last.
 * filter() turns the two dates, the chosen product and the weighbridge into a ReportFilter
 * whenever the base asks for one.
 */
#include "screens/reports/materialreport.h"

#include "domain/reports/SlipReport.h"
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
// frame() runs inside the base initialiser, before any control of this screen exists, so it can
// only fill in plain settings.
ReportScreen::Frame frame()
{
    using Step = ReportScreen::Step;
    ReportScreen::Frame f;
    f.report = &SlipReports::material();
    // Six steps. Step::FilterList is not among them, even though filterList and filterListOnLoad
    // are set below.
    f.steps = {Step::DisplaySettings, Step::FilterLabel,       Step::DateRange,
               Step::FieldCaptions,   Step::SpreadsheetButton, Step::WeighbridgeSelector};
    f.fontScope = InputFontScope::ComboBoxesOnly;
    f.filterList = QStringLiteral("select product from productlist");
    f.filterListOnLoad = true;
    f.titleMenuItem = QStringLiteral("mtrpt");
    f.captionMenuItem = QStringLiteral("mtrpt");
    return f;
}
}

materialreport::materialreport(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("materialreport"));
    // The box is created before the controls it surrounds. Qt stacks later siblings above earlier
    // ones, so the box stays behind the label, combo and pickers. No member keeps it.
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 1800, 840, 8055, 1455);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);

    weighbridgeSelector(QStringLiteral("Label20"), 5400, 6840, 120);
    // m_filterLabel and m_filterList are base members. filter() reads the combo through
    // m_filterList, so it must be set before any report runs.
    m_filterLabel = label(QStringLiteral("Label2"), QStringLiteral("MATERIAL"), 1920, 960, 2295, 255, 9.75, true);
    m_filterList = comboBox(QStringLiteral("Combo1"), 4680, 960, 3735, 315);
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 8640, 960, 1095, 375, 9.75);
    label(QStringLiteral("Label4"), QStringLiteral("From"), 3600, 1560, 735, 255, 9.75, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker1"), 4440, 1560, 2175, 375);
    label(QStringLiteral("Label3"), QStringLiteral("To"), 6720, 1560, 615, 255, 9.75, true);
    m_toDay = datePicker(QStringLiteral("DTPicker2"), 7200, 1560, 2295, 375);
    grid(240, 2400, 14295, 5055);

    label(QStringLiteral("Label8"), QStringLiteral("TOTAL ENTRY"), 240, 7680, 1155, 255);
    QLineEdit *Text5 = totalBox(QStringLiteral("Text5"), 1440, 7560, 1215, 405);
    label(QStringLiteral("Label9"), QStringLiteral("GROSS"), 5760, 7680, 615, 255);
    QLineEdit *Text6 = totalBox(QStringLiteral("Text6"), 6480, 7560, 1215, 375);
    label(QStringLiteral("Label6"), QStringLiteral("TARE"), 7800, 7680, 480, 255);
    QLineEdit *Text2 = totalBox(QStringLiteral("Text2"), 8280, 7560, 1095, 375);
    label(QStringLiteral("Label7"), QStringLiteral("NET"), 9600, 7680, 375, 255);
    QLineEdit *Text4 = totalBox(QStringLiteral("Text4"), 10080, 7560, 1335, 375);
    label(QStringLiteral("Label1"), QStringLiteral("Total "), 11520, 7635, 1335, 375, 12, true);
    QLineEdit *Text3 = totalBox(QStringLiteral("Text3"), 12960, 7560, 1575, 450);
    Text3->setAlignment(Qt::AlignRight);
    Text3->setFont(MasterControls::sansSerif(12, true));
    // Gross, tare and net get a smaller bold font than the charge box set just above.
    for (QLineEdit *box : {Text6, Text2, Text4})
        box->setFont(MasterControls::sansSerif(8.25, true));
    // The list order is not the on-screen order. Left to right the boxes run Text5, Text6, Text2,
    // Text4, Text3, but the list puts the charge box first and the count box last.
    m_totalBoxes = {Text3, Text6, Text2, Text4, Text5};   // charge, gross, tare, net, count

    // Here Command2 is Print and Command3 is Close. roysupply and rptcustwise swap those two
    // names, so check the caption before changing a slot.
    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("Close"), 360, 8160, 1335, 315);
    QPushButton *Command2 = button(QStringLiteral("Command2"), QStringLiteral("&Print"), 1920, 8160, 1335, 315);
    m_spreadsheetButton = button(QStringLiteral("Command8"), QStringLiteral("PRINT EXCEL REPORT"), 360, 8520, 2895,
                                 255);
    // Row 6 (village or city) has no label here.
    captionLabels({QStringLiteral("Label11"), QStringLiteral("Label12"), QStringLiteral("Label18"),
                   QStringLiteral("Label5"), QStringLiteral("Label13"), QString(), QStringLiteral("Label10"),
                   QStringLiteral("Label15"), QStringLiteral("Label16"), QStringLiteral("Label19"),
                   QStringLiteral("Label14")});

    connect(Command1, &QPushButton::clicked, this, &materialreport::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &materialreport::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &materialreport::Command3_Click);
    connect(m_spreadsheetButton, &QPushButton::clicked, this, &materialreport::Command8_Click);
    // Runs only after every control and member pointer above has been set and every button
    // connected.
    Form_Load();
}

materialreport *materialreport::showInMainWindow()
{
    materialreport *screen = Screens::get<materialreport>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

// The builder chain gives one filter per call. For example, 1 to 31 March with "SAND" chosen
// yields the slip-day range, product equal to "SAND", and the current weighbridge. With no current
// item the combo text is empty and is passed as it stands.
ReportFilter materialreport::filter() const
{
    return ReportFilter()
        .slipDays(m_fromDay->date(), m_toDay->date())
        .equals(QStringLiteral("product"), m_filterList->currentText())
        .weighbridge(weighbridge());
}

// Ok goes to runReport, Print to runPreview, Close to unload, and the spreadsheet button to
// runExport; each is a ReportScreen action.
void materialreport::Command1_Click() { runReport(); }

void materialreport::Command2_Click() { runPreview(); }

void materialreport::Command3_Click() { unload(); }

void materialreport::Command8_Click() { runExport(); }
