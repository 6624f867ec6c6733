#include "domain/app/TabOrderSettings.h"

#include "db/LayoutColumns.h"
#include "db/Sql.h"
#include "domain/app/SettingsUpdate.h"

namespace {
std::optional<QStringList> read(const QString &statement)
{
    const SqlResult r = Sql::run(statement);
    if (!r.ok || r.isEmpty())
        return std::nullopt;
    QStringList texts;
    for (const QString &column : LayoutColumns::tabOrder())
        texts << QString::number(Stored::whole(r.first(column), 0));
    return texts;
}
}

namespace TabOrderSettings {

std::optional<QStringList> stored() { return read(QStringLiteral("select * from tab order by ID limit 1")); }

std::optional<QStringList> defaults() { return read(QStringLiteral("select * from tabdefault limit 1")); }

QStringList userFieldCaptions()
{
    const SqlResult r = Sql::run(QStringLiteral("select fieldname from fld order by ID limit 6 offset 11"));
    QStringList captions;
    for (int i = 0; i < r.count(); ++i)
        captions << Stored::text(r.value(i, 0), QStringLiteral("1"));
    return captions;
}

Result<void> store(const QStringList &texts, int *badIndex)
{
    const QStringList columns = LayoutColumns::tabOrder();
    if (badIndex)
        *badIndex = -1;
    SettingsUpdate update(QStringLiteral("tab"));
    for (int i = 0; i < columns.size(); ++i) {
        const QString text = i < texts.size() ? texts.at(i) : QString();
        if (!SettingsUpdate::wholeNumber(text)) {
            if (badIndex)
                *badIndex = i;
            return Failure{QStringLiteral("Enter a whole number in each box.")};
        }
        update.whole(columns.at(i), text, columns.at(i));
    }
    const SqlResult r = update.run(1);
    if (!r.ok)
        return Failure{r.error};
    if (r.rowsAffected == 0)
        return Failure{QStringLiteral("There is no tab order row to update.")};
    return {};
}
}
