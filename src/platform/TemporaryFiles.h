#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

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

// A file written by `write` under a temporary name beside `target` (an empty file made readable by
// its owner only, whose path `write` is given), which then takes target's place (replaceFileWith,
// with `mode` where given). Nothing is left under either name when a step fails; a failure of making
// the file is in the system's words, the others as the steps give them.
Result<void> writeBeside(const QString &target, const std::function<Result<void>(const QString &path)> &write,
                         std::optional<unsigned> mode = {});

// The bytes written under a temporary name beside `target`, which then takes target's place
// (replaceFileWith); the failure in the system's words.
Result<void> writeWhole(const QString &target, const QByteArray &bytes);
}
