#pragma once

#include "db/Settings.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The weighing screen's pick lists, read from the master tables when the screen is loaded.
namespace PickLists {

struct Source
{
    QString list;   // the combo box it fills
    QString statement;
    std::optional<Settings::Other> switchColumn;   // of the first `other` row; none: always filled
    bool nullAsEmpty = true;   // a Null value gives an empty entry, else no entry
    bool sorted = true;   // alphabetical whatever the table order
};

// Every list in the order they are filled.
const QList<Source> &sources();

// The first column of every row.
Result<QStringList> read(const Source &source);
}
