#pragma once

#include <QString>

// Text the station writes out or keeps: a control character (a line end, a tab, Ctrl-Z, ...) or a
// line or paragraph separator in a value would start a line of its own in a bill, end an SMS early
// or add a header to an e-mail. Each one becomes a space, so the value keeps its length and its line.
namespace PlainText {
QString oneLine(const QString &text);
}
