// The Save command: checks, store, completion and the steps that follow a save. Print and the
// unattended key save through saveSlip() as well, with their differences as options.
#include "screens/weighing/weightment.h"

#include "domain/weighing/ErpSheetExport.h"
#include "domain/weighing/SlipMail.h"
#include "domain/weighing/SlipSms.h"

#include "domain/weighing/SaveChecks.h"
#include "domain/weighing/SettingsRow.h"
#include "domain/weighing/SlipStore.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/LockableComboBox.h"
#include "platform/SoundPlayer.h"
#include "screens/app/MDIForm1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace {
void showFailure(const QString &why)
{
    boxes().message(QStringLiteral("Entry could not be saved: %1").arg(why), Dialogs::Icon::Critical);
}
}

void weightment::Command6_Click() { saveSlip(SaveOptions::saveCommand()); }

weightment::SaveResult weightment::saveSlip(const SaveOptions &options, const SavedSlipStep &beforeAfterSaveSteps)
{
    if (commandRunning)
        return SaveResult::Ignored;
    const RunningCommand running(this);

    // Read once: the checks, the store and every step after it take the slip as read here. With
    // nothing to store, the steps take what could be read, as they always have.
    const ParsedSlip parsed = slipTexts().parse();
    const bool storing = newSlip || editingSlip;
    if (storing && !parsed.ok()) {
        reportNotSaved(options, parsed.why());
        return SaveResult::Failed;
    }
    const SlipValues &slip = parsed.values;

    if (const std::optional<SaveResult> refused = saveChecksRefuse(options, slip))
        return *refused;

    SlipStore::Request request;
    request.slip = slip;
    request.mode = newSlip ? SlipStore::Mode::New : (editingSlip ? SlipStore::Mode::Editing : SlipStore::Mode::None);
    request.duplicateOnAnyWeighbridge = options.duplicateOnAnyWeighbridge;
    request.prepaidUsage = !(options.cashEntryExempts && cashEntry);
    const SlipStore::Outcome stored = SlipStore::store(request);

    SaveResult result = SaveResult::NothingStored;
    switch (stored.kind) {
    case SlipStore::Outcome::Kind::Failed:
        // Nothing was written: the operator corrects the entry and saves again.
        reportNotSaved(options, stored.error);
        return SaveResult::Failed;
    case SlipStore::Outcome::Kind::Duplicate:
        if (options.reportsInStatusLabel)
            Label44->setText(QStringLiteral("Slip No. already exist:Entry Not Saved"));
        else
            boxes().message(QStringLiteral("Slip No. already exist"));
        if (options.duplicateEndsCommand)
            return SaveResult::Duplicate;
        result = SaveResult::Duplicate;
        break;
    case SlipStore::Outcome::Kind::Inserted:
        completeStoredSlip(true, options);
        result = SaveResult::Inserted;
        break;
    case SlipStore::Outcome::Kind::Updated:
        completeStoredSlip(false, options);
        result = SaveResult::Updated;
        break;
    case SlipStore::Outcome::Kind::NothingToStore:
        break;
    }

    // Ended before the ticket, so that a reading arriving while it prints cannot change the weights
    // just stored.
    if (options.endsCaptureOfBoth) {
        capturingGross = false;
        capturingTare = false;
    }
    if (beforeAfterSaveSteps)
        beforeAfterSaveSteps(slip);

    const bool exported = !(newSlip || editingSlip) || WriteErpSheet(options, slip);
    newSlip = false;
    editingSlip = false;
    // A refused number leaves nothing of this entry to announce.
    if (result != SaveResult::Duplicate && (exported || !options.exportFailureEndsSteps)) {
        if (!options.sendsEmail || SendSlipEmail(slip))
            SendSlipSms(slip);
    }
    // The prepaid charge was booked with the slip itself, in the same transaction.
    if (options.clearsCashEntry) {
        cashEntry = false;
        Check1->setChecked(false);
    }
    return result;
}

void weightment::reportNotSaved(const SaveOptions &options, const QString &why)
{
    if (options.reportsInStatusLabel)
        Label44->setText(QStringLiteral("Entry Not Saved: %1").arg(why));
    else
        showFailure(why);
}

std::optional<weightment::SaveResult> weightment::saveChecksRefuse(const SaveOptions &options,
                                                                   const SlipValues &slip)
{
    const auto refusal = [&](const SaveChecks::Verdict &verdict) -> std::optional<SaveResult> {
        if (verdict.passed())
            return std::nullopt;
        if (verdict.kind == SaveChecks::Verdict::Kind::Refused) {
            boxes().message(verdict.message);
            return SaveResult::Refused;
        }
        reportNotSaved(options, verdict.message);
        return SaveResult::Failed;
    };
    if (!(options.cashEntryExempts && cashEntry))
        if (const std::optional<SaveResult> r = refusal(SaveChecks::prepaid(slip)))
            return r;
    return refusal(SaveChecks::confirmation(slip));
}

void weightment::completeStoredSlip(bool inserted, const SaveOptions &options)
{
    Label44->setText(inserted ? QStringLiteral("Entry Saved Successfully:Press F3 For New Entry")
                              : QStringLiteral("Entry Updated Successfully:Press F3 For New Entry"));
    if (options.playsSound)
        PlaySaveSound();
    QString error;
    if (!RefreshPendingList(&error))
        boxes().message(QStringLiteral("The pending list could not be read: %1").arg(error), Dialogs::Icon::Critical);
    if (!options.endsCaptureOfBoth)
        capturingGross = false;
    lockEntryAfterSave(!inserted, options.locksVehicleType);
    // The vehicle's tare was remembered with the slip, in the same transaction.
}

void weightment::lockEntryAfterSave(bool afterUpdate, bool lockVehicleType)
{
    if (afterUpdate) {
        Text3->setEnabled(true);
        Text4->setEnabled(true);
    }
    QList<QLineEdit *> fields{Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text11, Text12,
                              Text13, Text14, Text26, Text27, Text25};
    if (afterUpdate)
        fields << Text28 << Text29;
    for (QLineEdit *box : fields)
        box->setReadOnly(true);
    for (LockableComboBox *list : {Combo16, Combo1, Combo6, Combo5, Combo7, Combo4, Combo2, Combo8, Combo9, Combo10,
                                   Combo11, Combo12})
        list->setLocked(true);
    if (lockVehicleType)
        Combo13->setLocked(true);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
}

void weightment::PlaySaveSound()
{
    // A switch that cannot be read, or a missing sound file, leaves the save silent.
    if (SettingsRow::read(QStringLiteral("other")).on(QStringLiteral("useaudio")))
        SoundPlayer::instance().play(AppPaths::inProgramFolder(QStringLiteral("audio.mp3")));
}

// Each after-save step says whether the command goes on after it.
bool weightment::WriteErpSheet(const SaveOptions &options, const SlipValues &slip)
{
    const AfterSaveResult r = ErpSheetExport::run(slip, true,
                                                  options.exportsAllWeighbridges ? ErpSheetExport::unattended()
                                                                                 : ErpSheetExport::Options());
    if (r.failed())
        Label44->setText(r.text);   // the status label: the slip itself is stored
    return !r.failed();
}

bool weightment::SendSlipEmail(const SlipValues &slip)
{
    const AfterSaveResult r = SlipMail::send(slip);
    return !r.failed();
}

// The SMS ends the steps whatever came of it; the modem log shows how it went.
void weightment::SendSlipSms(const SlipValues &slip)
{
    const AfterSaveResult r = slipSms->send(slip);
    if (!r.ran())
        return;
    Text24->setEnabled(true);
    if (r.outcome == AfterSaveResult::Outcome::Done)
        txtLog->setPlainText(r.text);
}

bool weightment::deferCloseWhileCommandRuns(QCloseEvent *event)
{
    if (!commandRunning)
        return false;
    closeAfterCommand = true;
    event->ignore();
    return true;
}

weightment::RunningCommand::RunningCommand(weightment *s) : screen(s)
{
    screen->commandRunning = true;
    screen->closeAfterCommand = false;
}

weightment::RunningCommand::~RunningCommand() { screen->finishCommand(); }

void weightment::finishCommand()
{
    commandRunning = false;
    if (logOutAfterCommand())
        return;   // the logout closes the screen
    if (!closeAfterCommand)
        return;
    closeAfterCommand = false;
    // Closed once the command has unwound, never under its feet.
    QTimer::singleShot(0, this, [this] { MDIForm1::closeScreen(this); });
}
