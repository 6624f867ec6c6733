#pragma once

#include "screens/app/Logout.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class LiveReading;
class LockableComboBox;
class QCheckBox;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SlipMode;
class SlipSms;
struct SlipTexts;
struct SlipValues;
namespace WeightCapture {
class Capture;
}
namespace SaveChecks {
struct Verdict;
}
namespace Settings {
class Values;
}

// The Save command of the weighing screen: checks, store, completion of the entry and the steps
// that follow a save (ERP sheet, e-mail, SMS). Print and the unattended key save through it too,
// with their differences as options. It also guards the screen's commands: while one runs, another
// is ignored, and a close or logout asked for meanwhile follows its end.
class WeighingSaveCommand : public QObject
{
    Q_OBJECT
public:
    // How a command saves: the Save button's way; Print saves the same way, the unattended key differs.
    struct Options
    {
        bool cashEntryExempts = true;   // a cash entry skips the prepaid check and booking
        bool duplicateOnAnyWeighbridge = false;   // the slip number alone makes a duplicate
        bool playsSound = true;   // with `useaudio` on
        bool locksVehicleType = true;   // Combo13 locked with the entry
        bool endsCaptureOfBoth = true;   // false: only the gross capture ends, and only when stored
        bool exportsAllWeighbridges = false;   // the ERP sheet: every weighbridge, whatever `usesap`
        bool sendsEmail = true;
        bool clearsCashEntry = true;   // the cash entry cleared and Check1 unticked at the end
        // Nobody at the screen: a refusal, a refused number or a failure shows in Label44 and is
        // kept as the command's unsaved words, never in a box that waits for a click.
        bool reportsInStatusLabel = false;
        bool unheldAgainByCard = false;   // an unheld weight's words tell the driver to present the card
        bool duplicateEndsCommand = false;   // a refused number: no ticket, export or message follows
        bool exportFailureEndsSteps = true;   // a failed ERP export: no e-mail or SMS follows

        static Options saveCommand() { return {}; }
        // No ticket for a number that belongs to another slip: the operator corrects it first. The
        // ticket is out: a failed export (shown) keeps no message from following it.
        static Options printCommand() { return {.duplicateEndsCommand = true, .exportFailureEndsSteps = false}; }
        static Options unattendedKey()
        {
            return {.cashEntryExempts = false,
                    .playsSound = false,
                    .locksVehicleType = false,
                    .endsCaptureOfBoth = false,
                    .exportsAllWeighbridges = true,
                    .sendsEmail = false,
                    .clearsCashEntry = false,
                    .reportsInStatusLabel = true,
                    .unheldAgainByCard = true,
                    .duplicateEndsCommand = true,
                    .exportFailureEndsSteps = false};
        }
    };
    enum class Result {
        Ignored,   // another command was running
        Refused,   // prepaid, confirmation or unheld-weight refusal: nothing changed
        Failed,   // a box did not parse, a check or the store failed, and it was reported:
        // nothing stored, flags kept
        Inserted,
        Updated,
        Duplicate,   // "Slip No. already exist": nothing stored; the after-save steps ran unless
        // the duplicate ends the command
        NothingStored   // neither new-slip nor editing mode: the after-save steps ran
    };
    using SavedSlipStep = std::function<void(const SlipValues &)>;

    struct Controls
    {
        QPushButton *save;   // Command6
        QLabel *status;   // Label44
        QCheckBox *cashEntry;   // Check1
        QLineEdit *smsNumber;   // Text24
        QPlainTextEdit *modemLog;   // txtLog
        QLineEdit *grossWeight;   // Text3
        QLineEdit *tareWeight;   // Text4
        QList<QLineEdit *> lockedBoxes;   // read-only after every save
        QList<QLineEdit *> lockedAfterUpdate;   // Text28, Text29: read-only after an update as well
        QList<LockableComboBox *> lockedLists;   // locked after every save
        LockableComboBox *vehicleType;   // Combo13
        QPushButton *grossCaption;   // Command1
        QPushButton *tareCaption;   // Command2
    };
    // What the save takes from the rest of the screen.
    struct Screen
    {
        SlipMode &slipMode;
        WeightCapture::Capture &capturing;
        const LiveReading &liveReading;
        SlipSms &slipSms;
        std::function<SlipTexts()> slipTexts;
        // The pending list brought up to date with the slip just stored, telling the operator when
        // it had to be read again and the read failed.
        std::function<void(const SlipValues &)> pendingSlipStored;
        std::function<void()> close;
    };
    WeighingSaveCommand(const Controls &controls, const Screen &screen, QObject *parent);

    // Checks, stores and completes the slip on the screen, then runs the after-save steps.
    // `beforeAfterSaveSteps` (Print's and the unattended key's ticket) runs after the store step with
    // the slip as saved, unless the boxes did not parse, the checks refused, the store failed or the
    // duplicate ended the command.
    Result save(const Options &options, const SavedSlipStep &beforeAfterSaveSteps = {});

    // Marks a command as running for its scope; at its end a close or logout asked for meanwhile follows.
    class Running
    {
    public:
        explicit Running(WeighingSaveCommand &command);
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        WeighingSaveCommand &m_command;
    };
    bool running() const { return m_running; }
    // What the last command that reports in the status label said when it stored nothing; empty
    // when it stored the slip.
    const QString &unsavedWords() const { return m_unsavedWords; }
    // While a command runs the close is ignored now and carried out at its end: true then.
    bool deferClose(QCloseEvent *event);
    void logOutWhenCommandEnds(Logout::Notice notice) { m_logoutAfterCommand = notice; }
    // A logout that waited is started, once the caller has unwound: true then.
    bool logOutIfWaiting();

private slots:
    void Command6_Click();

private:
    // The settings row, the checks and the store: what a save asks of the database, under one wait.
    struct Attempt;
    Attempt attemptStore(const Options &options, const SlipValues &slip);
    SaveChecks::Verdict checks(const Options &options, const SlipValues &slip, const Settings::Values &other);
    // Nothing when the attempt stored or may go on; otherwise the command's end, reported.
    std::optional<Result> attemptFailed(const Options &options, const Attempt &attempt);
    void sayInStatusLabel(const QString &words);
    void reportNotSaved(const Options &options, const QString &why);
    void completeStoredSlip(bool inserted, const Options &options, const SlipValues &slip,
                            const Settings::Values &other);
    void lockEntryAfterSave(bool afterUpdate, bool lockVehicleType);
    void PlaySaveSound(const Settings::Values &other);
    // Each after-save step says whether the command goes on after it.
    bool WriteErpSheet(const Options &options, const SlipValues &slip, const Settings::Values &other);
    bool SendSlipEmail(const SlipValues &slip, const Settings::Values &other);
    void SendSlipSms(const SlipValues &slip);
    void finishCommand();

    Controls c;
    Screen s;
    bool m_running = false;
    bool m_closeAfterCommand = false;
    std::optional<Logout::Notice> m_logoutAfterCommand;
    QString m_unsavedWords;
};
