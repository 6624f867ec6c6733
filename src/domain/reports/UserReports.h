#pragma once

#include "domain/reports/ReportRows.h"
#include "domain/reports/SlipReport.h"

#include <QDate>
#include <QString>

namespace SlipReports {
// The slips whose first weighing a user made; the user's name is compared without regard to
// letter case, as the column's collation does.
const SlipReport &users();
}

// The login log of one user over a range of login days, in the order of the logins; a login
// without a logout time shows an empty one.
namespace UserLogReport {
Result<ReportRows> read(const QDate &from, const QDate &to, const QString &user);
}
