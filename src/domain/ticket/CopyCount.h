#pragma once

#include <QString>

// How many copies of a ticket one Print makes.
namespace CopyCount {
inline const QString slipPrompt = QStringLiteral("Enter No. of Slip to Print");
inline const QString slipsPrompt = QStringLiteral("Enter No. of Slips To Print");   // pre-printed stationery

// The operator's answer as a count: blanks anywhere are ignored; anything but a whole number
// from 0 to 32767 counts as 0 copies.
int fromAnswer(const QString &answer);

// Asks with the given prompt (default answer 1); Cancel gives 0.
int ask(const QString &prompt);

// One copy without asking while RFID weighing is on (also when the setting cannot be read),
// otherwise asked with the prompt.
int oneWithRfidElseAsk(const QString &prompt);
}
