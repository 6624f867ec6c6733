#pragma once

#include <QString>

// What one step after a save did. The caller shows `text` in the status label (or, for the SMS
// step, puts it in the modem log) and decides from the outcome whether its command goes on.
struct AfterSaveResult
{
    enum class Outcome {
        Skipped,   // its gate did not hold: nothing was touched
        Done,
        Failed   // the stored slip stays stored; `text` says what went wrong
    };

    Outcome outcome = Outcome::Skipped;
    QString text;

    bool ran() const { return outcome != Outcome::Skipped; }
    bool failed() const { return outcome == Outcome::Failed; }

    static AfterSaveResult skipped() { return {}; }
    static AfterSaveResult done(const QString &text = {}) { return {Outcome::Done, text}; }
    static AfterSaveResult failure(const QString &text) { return {Outcome::Failed, text}; }
};
