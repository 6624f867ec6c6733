/*
 * Sets up the transporter report on ReportScreen. frame() chooses the transporter slip report, the
 * setup steps to run, the font scope, and the query that fills the transporter list when the
 * screen loads. The constructor places the controls through the base helpers and stores the date
 * pickers, the transporter list, the total boxes and the export button in base members. filter()
 * combines the day range, an exact match on the transporter text and the chosen weighbridge. Each
 * button hands off to one base action: report, preview, export or close.
 */
#include "screens/reports/Form3.h"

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
ReportScreen::Frame frame()
{
    using Step = ReportScreen::Step;
    ReportScreen::Frame f;
    f.report = &SlipReports::transporter();
    f.steps = {Step::DisplaySettings, Step::DateRange, Step::FieldCaptions, Step::SpreadsheetButton,
               Step::WeighbridgeSelector};
    // The font step applies only to combo boxes on this screen.
    f.fontScope = InputFontScope::ComboBoxesOnly;
    f.filterList = QStringLiteral("Select transport from transport");
    f.filterListOnLoad = true;
    return f;
}
}

Form3::Form3(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Transpoter Report"));
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 2040, 720, 6855, 1215);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);

    // The weighbridge selector is placed before the other controls, at the two positions passed
    // here.
    weighbridgeSelector(QStringLiteral("Label20"), 4440, 5880);
    m_filterLabel = label(QStringLiteral("Label2"), QStringLiteral("Transpoter Name"), 2160, 960, 1935, 255, 9.75,
                          true);
    m_filterList = comboBox(QStringLiteral("Combo1"), 4200, 960, 3255, 315);
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 7560, 1080, 1095, 375, 9.75);
    label(QStringLiteral("Label3"), QStringLiteral("From"), 3360, 1440, 615, 375, 9.75, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker1"), 4080, 1440, 1335, 375);
    label(QStringLiteral("Label4"), QStringLiteral("To"), 5520, 1440, 375, 375, 9.75, true);
    m_toDay = datePicker(QStringLiteral("DTPicker2"), 6120, 1440, 1335, 375);
    grid(240, 2040, 11895, 5055);

    label(QStringLiteral("Label8"), QStringLiteral("TOTAL ENTRY"), 600, 7200, 1335, 255);
    QLineEdit *Text5 = totalBox(QStringLiteral("Text5"), 2040, 7200, 1215, 405);
    label(QStringLiteral("Label5"), QStringLiteral("GROSS"), 4440, 7320, 615, 255);
    QLineEdit *Text1 = totalBox(QStringLiteral("Text1"), 5160, 7200, 1215, 375);
    label(QStringLiteral("Label6"), QStringLiteral("TARE"), 6480, 7320, 495, 255);
    QLineEdit *Text2 = totalBox(QStringLiteral("Text2"), 7080, 7200, 1095, 375);
    label(QStringLiteral("Label7"), QStringLiteral("NET"), 8280, 7320, 375, 255);
    QLineEdit *Text4 = totalBox(QStringLiteral("Text4"), 9000, 7200, 1335, 375);
    label(QStringLiteral("Label1"), QStringLiteral("Total"), 10440, 7200, 720, 405, 12, true);
    QLineEdit *Text3 = totalBox(QStringLiteral("Text3"), 11160, 7200, 975, 405);
    Text3->setAlignment(Qt::AlignRight);
    // Four of the total boxes get a bold 8.25 font. The entry count box keeps the font that
    // totalBox gave it.
    for (QLineEdit *box : {Text1, Text2, Text4, Text3})
        box->setFont(MasterControls::sansSerif(8.25, true));
    // The list's order differs from the left-to-right order on screen, so moving the boxes does
    // not mean reordering this list.
    m_totalBoxes = {Text3, Text1, Text2, Text4, Text5};   // charge, gross, tare, net, count

    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("Close"), 480, 7680, 1095, 255);
    QPushButton *Command2 = button(QStringLiteral("Command2"), QStringLiteral("&Print"), 2040, 7680, 1215, 255);
    m_spreadsheetButton = button(QStringLiteral("Command8"), QStringLiteral("PRINT EXCEL REPORT"), 480, 8040, 2775,
                                 255);
    // Row 6 (village or city) has no label here.
    captionLabels({QStringLiteral("Label11"), QStringLiteral("Label12"), QStringLiteral("Label18"),
                   QStringLiteral("Label9"), QStringLiteral("Label13"), QString(), QStringLiteral("Label10"),
                   QStringLiteral("Label15"), QStringLiteral("Label16"), QStringLiteral("Label19"),
                   QStringLiteral("Label14")});

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form3::Command3_Click);
    connect(m_spreadsheetButton, &QPushButton::clicked, this, &Form3::Command8_Click);
    // Form_Load runs only after every control and connection exists.
    Form_Load();
}

Form3 *Form3::showInMainWindow()
{
    // Screens::get supplies the screen, and it is shown maximised in the main window.
    Form3 *screen = Screens::get<Form3>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

ReportFilter Form3::filter() const
{
    return ReportFilter()
        .slipDays(m_fromDay->date(), m_toDay->date())
        .equals(QStringLiteral("transporter"), m_filterList->currentText())
        .weighbridge(weighbridge());
}

void Form3::Command1_Click() { runReport(); }

void Form3::Command2_Click() { runPreview(); }

void Form3::Command3_Click() { unload(); }

void Form3::Command8_Click() { runExport(); }
