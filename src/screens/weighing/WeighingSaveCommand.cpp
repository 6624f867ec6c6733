#include "screens/weighing/WeighingSaveCommand.h"

#include "db/Settings.h"
#include "domain/weighing/ErpSheetExport.h"
#include "domain/weighing/SaveChecks.h"
#include "domain/weighing/SlipMail.h"
#include "domain/weighing/SlipMode.h"
#include "domain/weighing/SlipSms.h"
#include "domain/weighing/SlipStore.h"
#include "domain/weighing/SlipValues.h"
#include "domain/weighing/WeightCapture.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "platform/SoundPlayer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {
void showFailure(const QString &why)
{
    boxes().message(QStringLiteral("Entry could not be saved: %1").arg(why), Dialogs::Icon::Critical);
}
}

WeighingSaveCommand::WeighingSaveCommand(const Controls &controls, const Screen &screen, QObject *parent)
    : QObject(parent), c(controls), s(screen)
{
    connect(c.save, &QPushButton::clicked, this, &WeighingSaveCommand::Command6_Click);
}

void WeighingSaveCommand::Command6_Click() { save(Options::saveCommand()); }

WeighingSaveCommand::Result WeighingSaveCommand::save(const Options &options, const SavedSlipStep &beforeAfterSaveSteps)
{
    if (m_running)
        return Result::Ignored;
    const Running running(*this);

    // Read once: the checks, the store and every step after it take the slip as read here. With
    // nothing to store, the steps take what could be read, as they always have.
    const ParsedSlip parsed = s.slipTexts().parse();
    const bool storing = s.slipMode.storeMode() != SlipStore::Mode::None;
    if (storing && !parsed.ok()) {
        reportNotSaved(options, parsed.why());
        return Result::Failed;
    }
    const SlipValues &slip = parsed.values;

    if (const std::optional<Result> refused = checksRefuse(options, slip))
        return *refused;

    SlipStore::Request request;
    request.slip = slip;
    request.mode = s.slipMode.storeMode();
    request.duplicateOnAnyWeighbridge = options.duplicateOnAnyWeighbridge;
    request.prepaidUsage = !(options.cashEntryExempts && s.slipMode.cashEntry());
    const SlipStore::Outcome stored = SlipStore::store(request);

    Result result = Result::NothingStored;
    switch (stored.kind) {
    case SlipStore::Outcome::Kind::Failed:
        // Nothing was written: the operator corrects the entry and saves again.
        reportNotSaved(options, stored.error);
        return Result::Failed;
    case SlipStore::Outcome::Kind::Duplicate:
        if (options.reportsInStatusLabel)
            c.status->setText(QStringLiteral("Slip No. already exist:Entry Not Saved"));
        else
            boxes().message(QStringLiteral("Slip No. already exist"));
        if (options.duplicateEndsCommand)
            return Result::Duplicate;
        result = Result::Duplicate;
        break;
    case SlipStore::Outcome::Kind::Inserted:
        completeStoredSlip(true, options);
        result = Result::Inserted;
        break;
    case SlipStore::Outcome::Kind::Updated:
        completeStoredSlip(false, options);
        result = Result::Updated;
        break;
    case SlipStore::Outcome::Kind::NothingToStore: break;
    }

    // Ended before the ticket, so that a reading arriving while it prints cannot change the weights
    // just stored.
    if (options.endsCaptureOfBoth) {
        s.capturing.end();
    }
    if (beforeAfterSaveSteps)
        beforeAfterSaveSteps(slip);

    const bool exported = s.slipMode.storeMode() == SlipStore::Mode::None || WriteErpSheet(options, slip);
    s.slipMode.end();
    // A refused number leaves nothing of this entry to announce.
    if (result != Result::Duplicate && (exported || !options.exportFailureEndsSteps)) {
        if (!options.sendsEmail || SendSlipEmail(slip))
            SendSlipSms(slip);
    }
    // The prepaid charge was booked with the slip itself, in the same transaction.
    if (options.clearsCashEntry) {
        s.slipMode.setCashEntry(false);
        c.cashEntry->setChecked(false);
    }
    return result;
}

void WeighingSaveCommand::reportNotSaved(const Options &options, const QString &why)
{
    if (options.reportsInStatusLabel)
        c.status->setText(QStringLiteral("Entry Not Saved: %1").arg(why));
    else
        showFailure(why);
}

std::optional<WeighingSaveCommand::Result> WeighingSaveCommand::checksRefuse(const Options &options,
                                                                             const SlipValues &slip)
{
    const auto refusal = [&](const SaveChecks::Verdict &verdict) -> std::optional<Result> {
        if (verdict.passed())
            return std::nullopt;
        if (verdict.kind == SaveChecks::Verdict::Kind::Refused) {
            boxes().message(verdict.message);
            return Result::Refused;
        }
        reportNotSaved(options, verdict.message);
        return Result::Failed;
    };
    if (!(options.cashEntryExempts && s.slipMode.cashEntry()))
        if (const std::optional<Result> r = refusal(SaveChecks::prepaid(slip)))
            return r;
    return refusal(SaveChecks::confirmation(slip));
}

void WeighingSaveCommand::completeStoredSlip(bool inserted, const Options &options)
{
    c.status->setText(inserted ? QStringLiteral("Entry Saved Successfully:Press F3 For New Entry")
                               : QStringLiteral("Entry Updated Successfully:Press F3 For New Entry"));
    if (options.playsSound)
        PlaySaveSound();
    s.refreshPendingList();
    if (!options.endsCaptureOfBoth)
        s.capturing.end(WeightCapture::Side::Gross);
    lockEntryAfterSave(!inserted, options.locksVehicleType);
    // The vehicle's tare was remembered with the slip, in the same transaction.
}

void WeighingSaveCommand::lockEntryAfterSave(bool afterUpdate, bool lockVehicleType)
{
    if (afterUpdate) {
        c.grossWeight->setEnabled(true);
        c.tareWeight->setEnabled(true);
    }
    for (QLineEdit *box : c.lockedBoxes)
        box->setReadOnly(true);
    if (afterUpdate)
        for (QLineEdit *box : c.lockedAfterUpdate)
            box->setReadOnly(true);
    for (LockableComboBox *list : c.lockedLists)
        list->setLocked(true);
    if (lockVehicleType)
        c.vehicleType->setLocked(true);
    c.grossCaption->setEnabled(false);
    c.tareCaption->setEnabled(false);
}

void WeighingSaveCommand::PlaySaveSound()
{
    // A switch that cannot be read, or a missing sound file, leaves the save silent.
    if (Settings::first<Settings::Other>().on(Settings::Other::useaudio))
        SoundPlayer::instance().play(AppPaths::inProgramFolder(QStringLiteral("audio.mp3")));
}

bool WeighingSaveCommand::WriteErpSheet(const Options &options, const SlipValues &slip)
{
    const AfterSaveResult r = ErpSheetExport::run(slip, true,
                                                  options.exportsAllWeighbridges ? ErpSheetExport::unattended()
                                                                                 : ErpSheetExport::Options());
    if (r.failed())
        c.status->setText(r.text);   // the status label: the slip itself is stored
    return !r.failed();
}

bool WeighingSaveCommand::SendSlipEmail(const SlipValues &slip)
{
    const AfterSaveResult r = SlipMail::send(slip);
    return !r.failed();
}

// The SMS ends the steps whatever came of it; the modem log shows how it went.
void WeighingSaveCommand::SendSlipSms(const SlipValues &slip)
{
    const AfterSaveResult r = s.slipSms.send(slip);
    if (!r.ran())
        return;
    c.smsNumber->setEnabled(true);
    if (r.outcome == AfterSaveResult::Outcome::Done)
        c.modemLog->setPlainText(r.text);
}

bool WeighingSaveCommand::deferClose(QCloseEvent *event)
{
    if (!m_running)
        return false;
    m_closeAfterCommand = true;
    event->ignore();
    return true;
}

WeighingSaveCommand::Running::Running(WeighingSaveCommand &command) : m_command(command)
{
    // One command at a time: every caller asks running() first.
    Q_ASSERT(!m_command.m_running);
    m_command.m_running = true;
    m_command.m_closeAfterCommand = false;
}

WeighingSaveCommand::Running::~Running() { m_command.finishCommand(); }

void WeighingSaveCommand::finishCommand()
{
    m_running = false;
    if (logOutIfWaiting())
        return;   // the logout closes the screen
    if (!m_closeAfterCommand)
        return;
    m_closeAfterCommand = false;
    // Closed once the command has unwound, never under its feet.
    QTimer::singleShot(0, this, [this] { s.close(); });
}

bool WeighingSaveCommand::logOutIfWaiting()
{
    if (!m_logoutAfterCommand)
        return false;
    const Logout::Notice notice = *m_logoutAfterCommand;
    m_logoutAfterCommand.reset();
    m_closeAfterCommand = false;
    // Once the command has unwound; the logout outlives the screen it closes.
    QTimer::singleShot(0, qApp, [notice] { Logout::run(notice); });
    return true;
}
