#pragma once

#include "db/Sql.h"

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

    explicit SettingsUpdate(const QString &table);

    void yesNo(const QString &column, bool on);
    void text(const QString &column, const QString &value);
    // caption names the box in the refusal.
    void whole(const QString &column, const QString &value, const QString &caption, Empty empty = Empty::Refused);
    // A key box: the code of its first character, upper-cased; an empty box stores Null.
    void key(const QString &column, const QString &value);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // update <table> set ... where ID=?
    SqlResult run(int rowId) const;

    static std::optional<int> wholeNumber(const QString &text);
    static QVariant keyCode(const QString &text);
    static QString keyText(const QVariant &stored);

private:
    void add(const QString &column, const QVariant &value);
    void refuse(const QString &caption);

    QString m_table;
    QStringList m_columns;
    QVariantList m_values;
    QString m_error;
};
