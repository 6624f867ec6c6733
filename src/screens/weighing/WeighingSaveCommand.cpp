#include "screens/weighing/WeighingSaveCommand.h"

#include "db/Connection.h"
#include "db/StationFiles.h"
#include "domain/weighing/ErpSheetExport.h"
#include "domain/weighing/LiveReading.h"
#include "domain/weighing/SaveChecks.h"
#include "domain/weighing/SlipMail.h"
#include "domain/weighing/SlipMode.h"
#include "domain/weighing/SlipSms.h"
#include "domain/weighing/SlipStore.h"
#include "domain/weighing/SlipValues.h"
#include "domain/weighing/WeightCapture.h"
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

struct WeighingSaveCommand::Attempt
{
    Settings::Values settings;   // the `other` row, read once for the whole command
    SaveChecks::Verdict verdict;
    SlipStore::Outcome stored;
    bool databaseHeld = false;   // another program held the database past the wait
};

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
    m_unsavedWords.clear();

    // Read once: the checks, the store and every step after it take the slip as read here. With
    // nothing to store, the steps take what could be read, as they always have.
    const ParsedSlip parsed = s.slipTexts().parse();
    const bool storing = s.slipMode.storeMode() != SlipStore::Mode::None;
    // A weight the indicator wrote is stored only once the scale has held it, whatever ended its capture.
    const auto again = options.unheldAgainByCard ? WeightCapture::Again::ByCard : WeightCapture::Again::AtTheScreen;
    if (const QString unsettled = storing ? s.capturing.whyUnheld(s.liveReading.showsUnheldReading(), again)
                                          : QString();
        !unsettled.isEmpty()) {
        reportNotSaved(options, unsettled);
        return Result::Refused;
    }
    if (storing && !parsed.ok()) {
        reportNotSaved(options, parsed.why());
        return Result::Failed;
    }
    const SlipValues &slip = parsed.values;

    const Attempt attempt = attemptStore(options, slip);
    if (const std::optional<Result> ended = attemptFailed(options, attempt))
        return *ended;
    const Settings::Values &other = attempt.settings;

    Result result = Result::NothingStored;
    switch (attempt.stored.kind) {
    case SlipStore::Outcome::Kind::Failed: return Result::Failed;   // said by attemptFailed
    case SlipStore::Outcome::Kind::Duplicate:
        if (options.reportsInStatusLabel)
            sayInStatusLabel(QStringLiteral("Slip No. already exist:Entry Not Saved"));
        else
            boxes().message(QStringLiteral("Slip No. already exist"));
        if (options.duplicateEndsCommand)
            return Result::Duplicate;
        result = Result::Duplicate;
        break;
    case SlipStore::Outcome::Kind::Inserted:
        completeStoredSlip(true, options, slip, other);
        result = Result::Inserted;
        break;
    case SlipStore::Outcome::Kind::Updated:
        completeStoredSlip(false, options, slip, other);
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

    const bool exported = s.slipMode.storeMode() == SlipStore::Mode::None || WriteErpSheet(options, slip, other);
    s.slipMode.end();
    // A refused number leaves nothing of this entry to announce.
    if (result != Result::Duplicate && (exported || !options.exportFailureEndsSteps)) {
        if (!options.sendsEmail || SendSlipEmail(slip, other))
            SendSlipSms(slip);
    }
    // The prepaid charge was booked with the slip itself, in the same transaction.
    if (options.clearsCashEntry) {
        s.slipMode.setCashEntry(false);
        c.cashEntry->setChecked(false);
    }
    return result;
}

WeighingSaveCommand::Attempt WeighingSaveCommand::attemptStore(const Options &options, const SlipValues &slip)
{
    Attempt attempt;
    // No box shows while it waits: the boxes come after, from what the attempt found.
    const Sql::WaitLimit wait;
    attempt.settings = Settings::first<Settings::Other>();
    attempt.verdict = checks(options, slip, attempt.settings);
    if (attempt.verdict.passed()) {
        SlipStore::Request request;
        request.slip = slip;
        request.mode = s.slipMode.storeMode();
        request.duplicateOnAnyWeighbridge = options.duplicateOnAnyWeighbridge;
        request.prepaidUsage = !(options.cashEntryExempts && s.slipMode.cashEntry());
        request.settings = attempt.settings;
        attempt.stored = SlipStore::store(request);
    }
    attempt.databaseHeld = wait.gaveUp();
    return attempt;
}

SaveChecks::Verdict WeighingSaveCommand::checks(const Options &options, const SlipValues &slip,
                                                const Settings::Values &other)
{
    if (!(options.cashEntryExempts && s.slipMode.cashEntry()))
        if (SaveChecks::Verdict prepaid = SaveChecks::prepaid(slip, other); !prepaid.passed())
            return prepaid;
    return SaveChecks::confirmation(slip);
}

std::optional<WeighingSaveCommand::Result> WeighingSaveCommand::attemptFailed(const Options &options,
                                                                              const Attempt &attempt)
{
    // Whatever statement the other program's lock stopped, that program is the cause; had it let go
    // just then, the rest went through and nothing failed.
    const bool failed = attempt.verdict.kind == SaveChecks::Verdict::Kind::Failed
        || attempt.stored.kind == SlipStore::Outcome::Kind::Failed;
    if (failed && attempt.databaseHeld) {
        reportNotSaved(options,
                       QStringLiteral("the database is in use by another program, which holds it locked. "
                                      "The slip was not saved: save it again once that program has let "
                                      "go of the database."));
        return Result::Failed;
    }
    switch (attempt.verdict.kind) {
    case SaveChecks::Verdict::Kind::Passed: break;
    case SaveChecks::Verdict::Kind::Refused:
        if (options.reportsInStatusLabel)
            reportNotSaved(options, attempt.verdict.message);
        else
            boxes().message(attempt.verdict.message);
        return Result::Refused;
    case SaveChecks::Verdict::Kind::Failed: reportNotSaved(options, attempt.verdict.message); return Result::Failed;
    }
    if (attempt.stored.kind == SlipStore::Outcome::Kind::Failed) {
        // Nothing was written: the operator corrects the entry and saves again.
        reportNotSaved(options, attempt.stored.error);
        return Result::Failed;
    }
    return std::nullopt;
}

void WeighingSaveCommand::reportNotSaved(const Options &options, const QString &why)
{
    if (options.reportsInStatusLabel)
        sayInStatusLabel(QStringLiteral("Entry Not Saved: %1").arg(why));
    else
        showFailure(why);
}

void WeighingSaveCommand::sayInStatusLabel(const QString &words)
{
    c.status->setText(words);
    m_unsavedWords = words;
}

void WeighingSaveCommand::completeStoredSlip(bool inserted, const Options &options, const SlipValues &slip,
                                             const Settings::Values &other)
{
    c.status->setText(inserted ? QStringLiteral("Entry Saved Successfully:Press F3 For New Entry")
                               : QStringLiteral("Entry Updated Successfully:Press F3 For New Entry"));
    if (options.playsSound)
        PlaySaveSound(other);
    s.pendingSlipStored(slip);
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

void WeighingSaveCommand::PlaySaveSound(const Settings::Values &other)
{
    // A missing sound file leaves the save silent.
    if (other.on(Settings::Other::useaudio))
        SoundPlayer::instance().play(StationFiles::saveSound());
}

bool WeighingSaveCommand::WriteErpSheet(const Options &options, const SlipValues &slip, const Settings::Values &other)
{
    const AfterSaveResult r = ErpSheetExport::run(slip, true,
                                                  options.exportsAllWeighbridges ? ErpSheetExport::unattended()
                                                                                 : ErpSheetExport::Options(),
                                                  other);
    if (r.failed())
        c.status->setText(r.text);   // the status label: the slip itself is stored
    return !r.failed();
}

bool WeighingSaveCommand::SendSlipEmail(const SlipValues &slip, const Settings::Values &other)
{
    const AfterSaveResult r = SlipMail::send(slip, other);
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
