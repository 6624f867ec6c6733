#include "screens/reports/ReportScreen.h"

#include "db/Sql.h"
#include "domain/app/UserLogin.h"
#include "domain/reports/BandedReport.h"
#include "domain/reports/SlipReport.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"
#include "platform/Clock.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "screens/reports/ReportGrid.h"
#include "screens/reports/ReportPreview.h"
#include "domain/weighing/FieldCaptions.h"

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
    picker->setDate(Clock::instance().today());
    return picker;
}

QComboBox *ReportScreen::comboBox(const QString &name, double left, double top, double width, double height)
{
    auto *box = Twips::make<QComboBox>(this, name, left, top, width, height);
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
    for (int i = 0; i < names.size() && i < int(m_captionLabels.size()); ++i) {
        QLabel *l = label(names.at(i), {}, 0, 9000 + 300 * i, 3000, 300, 13.5);
        l->hide();
        m_captionLabels[size_t(i)] = l;
    }
}

void ReportScreen::weighbridgeSelector(const QString &labelName, double labelLeft, double selectorLeft)
{
    m_selectorLabel = label(labelName, QStringLiteral("Select WB:"), labelLeft, 0, 1455, 255, 9.75, true);
    m_selectorLabel->hide();
    m_selector = comboBox(QStringLiteral("Combo3"), selectorLeft, 0, 615, 315);
    m_selector->setEditText(QStringLiteral("1"));
    m_selector->hide();
}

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
    if (!m_selector)
        return;
    const SqlResult ports = Sql::run(QStringLiteral("select ID from port order by ID"));
    if (!ports.ok) {
        failed(ports.error);
        return;
    }
    for (const QVariantList &row : ports.rows)
        m_selector->addItem(row.at(0).toString());
    m_selector->setEditText(QStringLiteral("1"));
}

void ReportScreen::Form_Activate()
{
    for (Step step : m_frame.steps)
        if (!activate(step))
            return;
}

bool ReportScreen::activate(Step step)
{
    switch (step) {
    case Step::DisplaySettings:
        ApplyDisplaySettings(this, m_frame.fontScope);
        return true;
    case Step::FilterLabel:
        if (const std::optional<QString> caption = MainWindowLinks::menuCaption(m_frame.titleMenuItem))
            m_filterLabel->setText(*caption);
        return true;
    case Step::DateRange:
        m_fromDay->setDate(Clock::instance().today());
        m_toDay->setDate(Clock::instance().today());
        return true;
    case Step::FilterList:
        return fillList(m_filterList, m_frame.filterList);   // filled anew each time
    case Step::FieldCaptions: {
        const FieldCaptions::Loaded captions = FieldCaptions::read();
        if (!captions.ok) {
            failed(captions.error);
            return false;
        }
        for (size_t i = 0; i < m_captionLabels.size(); ++i)
            if (m_captionLabels[i])
                m_captionLabels[i]->setText(captions.captions.value(int(i), QStringLiteral("1")));
        return true;
    }
    case Step::SpreadsheetButton: {
        const SqlResult r = Sql::run(QStringLiteral("select allowexcel from other order by ID limit 1"));
        if (!r.ok) {
            failed(r.error);
            return false;
        }
        const QVariant allow = r.first(QStringLiteral("allowexcel"));
        m_spreadsheetButton->setVisible(allow.isNull() || Stored::isTrue(allow));
        return true;
    }
    case Step::WeighbridgeSelector: {
        const SqlResult r = Sql::run(QStringLiteral("select multiweigh from multiwe"));
        if (!r.ok) {
            failed(r.error);
            return false;
        }
        for (const QVariantList &row : r.rows) {
            if (Stored::isTrue(row.value(0))) {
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
    const QString typed = box->currentText();
    box->clear();
    for (const QVariantList &row : names.rows)
        box->addItem(Stored::text(row.value(0)));
    box->setEditText(typed);
    return true;
}

bool ReportScreen::preview()
{
    const SlipReport &report = *m_frame.report;
    const ReportHeading heading = ReportHeading::read();
    if (!heading.ok) {
        failed(heading.error);
        return false;
    }
    QString error;
    std::optional<ReportRows> rows = report.previewRows(filter(), &error);
    if (!rows) {
        failed(error);
        return false;
    }
    if (m_frame.previewOnlyWithRows && rows->count() == 0)
        return false;
    const auto caption = [this](int row) { return m_captionLabels[size_t(row)] ? m_captionLabels[size_t(row)]->text() : QString(); };
    const QPair<QString, QString> range = shownRange();
    QHash<QString, QString> captions;
    for (const ReportCaption &c : report.design->captions) {
        QString text;
        switch (c.source) {
        case CaptionSource::Title:
            text = m_filterLabel ? m_filterLabel->text() : QString();
            break;
        case CaptionSource::PartyFromTitle:
            text = m_filterLabel ? m_filterLabel->text() : QString();
            text.remove(text.right(6));
            break;
        case CaptionSource::From:
            text = range.first;
            break;
        case CaptionSource::To:
            text = range.second;
            break;
        case CaptionSource::Filter:
            text = m_filterList ? m_filterList->currentText() : QString();
            break;
        case CaptionSource::Company:
            text = heading.company;
            break;
        case CaptionSource::Address:
            text = heading.address;
            break;
        case CaptionSource::PartyCaption:
            text = caption(1);
            break;
        case CaptionSource::ChargeCaption:
            text = caption(10);
            break;
        case CaptionSource::FromTime:
            text = shownWindow().first;
            break;
        case CaptionSource::ToTime:
            text = shownWindow().second;
            break;
        }
        captions.insert(c.label, text);
    }
    ReportPreview::open(std::make_unique<BandedReport>(*report.design, std::move(*rows), captions));
    return true;
}

void ReportScreen::runPreview()
{
    if (reportsAllowed())
        preview();
}

void ReportScreen::runReport()
{
    const SlipReport &report = *m_frame.report;
    if (!reportsAllowed() || (report.design && !preview()))
        return;
    QString error;
    std::optional<ReportRows> rows = report.grid(filter(), &error);
    if (!rows) {
        failed(error);
        return;
    }
    m_grid->showRows(std::move(*rows));
    const SqlResult totals = report.readTotals(filter());
    if (!totals.ok) {
        failed(totals.error);
        return;
    }
    for (int i = 0; i < m_totalBoxes.size(); ++i)
        m_totalBoxes.at(i)->setText(ReportRows::total(totals.value(0, i)));
}

void ReportScreen::runExport()
{
    if (reportsAllowed())
        ReportExport::run(m_frame.report->workbook, filter());
}

void ReportScreen::unload() { MainWindowLinks::unload(this); }
