#pragma once

#include "domain/weighing/SlipStore.h"

// What the weighing screen does with the slip it shows, and whether the entry is a cash entry.
// The parts of the screen change it only through the named steps, which check their rules.
class SlipMode
{
public:
    // NewUnlocked: a new slip whose locked boxes the unlock password opened. It is stored as new;
    // Enter on a weight goes on to Print as while a stored slip is edited.
    enum class State { None, New, Editing, NewUnlocked };

    State state() const { return m_state; }
    // How the save stores the slip shown.
    SlipStore::Mode storeMode() const;
    bool isNew() const { return m_state == State::New || m_state == State::NewUnlocked; }
    bool isEditing() const { return m_state == State::Editing || m_state == State::NewUnlocked; }

    // The activation and F3: a new slip is typed.
    void startNew();
    // F6 and a slip picked from the pending list: the stored slip is completed by the next save.
    void startEditing();
    // The unlock password: the slip shown may be changed and saved over the stored one.
    void unlock();
    // The slip left the pending list: it is no longer edited; a new slip stays new.
    void stopEditing();
    // Saved, or F4: the next save stores nothing until F3 or F6.
    void end();

    // Skips the prepaid check and booking; the cash box sets it, the save clears it.
    bool cashEntry() const { return m_cashEntry; }
    void setCashEntry(bool cash) { m_cashEntry = cash; }

private:
    State m_state = State::None;
    bool m_cashEntry = false;
};
