#pragma once

#include <QString>

// The three screen passwords of table passwd, kept as hashes and compared as typed.
namespace ScreenPasswords {
enum class Kind { Unlock, Delete, ControlPanel };
// A Null, missing or unreadable password never matches.
bool matches(Kind kind, const QString &typed);
}
