/*
 * Keeps a table from screen names to openers, filled from stationOpeners() on the first call of
 * any function here. The functions open, list or replace its entries; replace() with an empty
 * opener removes the name, so open() then returns false.
 */
#include "screens/app/ScreenOpeners.h"

namespace {
QHash<QString, ScreenOpeners::Opener> &openers()
{
    static QHash<QString, ScreenOpeners::Opener> table = ScreenOpeners::stationOpeners();
    return table;
}
}

namespace ScreenOpeners {

bool open(const QString &screenName)
{
    const Opener opener = openers().value(screenName);
    if (!opener)
        return false;
    opener();
    return true;
}

bool exists(const QString &screenName) { return bool(openers().value(screenName)); }

QStringList names()
{
    QStringList all = openers().keys();
    // Hash keys come unordered; sorting gives a stable list.
    all.sort();
    return all;
}

void replace(const QString &screenName, Opener opener)
{
    if (opener)
        openers().emplace(screenName, std::move(opener));
    else
        openers().remove(screenName);
}
}
