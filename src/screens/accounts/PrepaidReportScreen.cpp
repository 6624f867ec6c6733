/*
 * Builds one of two report screens over a PrepaidReport, recharges or usage, chosen by Kind at
 * construction. The kind fixes the object name, the caption and the customer label through
 * designOf, and the layout is given in twips and placed by the Twips helpers. showInMainWindow
 * reuses the screen that Screens holds under that object name and otherwise creates and registers
 * one that is deleted on close. Activation resets both dates to today. Ok asks the report for the
 * chosen party's movements between the two dates and fills the grid, the total and the entry
 * count. Close unloads the screen.
 */
#include "screens/accounts/PrepaidReportScreen.h"

#include "domain/accounts/PrepaidAccounts.h"
#include "domain/accounts/PrepaidReport.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "screens/accounts/PrepaidControls.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"
#include "screens/masters/MasterGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The text that differs by kind: the object name, which is also the key in Screens, the window
// caption and the caption of the customer label.
struct Design
{
    const char *screen;
    const char *caption;
    const char *partyCaption;
};

Design designOf(PrepaidReportScreen::Kind kind)
{
    // Any kind other than Recharges gets the usage design, so Usage maps to Form39.
    if (kind == PrepaidReportScreen::Kind::Recharges)
        return {"Form38", "Prepaid Recharge Report", "Name of Customer :"};
    return {"Form39", "Prepaid Usage Report", "Name of Customer:"};
}

QDateEdit *datePicker(QWidget *screen, const QString &name, double left, double width)
{
    // Both pickers share top 960 and height 375 twips, the row of the From Date and To Date
    // labels; only left and width vary.
    auto *picker = Twips::make<QDateEdit>(screen, name, left, 960, width, 375);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(DateFormat::instance().shortDate());
    return picker;
}
}

PrepaidReportScreen::PrepaidReportScreen(Kind kind, QWidget *parent)
    : QWidget(parent), m_report(kind == Kind::Recharges ? PrepaidReport::recharges() : PrepaidReport::usage())
{
    const Design design = designOf(kind);
    // showInMainWindow looks the screen up by this name, so it must match designOf(kind).screen.
    setObjectName(QString::fromLatin1(design.screen));
    setWindowTitle(QString::fromLatin1(design.caption));
    const QFont captions = MasterControls::sansSerif(9.75, true);
    const QFont small = MasterControls::sansSerif(8.25, true);

    Shape1 = Twips::make<QFrame>(this, QStringLiteral("Shape1"), 240, 360, 8655, 1095);
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1 = MasterControls::label(this, QStringLiteral("Label1"), QString::fromLatin1(design.partyCaption), captions);
    Twips::place(Label1, 360, 480, 2175, 255);
    Combo1 = PrepaidControls::partyBox(this, 2640, 480, 4455, 315);
    Label2 = MasterControls::label(this, QStringLiteral("Label2"), QStringLiteral("From Date "), captions);
    Twips::place(Label2, 360, 960, 1455, 255);
    DTPicker1 = datePicker(this, QStringLiteral("DTPicker1"), 1680, 2175);
    Label3 = MasterControls::label(this, QStringLiteral("Label3"), QStringLiteral("To Date"), captions);
    Twips::place(Label3, 4080, 960, 1215, 255);
    DTPicker2 = datePicker(this, QStringLiteral("DTPicker2"), 5040, 2055);
    Command1 = MasterControls::button(this, QStringLiteral("Command1"), QStringLiteral("Ok"));
    Command1->setFont(captions);
    Twips::place(Command1, 7560, 600, 1095, 495);
    MSHFlexGrid1 = MasterControls::grid(this);
    Twips::place(MSHFlexGrid1, 240, 1560, 13575, 4575);
    Label8 = new QLabel(QStringLiteral("TOTAL ENTRY"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Twips::place(Label8, 240, 6600, 1335, 255);
    Text5 = Twips::make<QLineEdit>(this, QStringLiteral("Text5"), 1680, 6600, 1215, 405);
    Text5->setReadOnly(true);
    Label4 = MasterControls::label(this, QStringLiteral("Label4"), QStringLiteral("Total"),
                                   MasterControls::sansSerif(13.5));
    Twips::place(Label4, 10680, 6600, 735, 495);
    Text3 = PrepaidControls::sumBox(this, 11400, 6600, 1095, 345);
    Command2 = MasterControls::button(this, QStringLiteral("Command2"), QStringLiteral("Close"));
    Command2->setFont(small);
    Twips::place(Command2, 360, 7080, 855, 255);
    Command3 = MasterControls::button(this, QStringLiteral("Command3"), QStringLiteral("Print"));
    Command3->setFont(small);
    Twips::place(Command3, 1680, 7080, 975, 255);

    connect(Command1, &QPushButton::clicked, this, &PrepaidReportScreen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PrepaidReportScreen::Command2_Click);
    // Runs last, once every control exists, because filling the parties needs Combo1.
    Form_Load();
}

PrepaidReportScreen *PrepaidReportScreen::showInMainWindow(Kind kind)
{
    const char *name = designOf(kind).screen;
    // qobject_cast gives null when nothing is registered or the widget found is not a
    // PrepaidReportScreen; either way a new screen is built.
    auto *screen = qobject_cast<PrepaidReportScreen *>(Screens::find(name));
    if (!screen) {
        screen = new PrepaidReportScreen(kind);
        // The screen frees itself when it is closed.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        Screens::remember(name, screen);
    }
    MainWindowLinks::showMaximised(screen);
    return screen;
}

void PrepaidReportScreen::Form_Load() { PrepaidControls::fillParties(Combo1); }

void PrepaidReportScreen::Form_Activate()
{
    ApplyDisplaySettings(this, InputFontScope::ComboBoxesOnly);
    const QDate today = Clock::instance().today();
    DTPicker1->setDate(today);
    DTPicker2->setDate(today);
}

void PrepaidReportScreen::Command1_Click()
{
    // Without read permission the click returns at once, and the grid and totals keep what they
    // showed before.
    if (!PrepaidAccounts::allowedToRead())
        return;
    // The party goes to the report as the combo's visible text, with the two picker dates as the
    // range.
    const Result<PrepaidReport::Movements> read = m_report.run(Combo1->currentText(), DTPicker1->date(),
                                                               DTPicker2->date());
    // On a failed read the error is shown and the grid and totals are left as they were.
    if (!read.ok()) {
        boxes().message(QStringLiteral("The report could not be read: %1").arg(read.error()), Dialogs::Icon::Critical);
        return;
    }
    MSHFlexGrid1->showRows(read->rows);
    // The total is formatted through Numbers, while the entry count is written as a plain integer.
    Text3->setText(Numbers::format(read->total));
    Text5->setText(QString::number(read->count));
}

void PrepaidReportScreen::Command2_Click() { MainWindowLinks::unload(this); }
