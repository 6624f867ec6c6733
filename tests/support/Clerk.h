#pragma once

// Only for tests linked with the domain's layer: the support library itself does not see it.
#include "db/Sql.h"
#include "domain/app/UserLogin.h"
#include "platform/Clock.h"
#include "support/TestStation.h"

#include <QTest>

// The user "Clerk" with the rights given (columns of the user table and their values, set in that
// order), logged in as a login does.
inline void logInClerk(const QList<QPair<QString, QVariant>> &rights)
{
    WB_SQL("insert into use (uname) values ('Clerk')");
    for (const auto &[right, value] : rights)
        WB_SQL(QStringLiteral("update use set %1 = ? where uname = 'Clerk'").arg(right), value);
    const Result<void> loggedIn = UserLogin::logIn(QStringLiteral("Clerk"), Clock::instance().now());
    QVERIFY2(loggedIn.ok(), qPrintable(loggedIn.error()));
}
