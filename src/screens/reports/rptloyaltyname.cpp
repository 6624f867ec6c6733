/*
 * Builds the supplier namewise screen. frame() picks the supplier report and five steps, and gives
 * a supplier-name query in rowid order that is read on load. The constructor sets the title and
 * window size, then lays out the supplier combo, two date pickers, five total boxes and the
 * buttons. It installs capital-letter key handling and calls Form_Load last. filter() matches
 * lname to the chosen supplier within the day range on the current weighbridge.
 */
#include "screens/reports/rptloyaltyname.h"

#include "domain/reports/SlipReport.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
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
    f.report = &SlipReports::supplier();
    // FilterLabel and FilterList are not among the steps, although the constructor still stores
    // m_filterLabel and m_filterList.
    f.steps = {Step::DisplaySettings, Step::DateRange, Step::FieldCaptions, Step::SpreadsheetButton,
               Step::WeighbridgeSelector};
    f.fontScope = InputFontScope::ComboBoxesOnly;
    // By rowid: the unique name index would otherwise hand the names back sorted.
    f.filterList = QStringLiteral("Select name from rname order by rowid");
    // The list is read through filterListOnLoad here, as in materialreport, not through a
    // FilterList step.
    f.filterListOnLoad = true;
    return f;
}
}

rptloyaltyname::rptloyaltyname(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("rptloyaltyname"));
    setWindowTitle(QStringLiteral("Supplier Report Namewise"));
    // The window is sized explicitly, 12120 by 8520, in the units Twips converts.
    resize(Twips::toPixels(12120), Twips::toPixels(8520));
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 2160, 600, 6375, 1215);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);

    weighbridgeSelector(QStringLiteral("Label20"), 4320, 5760);
    // Labels on this screen use 8.25 text rather than the 9.75 of the other report screens.
    m_filterLabel = label(QStringLiteral("Label2"), QStringLiteral("Supplier Name"), 2280, 840, 2055, 255, 8.25, true);
    m_filterList = comboBox(QStringLiteral("Combo1"), 3960, 840, 3255, 315);
    label(QStringLiteral("Label3"), QStringLiteral("From"), 3120, 1320, 615, 375, 8.25, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker1"), 3840, 1320, 1335, 375);
    label(QStringLiteral("Label4"), QStringLiteral("To"), 5280, 1320, 375, 375, 8.25, true);
    m_toDay = datePicker(QStringLiteral("DTPicker2"), 5880, 1320, 1335, 375);
    // No size argument is given, so the Ok button keeps the helper's default text size.
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 7320, 960, 1095, 375);
    grid(0, 1920, 11895, 5055);

    label(QStringLiteral("Label8"), QStringLiteral("TOTAL ENTRY"), 360, 7080, 1335, 255);
    QLineEdit *Text5 = totalBox(QStringLiteral("Text5"), 1800, 7080, 1215, 405);
    label(QStringLiteral("Label5"), QStringLiteral("GROSS"), 4200, 7200, 615, 255);
    QLineEdit *Text1 = totalBox(QStringLiteral("Text1"), 4920, 7080, 1215, 375);
    label(QStringLiteral("Label6"), QStringLiteral("TARE"), 6240, 7200, 495, 255);
    QLineEdit *Text2 = totalBox(QStringLiteral("Text2"), 6840, 7080, 1095, 375);
    label(QStringLiteral("Label7"), QStringLiteral("NET"), 8040, 7200, 375, 255);
    QLineEdit *Text4 = totalBox(QStringLiteral("Text4"), 8760, 7080, 1335, 375);
    label(QStringLiteral("Label1"), QStringLiteral("Total"), 10200, 7080, 735, 405, 12, true);
    QLineEdit *Text3 = totalBox(QStringLiteral("Text3"), 10920, 7080, 975, 405);
    Text3->setAlignment(Qt::AlignRight);
    // The charge box shares the 8.25 bold font with gross, tare and net, as in rptcustwise.
    for (QLineEdit *box : {Text1, Text2, Text4, Text3})
        box->setFont(MasterControls::sansSerif(8.25, true));
    // Charge comes first and count last, unlike their left-to-right placement.
    m_totalBoxes = {Text3, Text1, Text2, Text4, Text5};   // charge, gross, tare, net, count

    // Command3 is Close and Command2 is Print, matching materialreport.
    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("Close"), 240, 7560, 1095, 255);
    QPushButton *Command2 = button(QStringLiteral("Command2"), QStringLiteral("&Print"), 1800, 7560, 1215, 255);
    m_spreadsheetButton = button(QStringLiteral("Command8"), QStringLiteral("PRINT EXCEL REPORT"), 240, 7920, 2775,
                                 255);
    captionLabels({QStringLiteral("Label11"), QStringLiteral("Label12"), QStringLiteral("Label18"),
                   QStringLiteral("Label9"), QStringLiteral("Label13"), QStringLiteral("Label17"),
                   QStringLiteral("Label10"), QStringLiteral("Label15"), QStringLiteral("Label16"),
                   QStringLiteral("Label19"), QStringLiteral("Label14")});

    connect(Command1, &QPushButton::clicked, this, &rptloyaltyname::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rptloyaltyname::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &rptloyaltyname::Command3_Click);
    connect(m_spreadsheetButton, &QPushButton::clicked, this, &rptloyaltyname::Command8_Click);
    UpperCaseKeys::install(this);
    Form_Load();
}

rptloyaltyname *rptloyaltyname::showInMainWindow()
{
    rptloyaltyname *screen = Screens::get<rptloyaltyname>();
    // Shown through MDIForm1::showChild rather than maximised.
    MDIForm1::instance()->showChild(screen);
    return screen;
}

ReportFilter rptloyaltyname::filter() const
{
    // The supplier column is lname. For example, "KUMAR" with 1 to 15 June yields lname equal to
    // "KUMAR", that day range, and the weighbridge.
    return ReportFilter()
        .slipDays(m_fromDay->date(), m_toDay->date())
        .equals(QStringLiteral("lname"), m_filterList->currentText())
        .weighbridge(weighbridge());
}

void rptloyaltyname::Command1_Click() { runReport(); }

void rptloyaltyname::Command2_Click() { runPreview(); }

void rptloyaltyname::Command3_Click() { unload(); }

void rptloyaltyname::Command8_Click() { runExport(); }
