#pragma once

#include <QString>

// The screen passwords (unlock, delete, control panel) match exactly as typed, capitals included.
namespace ScreenPasswords {
// A missing or empty stored password never matches.
bool controlPanelMatches(const QString &typed);
}
