/*
 * Reads and writes the weighing screen's tab order as text, one entry per column of the settings
 * table, and reads the user-field captions. Both reads go through read, which turns the table's
 * first row into numbers as text. store checks every box while building one update of row 1, so a
 * bad box stops it before anything runs.
 */
#include "domain/app/TabOrderSettings.h"

#include "db/Settings.h"
#include "domain/app/SettingsUpdate.h"

namespace {
std::optional<QStringList> read(const Settings::Table &table)
{
    const Settings::Values row = Settings::first(table);
    if (!row.ok())
        return std::nullopt;
    QStringList texts;
    for (int i = 0; i < table.columns.size(); ++i)
        texts << QString::number(Stored::whole(row.value(i), 0));
    return texts;
}
}

namespace TabOrderSettings {

std::optional<QStringList> stored() { return read(Settings::tabOrder()); }

std::optional<QStringList> defaults() { return read(Settings::tabOrderDefaults()); }

QStringList userFieldCaptions()
{
    // Rows 12 to 17 of fld name user fields 1 to 6.
    const Settings::AllValues fld = Settings::every<Settings::Field>();
    QStringList captions;
    // mid(11, 6) takes at most six rows, starting at index 11. With 14 rows it gives three
    // captions; with 11 or fewer it gives none.
    for (const Settings::Values &row : fld.rows.mid(11, 6))
        captions << row.text(Settings::Field::fieldname, QStringLiteral("1"));
    return captions;
}

Result<void> store(const QStringList &texts, int *badIndex)
{
    const Settings::Table &table = Settings::tabOrder();
    if (badIndex)
        *badIndex = -1;
    SettingsUpdate update(table);
    for (int i = 0; i < table.columns.size(); ++i) {
        const QString text = i < texts.size() ? texts.at(i) : QString();
        if (!SettingsUpdate::wholeNumber(text)) {
            if (badIndex)
                *badIndex = i;
            return Failure{QStringLiteral("Enter a whole number in each box.")};
        }
        // Each column is added to the update only after its box passes the check, and update.run
        // comes after the loop, so an early refusal never reaches the database.
        update.whole(Settings::ColumnRef(table, i), text, table.columns.at(i).name);
    }
    const SqlResult r = update.run(1);
    if (!r.ok)
        return Failure{r.error};
    // Zero rows affected means row 1 is missing, which is reported as a failure rather than a
    // silent success.
    if (r.rowsAffected == 0)
        return Failure{QStringLiteral("There is no tab order row to update.")};
    return {};
}
}
