#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <climits>
#include <functional>
#include <optional>

// The station writes a file under a temporary name beside it and gives it its real name only when
// it is whole; a write that is cut off (the program killed, the power gone) leaves that file behind.
// The temporary name carries a mark that no operator's file carries, so that such a leftover can be
// told from everything else.
namespace TemporaryFiles {
// The longest path the system takes, in bytes.
inline constexpr int longestSystemPath = PATH_MAX - 1;

// A path as the system reaches it: its folder resolved through the system, every link on the way
// followed before a ".." after it (never ".." by text), and its last name as given. Where the folder
// cannot be resolved (it is not there), the folder as given. A path ending in "/", "." or ".." is a
// folder: resolved whole, with no name.
struct Reached
{
    QString folder;
    QString name;
    QString path() const;
};
Reached reached(const QString &path);
// `path` as reached(), then, while the file reached is a link, where that link leads, each reached
// in turn: every name a write at `path` could land on or pass through.
QList<Reached> reachedThroughLinks(const QString &path);
// Whether `at` lands in `folder`, as the system tells folders apart (device and inode).
bool isIn(const Reached &at, const QString &folder);
// Whether `at` is the file at `file`, as the system tells files apart, or the name that `file` has
// (or would take) in its folder.
bool isAt(const Reached &at, const QString &file);

// The longest file name, in bytes, that the file system of `folder` takes.
int longestName(const QString &folder);

// For a file about to be written at `target`: "<its folder>/.<its name>.weighbridge-temporary-XXXXXX",
// the template in which QTemporaryFile and mkstemp put six letters or digits for the Xs, in the
// folder the system reaches. A long name is cut short there, so that the temporary name, with room
// for a name that a writer keeps beside it (SQLite's "-journal"), stays within the file system's
// limit, and its path, with that room, within `longestPath` bytes.
QString besideTemplate(const QString &target, int longestPath = longestSystemPath);
// The longest path of a folder, in bytes, in which a temporary name fits within `longestPath`.
int longestFolder(int longestPath);

// Whether a file name (no folder) is such a temporary name, the Xs filled in.
bool isTemporaryName(const QString &fileName);

// A file written by `write` under a temporary name beside `target` (an empty file made readable by
// its owner only, whose path `write` is given), which then takes the place of the file the system
// reaches at `target` (replaceFileWith, with `mode` where given). Nothing is left under either name
// when a step fails; a failure of making the file is in the system's words, the others as the steps
// give them. `longestPath` as for besideTemplate.
Result<void> writeBeside(const QString &target, const std::function<Result<void>(const QString &path)> &write,
                         std::optional<unsigned> mode = {}, int longestPath = longestSystemPath);

// The bytes written under a temporary name beside `target`, which then takes target's place
// (replaceFileWith); the failure in the system's words.
Result<void> writeWhole(const QString &target, const QByteArray &bytes);
}
