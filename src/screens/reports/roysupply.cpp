/*
 * Builds the royalty datewise report screen. frame() picks the royalty report, six load steps, and
 * two different menu items for title and captions. The constructor sizes the window, lays out two
 * date pickers, one red charge total and the buttons, then calls Form_Load. filter() combines the
 * day range with the royalty-number condition from SlipReports and the weighbridge; there is no
 * list to choose from. Ok and Print both go through runReport, but Print passes a separate report.
 */
#include "screens/reports/roysupply.h"

#include "domain/reports/SlipReport.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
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
    f.report = &SlipReports::royalty();
    f.steps = {Step::DisplaySettings, Step::FilterLabel,       Step::DateRange,
               Step::FieldCaptions,   Step::SpreadsheetButton, Step::WeighbridgeSelector};
    f.fontScope = InputFontScope::TextAndComboBoxes;
    // Title and captions come from two different menu items here, unlike the other screens that
    // set both.
    f.titleMenuItem = QStringLiteral("RTRNAME");
    f.captionMenuItem = QStringLiteral("rts");
    return f;
}
}

roysupply::roysupply(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("roysupply"));
    // The window is sized explicitly here, in the same units Twips uses for the controls.
    resize(Twips::toPixels(14040), Twips::toPixels(7680));
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 360, 480, 9315, 615);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);

    weighbridgeSelector(QStringLiteral("Label4"), 3360, 4800);
    m_filterLabel = label(QStringLiteral("Label2"), QStringLiteral("From Date "), 480, 600, 3135, 255, 9.75, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker1"), 3720, 600, 1695, 375);
    label(QStringLiteral("Label3"), QStringLiteral("To Date"), 5520, 600, 855, 255, 9.75, true);
    m_toDay = datePicker(QStringLiteral("DTPicker2"), 6480, 600, 1695, 375);
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 8400, 600, 1095, 375, 9.75);
    grid(240, 1320, 13575, 5055);

    label(QStringLiteral("Label1"), QStringLiteral("Total:"), 10800, 6600, 735, 375, 12, true);
    QLineEdit *Text3 = totalBox(QStringLiteral("Text3"), 11640, 6600, 2175, 420);
    Text3->setAlignment(Qt::AlignRight);
    Text3->setFont(MasterControls::sansSerif(12, true));
    // Copies the box's palette and changes only the Text role, so the other colours stay as
    // inherited.
    QPalette red = Text3->palette();
    red.setColor(QPalette::Text, Qt::red);
    Text3->setPalette(red);
    // Only the charge total is shown, so the list holds one box.
    m_totalBoxes = {Text3};   // charge

    // Command2 is Close here and Command3 is Print, the opposite of materialreport.
    QPushButton *Command2 = button(QStringLiteral("Command2"), QStringLiteral("Close"), 360, 6600, 1095, 300);
    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("Print"), 1560, 6600, 1095, 300);
    m_spreadsheetButton = button(QStringLiteral("Command8"), QStringLiteral("PRINT EXCEL REPORT"), 360, 7020, 2895,
                                 375);
    captionLabels({QStringLiteral("Label11"), QStringLiteral("Label12"), QStringLiteral("Label18"),
                   QStringLiteral("Label5"), QStringLiteral("Label13"), QStringLiteral("Label17"),
                   QStringLiteral("Label10"), QStringLiteral("Label15"), QStringLiteral("Label16"),
                   QStringLiteral("Label19"), QStringLiteral("Label14")});

    connect(Command1, &QPushButton::clicked, this, &roysupply::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &roysupply::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &roysupply::Command3_Click);
    connect(m_spreadsheetButton, &QPushButton::clicked, this, &roysupply::Command8_Click);
    Form_Load();
}

roysupply *roysupply::showInMainWindow()
{
    roysupply *screen = Screens::get<roysupply>();
    // Shown through MDIForm1::showChild, not MainWindowLinks::showMaximised as in materialreport.
    MDIForm1::instance()->showChild(screen);
    return screen;
}

// No combo value is compared. The royalty condition from SlipReports takes that place between the
// day range and the weighbridge.
ReportFilter roysupply::filter() const
{
    return ReportFilter()
        .slipDays(m_fromDay->date(), m_toDay->date())
        .condition(SlipReports::carriesRoyaltyNumber())
        .weighbridge(weighbridge());
}

void roysupply::Command1_Click() { runReport(); }

void roysupply::Command2_Click() { unload(); }

// Print calls runReport with SlipReports::royaltyPrinted() instead of the frame's report, and does
// not go through runPreview as the other screens do.
void roysupply::Command3_Click() { runReport(SlipReports::royaltyPrinted()); }

void roysupply::Command8_Click() { runExport(); }
