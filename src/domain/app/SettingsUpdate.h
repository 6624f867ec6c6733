#pragma once

#include "db/Settings.h"

#include <QString>
#include <QVariantList>
#include <optional>

// One update of a settings row, built from the values a screen shows. Each value is checked and
// converted as it is added; the first value that cannot be stored is kept as the error, so that a
// screen can refuse the whole save before anything is written.
class SettingsUpdate
{
public:
    enum class Empty { Refused, Zero, Null };

    explicit SettingsUpdate(const Settings::Table &table);
    template <typename C>
    static SettingsUpdate of()
    {
        return SettingsUpdate(Settings::tableOf(C{}));
    }

    void yesNo(Settings::ColumnRef column, bool on);
    void text(Settings::ColumnRef column, const QString &value);
    // caption names the box in the refusal.
    void whole(Settings::ColumnRef column, const QString &value, const QString &caption, Empty empty = Empty::Refused);
    // A key box: the code of its first character, upper-cased; an empty box stores Null.
    void key(Settings::ColumnRef column, const QString &value);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // update <table> set ... where ID=?; a refused update runs nothing and gives the refusal.
    SqlResult run(int rowId) const;

    static std::optional<int> wholeNumber(const QString &text);
    static QVariant keyCode(const QString &text);
    static QString keyText(const QVariant &stored);

private:
    void refuse(const QString &caption);

    Settings::Change m_change;
    QString m_error;
};
