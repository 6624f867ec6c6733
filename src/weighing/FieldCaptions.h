#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The site's names for the weighing screen's fields (table `fld`, in ID order) and the main-window
// menus named after them.
namespace FieldCaptions {

inline constexpr int rows = 17;
inline constexpr int firstUserField = 12;   // rows 12 to 17 name user fields 1 to 6

struct Loaded
{
    bool ok = false;
    QString error;
    QStringList captions;   // at most 17, in ID order; a Null name reads "1"
};
Loaded read();

struct MenuCaption
{
    QString menu;
    QString caption;
};
// fd1 .. fd6 for the user-field rows that are present.
QList<MenuCaption> userFieldMenus(const QStringList &captions);
// The master and report menus, from the captions the party, material, vehicle-type and supplier labels show.
QList<MenuCaption> derivedMenus(const QString &party, const QString &material, const QString &vehicleType,
                                const QString &supplier);
}
