/*
 * Runs the Customer Debit Bills screen on top of ReportScreen: frame() and the selection from the
 * date pickers, party, transaction and weighbridge decide which slips the grid and total boxes
 * show, and Ok reruns that report. The bill fields are read-only except between Add or Edit and a
 * stored Save or a Cancel; newBill and editingBill record which of the two is open and choose what
 * SaveBill does. Print saves first, then writes the text bill from the report heading, the boxes
 * and the grid, while m_saving turns away a second Save or Print until the first returns.
 */
#include "screens/bills/billing.h"

#include "domain/bills/TextBill.h"
#include "domain/reports/SlipReport.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "screens/accounts/PrepaidControls.h"
#include "screens/app/Screens.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"
#include "screens/masters/UpperCaseKeys.h"
#include "screens/reports/ReportGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {
// The ReportScreen setup handed to the base constructor: the party slips report, the base's own
// steps limited to display settings and the weighbridge selector, input fonts applied only to
// combo boxes, and the menu item named cdb.
ReportScreen::Frame frame()
{
    using Step = ReportScreen::Step;
    ReportScreen::Frame f;
    f.report = &PartyBills::slips();
    // The days are set by the screen itself: not while a bill is being added or edited.
    f.steps = {Step::DisplaySettings, Step::WeighbridgeSelector};
    f.fontScope = InputFontScope::ComboBoxesOnly;
    f.captionMenuItem = QStringLiteral("cdb");
    return f;
}

// Shows each message of the outcome in its own box, with the critical icon only for a failed
// outcome; an outcome with no messages shows nothing.
void tell(const PartyBills::Outcome &done)
{
    const bool failed = done.kind == PartyBills::Outcome::Kind::Failed;
    for (const QString &m : done.messages)
        boxes().message(m, failed ? Dialogs::Icon::Critical : Dialogs::Icon::None);
}
}

billing::billing(QWidget *parent) : ReportScreen(frame(), parent)
{
    setObjectName(QStringLiteral("billing"));

    auto *shape1 = Twips::make<QFrame>(this, QStringLiteral("Shape1"), 120, 480, 11175, 1095);
    shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    weighbridgeSelector(QStringLiteral("Label11"), 3960, 5400, 120);

    label(QStringLiteral("Label5"), QStringLiteral("Bill No. :"), 240, 600, 1215, 255, 9.75, true);
    Text4 = Twips::make<QLineEdit>(this, QStringLiteral("Text4"), 1440, 600, 2055, 375);
    Text4->setFont(MasterControls::sansSerif(9.75, true));
    label(QStringLiteral("Label1"), QStringLiteral("Select Name:"), 3960, 600, 2175, 255, 9.75, true);
    Combo1 = Twips::make<LockableComboBox>(this, QStringLiteral("Combo1"), 6240, 600, 4935, 315);
    // Editable so a name can be typed, while NoInsert keeps a typed name out of the list.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);

    label(QStringLiteral("Label2"), QStringLiteral("From Date "), 240, 1080, 1215, 255, 9.75, true);
    m_fromDay = datePicker(QStringLiteral("DTPicker1"), 1440, 1080, 2055, 375);
    label(QStringLiteral("Label3"), QStringLiteral("To Date"), 3600, 1080, 1215, 255, 9.75, true);
    m_toDay = datePicker(QStringLiteral("DTPicker2"), 4440, 1080, 2295, 375);
    label(QStringLiteral("Label10"), QStringLiteral("Transaction"), 6960, 1080, 1455, 255, 9.75, true);
    Combo2 = comboBox(QStringLiteral("Combo2"), 8400, 1080, 1455, 315);
    Combo2->addItems({QStringLiteral("DEBIT"), QStringLiteral("CASH")});
    Combo2->setEditText(QStringLiteral("DEBIT"));
    QPushButton *Command1 = button(QStringLiteral("Command1"), QStringLiteral("Ok"), 10200, 1080, 975, 375, 9.75);

    grid(120, 1800, 11535, 5055);

    label(QStringLiteral("Label8"), QStringLiteral("TOTAL ENTRY"), 120, 7080, 1335, 255);
    Text5 = totalBox(QStringLiteral("Text5"), 1320, 6960, 1215, 405);
    label(QStringLiteral("Label9"), QStringLiteral("GROSS"), 2880, 7080, 615, 255);
    Text6 = totalBox(QStringLiteral("Text6"), 3600, 6960, 1215, 375);
    label(QStringLiteral("Label6"), QStringLiteral("TARE"), 4920, 7080, 495, 255);
    Text2 = totalBox(QStringLiteral("Text2"), 5400, 6960, 1095, 375);
    label(QStringLiteral("Label7"), QStringLiteral("NET"), 6720, 7080, 615, 255);
    Text1 = totalBox(QStringLiteral("Text1"), 7200, 6960, 1335, 375);
    for (QLineEdit *box : {Text6, Text2, Text1})
        box->setFont(MasterControls::sansSerif(8.25, true));
    label(QStringLiteral("Label4"), QStringLiteral("Total"), 9120, 6960, 735, 495, 13.5);
    Text3 = totalBox(QStringLiteral("Text3"), 9840, 6960, 1335, 450);
    Text3->setAlignment(Qt::AlignRight);
    Text3->setFont(MasterControls::sansSerif(13.5, true));
    QPalette red = Text3->palette();
    red.setColor(QPalette::Text, Qt::red);
    Text3->setPalette(red);

    m_totalBoxes = {Text3, Text6, Text2, Text1, Text5};   // charge, gross, tare, net, count

    auto *shape2 = Twips::make<QFrame>(this, QStringLiteral("Shape2"), 8760, 7560, 3375, 495);
    shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Check1 = Twips::make<QCheckBox>(this, QStringLiteral("Check1"), 8880, 7680, 3135, 300);
    Check1->setText(QStringLiteral("Received Full Payment"));
    Check1->setFont(MasterControls::sansSerif(12, true));

    QPushButton *Command3 = button(QStringLiteral("Command3"), QStringLiteral("&Add"), 1080, 7440, 975, 375);
    QPushButton *Command4 = button(QStringLiteral("Command4"), QStringLiteral("&Edit"), 2160, 7440, 975, 375);
    QPushButton *Command5 = button(QStringLiteral("Command5"), QStringLiteral("&Save"), 3240, 7440, 975, 375);
    QPushButton *Command7 = button(QStringLiteral("Command7"), QStringLiteral("&Cancel"), 4320, 7440, 975, 375);
    QPushButton *Command6 = button(QStringLiteral("Command6"), QStringLiteral("&Print"), 5520, 7440, 975, 375);
    QPushButton *Command2 = button(QStringLiteral("Command2"), QStringLiteral("C&lose"), 6720, 7440, 975, 375);

    connect(Command1, &QPushButton::clicked, this, &billing::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &billing::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &billing::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &billing::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &billing::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &billing::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &billing::Command7_Click);
    UpperCaseKeys::install(this);

    // The bill fields stay read-only until Add or Edit unlocks them.
    lockBillFields(true);
    PrepaidControls::fillParties(Combo1);
    Form_Load();
}

billing *billing::showInMainWindow()
{
    // The screen Screens::get returns is shown maximised, or brought to the front when it is
    // already shown.
    billing *screen = Screens::get<billing>();
    MainWindowLinks::showMaximised(screen);
    return screen;
}

void billing::Form_Activate()
{
    // The base activation runs first; the period then resets to today only when no bill is open,
    // but the fields are relocked on every activation, even with newBill or editingBill still set.
    ReportScreen::Form_Activate();
    // An activation must not move the period of a bill being added or edited.
    if (!newBill && !editingBill) {
        m_fromDay->setDate(Clock::instance().today());
        m_toDay->setDate(Clock::instance().today());
    }
    lockBillFields(true);
}

PartyBills::Selection billing::selection() const
{
    // What the report shows: the period, the party as typed or chosen, the transaction type and
    // the weighbridge; filter() turns this into the report filter.
    return {m_fromDay->date(), m_toDay->date(), Combo1->currentText(), Combo2->currentText(), weighbridge()};
}

PartyBills::Entry billing::entry() const
{
    // The bill as it is stored: the number and the amount as their box text, the party, the period
    // and the full-payment tick.
    return {Text4->text(),   Combo1->currentText(), m_fromDay->date(),
            m_toDay->date(), Text3->text(),         Check1->isChecked()};
}

void billing::lockBillFields(bool locked)
{
    Text3->setReadOnly(locked);
    Text4->setReadOnly(locked);
    Combo1->setLocked(locked);
    Check1->setEnabled(!locked);
}

void billing::showBill(const PartyBills::Bill &bill)
{
    Text4->setText(QString::number(bill.number));
    Combo1->setEditText(bill.name);
    m_fromDay->setDate(bill.from);
    m_toDay->setDate(bill.to);
    Text3->setText(Numbers::format(bill.amount));
    Check1->setChecked(bill.paid);
}

void billing::Command1_Click() { runReport(); }

void billing::Command2_Click() { unload(); }

void billing::Command3_Click()
{
    if (!allowed())
        return;
    // The next number is fetched before anything is cleared, so a failure leaves the screen and
    // its modes as they were.
    const Result<qint64> next = PartyBills::nextNumber();
    if (!next.ok()) {
        failed(next.error());
        return;
    }
    // Index -1 drops the chosen item, and the empty edit text clears whatever was typed.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Text3->clear();
    Check1->setChecked(false);
    lockBillFields(false);
    Text4->setText(QString::number(next.value()));
    // editingBill is left as it is; SaveBill tests newBill first, so after Edit and then Add, Save
    // adds a new bill.
    newBill = true;
}

void billing::Command4_Click()
{
    if (!allowed())
        return;
    // The fields unlock before the prompt; every path that does not end in a shown bill locks them
    // again.
    lockBillFields(false);
    const QString answer = boxes().input(QStringLiteral("Enter Party Bill No"), {}, {});
    if (answer.trimmed().isEmpty()) {   // cancelled
        lockBillFields(true);
        return;
    }
    const std::optional<qint64> number = PartyBills::billNumber(answer);
    // An answer that billNumber cannot read as a number becomes an empty lookup, so it gets the
    // same no-bill message as a number that has no bill.
    const Result<std::optional<PartyBills::Bill>> found = number ? PartyBills::find(*number)
                                                                 : std::optional<PartyBills::Bill>();
    if (!found.ok()) {
        lockBillFields(true);
        failed(found.error());
        return;
    }
    if (!found.value()) {
        lockBillFields(true);
        boxes().message(QStringLiteral("No bill has Bill No. %1.").arg(answer.trimmed()));
        return;
    }
    // showBill writes the stored number, which the next line replaces with the untrimmed answer.
    showBill(*found.value());
    Text4->setText(answer);   // as typed
    editingBill = true;
}

void billing::Command5_Click()
{
    // m_saving, held true by QScopedValueRollback for the rest of the call and restored on every
    // return, makes a Save or Print that arrives while one runs return at once.
    if (m_saving || !allowed())
        return;
    QScopedValueRollback<bool> saving(m_saving, true);
    // SaveBill returns true only when an edited bill was stored with slips marked, and only then
    // is the grid rerun.
    if (SaveBill())
        showSlipsAsTheyAre();
}

bool billing::SaveBill()
{
    using Kind = PartyBills::Outcome::Kind;
    // Add returns false even when the bill is stored; on any other outcome the add mode and the
    // unlocked fields stay, so the bill can be corrected and saved again.
    if (newBill) {
        const PartyBills::Outcome done = PartyBills::add(entry());
        tell(done);
        if (done.kind == Kind::Stored) {
            newBill = false;
            lockBillFields(true);
        }
        return false;
    }
    // With no bill open, Save does nothing.
    if (!editingBill)
        return false;
    // With Received Full Payment ticked, the slips the current selection picks go to update for
    // marking; unticked, none do.
    const std::optional<PartyBills::Selection> marking = Check1->isChecked() ? std::optional(selection())
                                                                             : std::nullopt;
    const PartyBills::Outcome done = PartyBills::update(entry(), marking);
    tell(done);
    if (done.kind != Kind::Stored)
        return false;
    editingBill = false;
    lockBillFields(true);
    // The edit mode ends only on a stored outcome; the result says whether slips were marked.
    return marking.has_value();
}

void billing::showSlipsAsTheyAre()
{
    // The amount box holds the bill just stored; only the grid and the weight totals follow the marking.
    const QString amount = Text3->text();
    // The amount is read before the report reruns and put back afterwards, so totals the report
    // writes do not replace the stored bill's amount.
    runReport();
    Text3->setText(amount);
}

void billing::Command6_Click()
{
    if (m_saving || !allowed())
        return;
    QScopedValueRollback<bool> saving(m_saving, true);
    // Whatever the save says, the file shows the screen; the grid follows a marking once the file is written.
    const auto afterwards = qScopeGuard([this, marked = SaveBill()] {
        if (marked)
            showSlipsAsTheyAre();
    });

    const Result<ReportHeading> heading = ReportHeading::read();
    if (!heading.ok()) {
        boxes().message(QStringLiteral("billing.doc was not written: %1").arg(heading.error()),
                        Dialogs::Icon::Critical);
        return;
    }
    // The empty braces are the rows, which are filled from the grid below.
    TextBill::Content content{heading->company,
                              heading->address,
                              Text4->text(),
                              Combo1->currentText(),
                              DateText::shown(m_fromDay->date()),
                              DateText::shown(m_toDay->date()),
                              PartyBills::gridTitles(),
                              {},
                              Text5->text(),
                              Text6->text(),
                              Text2->text(),
                              Text1->text(),
                              Text3->text()};
    for (int r = 0; r < m_grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << m_grid->text(r, c);
        content.rows << cells;
    }
    // A written file shows nothing; only a failure is reported.
    if (const Result<QString> written = TextBill::write(content); !written.ok())
        boxes().message(written.error(), Dialogs::Icon::Critical);
}

void billing::Command7_Click()
{
    if (!allowed())
        return;
    // Cancel ends add or edit mode without storing, and does so before the lookup, so even a
    // failed lookup leaves the fields locked and no bill open.
    newBill = false;
    editingBill = false;
    lockBillFields(true);
    const Result<std::optional<PartyBills::Bill>> last = PartyBills::highest();
    if (!last.ok()) {
        failed(last.error());
        return;
    }
    // The highest bill is shown when there is one; with no bills, the bill fields are emptied.
    if (last.value()) {
        showBill(*last.value());
        return;
    }
    Text4->clear();
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Text3->clear();
    Check1->setChecked(false);
}
