#include "domain/app/MenuRules.h"

#include "db/Sql.h"

MenuSwitches MenuSwitches::stored()
{
    MenuSwitches s;
    const SqlResult r = Sql::run(QStringLiteral("select * from other order by ID limit 1"));
    if (!r.ok || r.isEmpty())
        return s;
    const auto on = [&r](const QString &column) { return Stored::isTrue(r.first(column)); };
    const QVariant royalty = r.first(QStringLiteral("royalty"));
    s.royaltyOff = !royalty.isNull() && !Stored::isTrue(royalty);
    s.transport = on(QStringLiteral("transport"));
    s.source = on(QStringLiteral("source"));
    s.destination = on(QStringLiteral("destination"));
    s.rfid = on(QStringLiteral("rfid"));
    for (int i = 0; i < 6; ++i)
        s.userFields[i] = on(QStringLiteral("adfield%1").arg(i + 1));
    s.usecredit = on(QStringLiteral("usecredit"));
    s.chdb = on(QStringLiteral("chdb"));
    s.vehtyp = on(QStringLiteral("vehtyp"));
    return s;
}

namespace MenuRules {

QList<MenuVisibility> forUser(const std::optional<UserRights> &rights, const MenuSwitches &switches)
{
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
    if (s.royaltyOff) {
        set("rts", false);
        set("rcity", false);
    }
    set("transmst", s.transport);
    set("tranrpt", s.transport && rights && rights->allowrpt);
    set("sm", s.source);
    set("dm", s.destination);
    set("rfid", s.rfid);
    for (int i = 0; i < 6; ++i) {
        if (s.userFields[i])
            list << MenuVisibility{QStringLiteral("fd%1").arg(i + 1), true};
    }
    set("prebal", s.usecredit);
    set("prerpt", s.usecredit);
    if (s.chdb)
        set("cdb", true);
    if (s.vehtyp) {
        set("vehtyp", true);
        set("vhmst", true);
    }
    return list;
}
}
