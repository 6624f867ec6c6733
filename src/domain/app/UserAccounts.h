#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>
#include <array>

// Users with a password and their eight rights (table use).
namespace UserAccounts {

// The rights in the order the control panel shows and writes them.
inline constexpr std::array<const char *, 8> rightColumns{"allowrpt", "allowdel",    "allowunlock", "allowticketsett",
                                                          "allowmst", "allowpwdchg", "allowpanel",  "allowdisplaysett"};
using Rights = std::array<bool, 8>;

// The administrator's view of the control panel belongs to "ruvel" exactly, case included.
bool administratorLoggedIn();

// Every user but the administrator, whose name the database compares without regard to case.
Result<QStringList> listed();

enum class Created { Yes, EmptyName, Exists };
// The password is kept as a login hash; name, hash and rights are written together.
Result<Created> create(const QString &name, const QString &password, const Rights &rights);

Result<void> remove(const QString &name);
}
