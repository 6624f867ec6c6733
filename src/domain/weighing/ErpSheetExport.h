#pragma once

#include "db/Settings.h"
#include "domain/weighing/AfterSaveResult.h"
#include "domain/weighing/SlipValues.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// Writes the slips into sap.xls in the program's folder, which the site's ERP system reads: the
// first sheet from row 2 onward, one row a slip in slip-number order, 29 columns. Row 1 and the
// rows below the written ones stay as they were. The program never creates the file.
class ErpSheetExport
{
public:
    struct Options
    {
        bool followSwitch = true;   // false: write whatever `usesap` says
        bool allWeighbridges = false;   // true: the slips of every weighbridge, not only this one
        bool showFailure = true;   // false: no box, the failure is only in the result
    };
    // The unattended save-print-notify key: no switch, every weighbridge, nothing that waits for a click.
    static Options unattended() { return {false, true, false}; }

    // modeWasSet: a new slip or an edited slip was on the screen when the after-save steps began.
    // `other`: the settings row whose `usesap` is the switch.
    static AfterSaveResult run(const QString &weighbridge, bool modeWasSet, const Options &options,
                               const Settings::Values &other);
    static AfterSaveResult run(const QString &weighbridge, bool modeWasSet, const Options &options)
    {
        return run(weighbridge, modeWasSet, options, Settings::first<Settings::Other>());
    }
    static AfterSaveResult run(const QString &weighbridge, bool modeWasSet)
    {
        return run(weighbridge, modeWasSet, Options());
    }
    // After a save: the slips of the saved slip's weighbridge, by the settings row read for the save.
    static AfterSaveResult run(const SlipValues &saved, bool modeWasSet, const Options &options,
                               const Settings::Values &other)
    {
        return run(saved.weighbridge, modeWasSet, options, other);
    }

    // The 29 columns of a slip as the station's workbooks carry them, A to AC, for a statement
    // (the weights under the aliases "Gross wt", "Tare wt" and "Net wt").
    static const QStringList &slipColumns();
    // The sheet columns (from 0) among them that hold dates: B, E and H.
    static constexpr int dateColumns[] = {1, 4, 7};
    static QString workbookFile();
};
