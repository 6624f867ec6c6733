/*
 * Maps the screen's slip state to how the store saves the slip, and moves between states only
 * through the named steps.
 */
#include "domain/weighing/SlipMode.h"

#include <QtGlobal>

SlipStore::Mode SlipMode::storeMode() const
{
    switch (m_state) {
    case State::None: return SlipStore::Mode::None;
    case State::New:
    case State::NewUnlocked: return SlipStore::Mode::New;
    case State::Editing: return SlipStore::Mode::Editing;
    }
    // Every state is handled in the switch above; this line marks the end of the function as not
    // reachable.
    Q_UNREACHABLE();
}

void SlipMode::startNew() { m_state = State::New; }

void SlipMode::startEditing() { m_state = State::Editing; }

void SlipMode::unlock()
{
    const bool wasNew = isNew();
    // Unlocking also turns a None state into Editing, since it was not new.
    m_state = wasNew ? State::NewUnlocked : State::Editing;
    // An unlocked new slip is still inserted, never saved over a stored one.
    Q_ASSERT(isEditing() && isNew() == wasNew
             && storeMode() == (wasNew ? SlipStore::Mode::New : SlipStore::Mode::Editing));
}

void SlipMode::stopEditing()
{
    const bool wasNew = isNew();
    // A slip that was never new goes back to None, so the next save stores nothing.
    m_state = wasNew ? State::New : State::None;
    Q_ASSERT(!isEditing() && isNew() == wasNew);
}

void SlipMode::end()
{
    m_state = State::None;
    Q_ASSERT(storeMode() == SlipStore::Mode::None);
}
