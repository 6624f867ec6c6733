#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

// The station writes a file under a temporary name beside it and gives it its real name only when
// it is whole; a write that is cut off (the program killed, the power gone) leaves that file behind.
// The temporary name carries a mark that no operator's file carries, so that such a leftover can be
// told from everything else.
namespace TemporaryFiles {
// For a file about to be written at `target`: "<its folder>/.<its name>.weighbridge-temporary-XXXXXX",
// the template in which QTemporaryFile and mkstemp put six letters or digits for the Xs.
QString besideTemplate(const QString &target);

// Whether a file name (no folder) is such a temporary name, the Xs filled in.
bool isTemporaryName(const QString &fileName);

// The bytes written under a temporary name beside `target`, which then takes target's place
// (replaceFileWith); the failure in the system's words.
Result<void> writeWhole(const QString &target, const QByteArray &bytes);
}
