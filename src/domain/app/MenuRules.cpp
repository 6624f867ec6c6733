/*
 * Reads the menu switches from the first Other settings row and turns rights and switches into
 * lists of menu names with their visibility. forUser covers the menus that a right opens.
 * forSwitches covers those the settings open: some switches list their menu either way, some only
 * when on, and the royalty switch only when off.
 */
#include "domain/app/MenuRules.h"

#include "db/Settings.h"

MenuSwitches MenuSwitches::stored()
{
    MenuSwitches s;
    using Settings::Other;
    const Settings::Values other = Settings::first<Other>();
    // A failed read leaves every switch off.
    if (!other.ok())
        return s;
    s.royaltyOff = other.isOff(Other::royalty);
    s.transport = other.on(Other::transport);
    s.source = other.on(Other::source);
    s.destination = other.on(Other::destination);
    s.rfid = other.on(Other::rfid);
    const Other userFields[] = {Other::adfield1, Other::adfield2, Other::adfield3,
                                Other::adfield4, Other::adfield5, Other::adfield6};
    for (int i = 0; i < 6; ++i)
        s.userFields[i] = other.on(userFields[i]);
    s.usecredit = other.on(Other::usecredit);
    s.chdb = other.on(Other::chdb);
    s.vehtyp = other.on(Other::vehtyp);
    return s;
}

namespace MenuRules {

QList<MenuVisibility> forUser(const std::optional<UserRights> &rights, const MenuSwitches &switches)
{
    // Nobody logged in is treated as default-constructed rights.
    const UserRights r = rights.value_or(UserRights{});
    QList<MenuVisibility> list;
    const auto set = [&list](std::initializer_list<const char *> menus, bool visible) {
        for (const char *menu : menus)
            list << MenuVisibility{QString::fromLatin1(menu), visible};
    };
    set({"Report", "RTR"}, r.allowrpt);
    set({"tranrpt"}, r.allowrpt && switches.transport);
    set({"delop"}, r.allowdel);
    set({"pts", "preticket"}, r.allowticketsett);
    set({"Mastrpt"}, r.allowmst);
    set({"cpass", "cdelpass", "cpanlepass"}, r.allowpwdchg);
    set({"cpan"}, r.allowpanel);
    set({"color"}, r.allowdisplaysett);
    return list;
}

QList<MenuVisibility> forSwitches(const MenuSwitches &s, const std::optional<UserRights> &rights)
{
    QList<MenuVisibility> list;
    const auto set = [&list](const char *menu, bool visible) {
        list << MenuVisibility{QString::fromLatin1(menu), visible};
    };
    // The royalty switch only hides its menus: when royaltyOff is false, they are left out of the
    // list and keep their state.
    if (s.royaltyOff) {
        set("rts", false);
        set("rcity", false);
    }
    set("transmst", s.transport);
    set("tranrpt", s.transport && rights && rights->allowrpt);
    set("sm", s.source);
    set("dm", s.destination);
    set("rfid", s.rfid);
    // User fields are only ever shown. Index 0 to 5 maps to fd1 to fd6, and a field that is off is
    // left out.
    for (int i = 0; i < 6; ++i) {
        if (s.userFields[i])
            list << MenuVisibility{QStringLiteral("fd%1").arg(i + 1), true};
    }
    set("prebal", s.usecredit);
    set("prerpt", s.usecredit);
    // chdb and vehtyp likewise only show their menus, never hide them.
    if (s.chdb)
        set("cdb", true);
    if (s.vehtyp) {
        set("vehtyp", true);
        set("vhmst", true);
    }
    return list;
}
}
