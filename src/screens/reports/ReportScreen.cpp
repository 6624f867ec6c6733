/*
 * Supplies what every report screen shares: factories that place controls in twips, a weighbridge
 * selector filled on load, activation steps run in the frame's order, and the Ok, Print and export
 * commands. Each command first checks the report right and the screen's selection, then reads
 * through the frame's SlipReport with the screen's filter(). For the preview, the caption texts
 * are collected from labels, days, the time window and the stored heading, then handed with the
 * rows to a new ReportPreview. The grid and the total boxes are filled on the screen itself. A
 * screen must set the role pointers that its steps and captions use before loading and activation.
 */
#include "screens/reports/ReportScreen.h"

#include "db/Settings.h"
#include "db/Sql.h"
#include "domain/app/UserLogin.h"
#include "domain/reports/BandedReport.h"
#include "domain/reports/SlipReport.h"
#include "domain/weighing/FieldCaptions.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"
#include "screens/reports/ReportGrid.h"
#include "screens/reports/ReportPreview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Slips are read for a report only for a logged-in user with the report right, asked at each command.
bool reportsAllowed() { return UserLogin::allowedNow(&UserRights::allowrpt); }
}

ReportScreen::ReportScreen(const Frame &frame, QWidget *parent) : QWidget(parent), m_frame(frame) {}

QLabel *ReportScreen::label(const QString &name, const QString &caption, double left, double top, double width,
                            double height, double points, bool bold)
{
    QLabel *l = MasterControls::label(this, name, caption, MasterControls::sansSerif(points, bold));
    Twips::place(l, left, top, width, height);
    return l;
}

QPushButton *ReportScreen::button(const QString &name, const QString &caption, double left, double top, double width,
                                  double height, double points)
{
    QPushButton *b = MasterControls::button(this, name, caption);
    b->setFont(MasterControls::sansSerif(points, true));
    Twips::place(b, left, top, width, height);
    return b;
}

QDateEdit *ReportScreen::datePicker(const QString &name, double left, double top, double width, double height)
{
    auto *picker = Twips::make<QDateEdit>(this, name, left, top, width, height);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(DateFormat::instance().shortDate());
    // Both day pickers start at today. The DateRange step sets them to today again on every
    // activation.
    picker->setDate(Clock::instance().today());
    return picker;
}

QComboBox *ReportScreen::comboBox(const QString &name, double left, double top, double width, double height)
{
    auto *box = Twips::make<QComboBox>(this, name, left, top, width, height);
    // The box is editable so a value can be typed, but NoInsert keeps typed text out of the list,
    // which fillList rebuilds.
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit *ReportScreen::totalBox(const QString &name, double left, double top, double width, double height)
{
    auto *box = Twips::make<QLineEdit>(this, name, left, top, width, height);
    box->setReadOnly(true);
    return box;
}

ReportGrid *ReportScreen::grid(double left, double top, double width, double height)
{
    m_grid = Twips::make<ReportGrid>(this, QStringLiteral("MSHFlexGrid1"), left, top, width, height);
    return m_grid;
}

void ReportScreen::captionLabels(const QStringList &names)
{
    // Names past the eleventh are ignored. Row i is placed 300 twips lower each time: i = 2 sits
    // at 9600. The labels stay hidden and only carry captions for fieldCaption.
    for (int i = 0; i < names.size() && i < int(m_captionLabels.size()); ++i) {
        if (names.at(i).isEmpty())
            continue;
        QLabel *l = label(names.at(i), {}, 0, 9000 + 300 * i, 3000, 300, 13.5);
        l->hide();
        m_captionLabels[size_t(i)] = l;
    }
}

void ReportScreen::weighbridgeSelector(const QString &labelName, double labelLeft, double selectorLeft, double top)
{
    m_selectorLabel = label(labelName, QStringLiteral("Select WB:"), labelLeft, top, 1455, 255, 9.75, true);
    m_selectorLabel->hide();
    m_selector = comboBox(QStringLiteral("Combo3"), selectorLeft, top, 615, 315);
    m_selector->setEditText(QStringLiteral("1"));
    m_selector->hide();
}

// With no selector the weighbridge is always "1".
QString ReportScreen::weighbridge() const { return m_selector ? m_selector->currentText() : QStringLiteral("1"); }

QPair<QString, QString> ReportScreen::shownRange() const
{
    return {DateText::shown(m_fromDay->date()), DateText::shown(m_toDay->date())};
}

bool ReportScreen::allowed() { return reportsAllowed(); }

void ReportScreen::failed(const QString &error)
{
    boxes().message(QStringLiteral("The report could not be read: %1").arg(error), Dialogs::Icon::Critical);
}

void ReportScreen::Form_Load()
{
    showMenuCaption();
    // A failed list read stops the load, after its message, before any weighbridge is read.
    if (m_frame.filterListOnLoad && !fillList(m_filterList, m_frame.filterList))
        return;
    // A screen without a selector has nothing more to load.
    if (!m_selector)
        return;
    const Settings::AllValues ports = Settings::every<Settings::Port>();
    if (!ports.ok()) {
        failed(ports.error);
        return;
    }
    // Each port row adds its id. The text is then set back to "1", because the first item added to
    // an empty box becomes its current text.
    for (const Settings::Values &row : ports.rows)
        m_selector->addItem(row.id().toString());
    m_selector->setEditText(QStringLiteral("1"));
}

void ReportScreen::showMenuCaption()
{
    if (m_frame.captionMenuItem.isEmpty())
        return;
    if (const std::optional<QString> caption = MainWindowLinks::menuCaption(m_frame.captionMenuItem))
        setWindowTitle(*caption);
}

void ReportScreen::Form_Activate()
{
    showMenuCaption();
    // Steps run in the frame's order. The first step that fails stops the rest, and its message
    // has already been shown.
    for (Step step : m_frame.steps)
        if (!activate(step))
            return;
}

bool ReportScreen::activate(Step step)
{
    switch (step) {
    case Step::DisplaySettings: ApplyDisplaySettings(this, m_frame.fontScope); return true;
    case Step::FilterLabel:
        // If the menu item yields no caption, the label keeps its text.
        if (const std::optional<QString> caption = MainWindowLinks::menuCaption(m_frame.titleMenuItem))
            m_filterLabel->setText(*caption);
        return true;
    case Step::DateRange:
        m_fromDay->setDate(Clock::instance().today());
        m_toDay->setDate(Clock::instance().today());
        return true;
    case Step::FilterList: return fillList(m_filterList, m_frame.filterList);   // filled anew each time
    case Step::FieldCaptions: {
        const Result<QStringList> captions = FieldCaptions::read();
        if (!captions.ok()) {
            failed(captions.error());
            return false;
        }
        for (size_t i = 0; i < m_captionLabels.size(); ++i)
            if (m_captionLabels[i])
                m_captionLabels[i]->setText(captions->value(int(i), QStringLiteral("1")));
        return true;
    }
    case Step::SpreadsheetButton: {
        const Settings::Values other = Settings::first<Settings::Other>();
        if (other.failed()) {
            failed(other.error());
            return false;
        }
        // The button is hidden only where the setting is stored off; any other value shows it.
        m_spreadsheetButton->setVisible(!other.isOff(Settings::Other::allowexcel));
        return true;
    }
    case Step::WeighbridgeSelector: {
        const Settings::AllValues multiwe = Settings::every<Settings::MultiWeigh>();
        if (!multiwe.ok()) {
            failed(multiwe.error);
            return false;
        }
        for (const Settings::Values &row : multiwe.rows) {
            // Any row with multiweigh on shows both controls. Nothing here hides them again, so
            // they stay shown on later activations.
            if (row.on(Settings::MultiWeigh::multiweigh)) {
                m_selectorLabel->show();
                m_selector->show();
            }
        }
        return true;
    }
    }
    return true;
}

bool ReportScreen::fillList(QComboBox *box, const QString &statement)
{
    const SqlResult names = Sql::run(statement);
    if (!names.ok) {
        failed(names.error);
        return false;
    }
    // The typed text is saved before clear() and put back afterwards, so refilling the list keeps
    // what the user entered.
    const QString typed = box->currentText();
    box->clear();
    for (const QVariantList &row : names.rows)
        box->addItem(Stored::text(row.value(0)));
    box->setEditText(typed);
    return true;
}

QString ReportScreen::fieldCaption(int row) const
{
    // Rows count from 1, so row 2 reads m_captionLabels[1]. Row 0, row 12, or a row without a
    // label gives an empty string.
    const QLabel *l = row >= 1 && row <= int(m_captionLabels.size()) ? m_captionLabels[size_t(row - 1)] : nullptr;
    return l ? l->text() : QString();
}

bool ReportScreen::preview()
{
    const SlipReport &report = *m_frame.report;
    // The heading is read before the slips, so a failed heading read costs no slip query.
    const Result<ReportHeading> heading = ReportHeading::read();
    if (!heading.ok()) {
        failed(heading.error());
        return false;
    }
    Result<std::unique_ptr<PreviewRows>> rows = report.preview(filter());
    if (!rows.ok()) {
        failed(rows.error());
        return false;
    }
    // With previewOnlyWithRows, an empty selection opens nothing and returns false, which also
    // keeps runReport from filling the grid.
    if (m_frame.previewOnlyWithRows && rows.value()->rows().count() == 0)
        return false;
    const QPair<QString, QString> range = shownRange();
    QHash<QString, QString> captions;
    // Each caption of the design gets its text from its source, keyed by the caption's label. A
    // source whose control is absent gives an empty string.
    for (const ReportCaption &c : report.design->captions) {
        QString text;
        switch (c.source) {
        case CaptionSource::Title: text = m_filterLabel ? m_filterLabel->text() : QString(); break;
        case CaptionSource::PartyFromTitle:
            text = m_filterLabel ? m_filterLabel->text() : QString();
            text.remove(text.right(6));
            break;
        case CaptionSource::From: text = range.first; break;
        case CaptionSource::To: text = range.second; break;
        case CaptionSource::Filter: text = m_filterList ? m_filterList->currentText() : QString(); break;
        case CaptionSource::Company: text = heading->company; break;
        case CaptionSource::Address: text = heading->address; break;
        case CaptionSource::PartyCaption: text = fieldCaption(2); break;
        case CaptionSource::ChargeCaption: text = fieldCaption(11); break;
        case CaptionSource::SupplierCaption: text = fieldCaption(3); break;
        case CaptionSource::MaterialCaption: text = fieldCaption(4); break;
        case CaptionSource::RoyaltyCaption: text = fieldCaption(7); break;
        // The base screen has no time window, so these are empty unless the screen overrides
        // shownWindow.
        case CaptionSource::FromTime: text = shownWindow().first; break;
        case CaptionSource::ToTime: text = shownWindow().second; break;
        }
        captions.insert(c.label, text);
    }
    // The preview owns the rows through its BandedReport, so the screen keeps nothing of them.
    ReportPreview::open(std::make_unique<BandedReport>(*report.design, std::move(rows.value()), captions));
    return true;
}

void ReportScreen::runPreview()
{
    if (reportsAllowed() && selectionUsable())
        preview();
}

void ReportScreen::runReport() { runReport(*m_frame.report); }

void ReportScreen::runReport(const SlipReport &report)
{
    if (!reportsAllowed() || !selectionUsable())
        return;
    // Where the frame's report has a preview design, the preview comes first. If it fails, or
    // opens nothing for lack of rows, the grid and the totals keep their previous contents.
    if (m_frame.report->design && !preview())
        return;
    Result<ReportRows> rows = report.grid(filter());
    if (!rows.ok()) {
        failed(rows.error());
        return;
    }
    // The grid gets the rows by move. The default titles are then read back from the model's own
    // copy.
    m_grid->showRows(std::move(*rows));
    if (!report.captionedTitles.isEmpty()) {
        // A caption only titles its column; it never enters the statement.
        QStringList titles = m_grid->rowsModel()->rows().titles();
        // An entry above 0 is a field-caption row. For example, captionedTitles {0, 2} keeps the
        // first title and puts caption row 2 on the second column.
        for (int c = 0; c < report.captionedTitles.size() && c < titles.size(); ++c)
            if (report.captionedTitles.at(c) > 0)
                titles[c] = fieldCaption(report.captionedTitles.at(c));
        m_grid->rowsModel()->setTitles(titles);
    }
    if (report.totals.isEmpty())
        return;
    // Totals come from a statement of their own, built from the screen's filter.
    const SqlResult totals = report.readTotals(filter());
    if (!totals.ok) {
        failed(totals.error);
        return;
    }
    // Box i gets column i of the first totals row, formatted by ReportRows::total.
    for (int i = 0; i < m_totalBoxes.size(); ++i)
        m_totalBoxes.at(i)->setText(ReportRows::total(totals.value(0, i)));
}

void ReportScreen::runExport()
{
    // The export uses the frame's workbook and the same filter as the grid.
    if (reportsAllowed() && selectionUsable())
        ReportExport::run(m_frame.report->workbook, filter());
}

void ReportScreen::unload() { MainWindowLinks::unload(this); }
