/*
 * Builds the slipwise search screen. frame() picks the slipwise report and four steps, with no
 * date range. The constructor lays out two free-text slip-number boxes and one charge total, then
 * calls Form_Load. selectionUsable() checks both boxes and explains what is wrong. filter() turns
 * the two numbers into an inclusive ID range plus the weighbridge. shownRange() hands back the two
 * texts as typed.
 */
#include "screens/reports/rptslipwise.h"

#include "domain/reports/SlipReport.h"
#include "domain/weighing/SlipNumbers.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
ReportScreen::Frame frame()
{
    using Step = ReportScreen::Step;
    ReportScreen::Frame f;
    f.report = &SlipReports::slipwise();
    // No DateRange or FilterLabel step; this screen selects by slip number only.
    f.steps = {Step::DisplaySettings, Step::FieldCaptions, Step::SpreadsheetButton, Step::WeighbridgeSelector};
    f.fontScope = InputFontScope::TextAndComboBoxes;
    return f;
}
}

rptslipwise::rptslipwise(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("rptslipwise"));
    setWindowTitle(QStringLiteral("Search Slipwise"));
    weighbridgeSelector(QStringLiteral("Label6"), 3480, 4920);
    auto *shape = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 240, 840, 11295, 615);
    shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    shape->setLineWidth(2);

    label(QStringLiteral("Label2"), QStringLiteral("From Slip No."), 480, 960, 1455, 255, 9.75, true);
    // Text1 and Text2 are plain line edits made directly, not through a helper. selectionUsable,
    // filter and shownRange all read them.
    Text1 = Twips::make<QLineEdit>(this, QStringLiteral("Text1"), 2040, 960, 2055, 375);
    label(QStringLiteral("Label3"), QStringLiteral("To "), 4320, 960, 495, 255, 9.75, true);
    Text2 = Twips::make<QLineEdit>(this, QStringLiteral("Text2"), 4800, 960, 2055, 375);
    for (QLineEdit *box : {Text1, Text2})
        box->setFont(MasterControls::sansSerif(9.75, true));
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 7440, 960, 1095, 375, 9.75);
    grid(360, 1680, 13095, 5535);

    label(QStringLiteral("Label1"), QStringLiteral("Total:"), 10320, 7440, 1335, 375, 12, true);
    QLineEdit *Text3 = totalBox(QStringLiteral("Text3"), 11760, 7365, 1575, 450);
    Text3->setAlignment(Qt::AlignRight);
    Text3->setFont(MasterControls::sansSerif(12, true));
    m_totalBoxes = {Text3};   // charge

    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("C&lose"), 480, 7440, 1335, 315);
    QPushButton *Command2 = button(QStringLiteral("Command2"), QStringLiteral("&Print"), 1920, 7440, 1335, 315);
    m_spreadsheetButton = button(QStringLiteral("Command8"), QStringLiteral("PRINT EXCEL REPORT"), 480, 7800, 2775,
                                 255);
    captionLabels({QStringLiteral("Label11"), QStringLiteral("Label12"), QStringLiteral("Label18"),
                   QStringLiteral("Label5"), QStringLiteral("Label13"), QStringLiteral("Label17"),
                   QStringLiteral("Label10"), QStringLiteral("Label15"), QStringLiteral("Label16"),
                   QStringLiteral("Label19"), QStringLiteral("Label14")});

    connect(Command1, &QPushButton::clicked, this, &rptslipwise::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rptslipwise::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &rptslipwise::Command3_Click);
    connect(m_spreadsheetButton, &QPushButton::clicked, this, &rptslipwise::Command8_Click);
    Form_Load();
}

rptslipwise *rptslipwise::showInMainWindow()
{
    rptslipwise *screen = Screens::get<rptslipwise>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

// Returns true only when both boxes hold whole numbers per Numbers::whole. Otherwise it shows one
// message and returns false. For example, "15" and "40" pass; "15" and "4x" fail and get a
// message.
bool rptslipwise::selectionUsable()
{
    if (Numbers::whole(Text1->text()) && Numbers::whole(Text2->text()))
        return true;
    const std::pair<QLineEdit *, QString> boxesNamed[] = {{Text1, QStringLiteral("From Slip No.")},
                                                          {Text2, QStringLiteral("To")}};
    for (const auto &[box, name] : boxesNamed) {
        // From is checked before To, and only the first box that SlipNumbers::tooLarge flags is
        // named. The loop returns at once.
        if (SlipNumbers::tooLarge(box->text())) {
            boxes().message(QStringLiteral("The number in %1 is too large for a slip number.").arg(name),
                            Dialogs::Icon::Exclamation);
            return false;
        }
    }
    // Reached when neither box is flagged too large but at least one is not whole.
    boxes().message(QStringLiteral("Enter whole slip numbers in From Slip No. and To."), Dialogs::Icon::Exclamation);
    return false;
}

ReportFilter rptslipwise::filter() const
{
    // BETWEEN is inclusive. From 10 and To 20 bind IDs 10 to 20, while From 20 and To 10 match
    // nothing. value_or(0) puts 0 in place of a box that does not parse, so two integers are
    // always bound.
    return ReportFilter()
        .condition(QStringLiteral("ID between ? and ?"),
                   {Numbers::whole(Text1->text()).value_or(0), Numbers::whole(Text2->text()).value_or(0)})
        .weighbridge(weighbridge());
}

// Returns the raw texts, not the parsed numbers, so what is shown keeps the user's own spelling.
QPair<QString, QString> rptslipwise::shownRange() const { return {Text1->text(), Text2->text()}; }

// Ok goes to runReport, Print to runPreview, Close to unload and Excel to runExport.
void rptslipwise::Command1_Click() { runReport(); }

void rptslipwise::Command2_Click() { runPreview(); }

void rptslipwise::Command3_Click() { unload(); }

void rptslipwise::Command8_Click() { runExport(); }
