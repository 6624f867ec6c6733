#pragma once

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
QStringList listed(bool *ok = nullptr);

enum class Created { Yes, EmptyName, Exists, Failed };
// The password is kept as a login hash; name, hash and rights are written together.
Created create(const QString &name, const QString &password, const Rights &rights, QString *error = nullptr);

bool remove(const QString &name, QString *error = nullptr);
}
