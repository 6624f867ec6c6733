#pragma once

#include <QString>

// Passwords are kept as salted PBKDF2-SHA256 hashes: "pbkdf2-sha256$iterations$salt$hash".
namespace PasswordHash {
// Screen passwords (unlock, delete, control panel): as typed.
QString make(const QString &password);
bool matches(const QString &stored, const QString &typed);
// Login passwords match without regard to case, so they are folded before hashing.
QString makeLogin(const QString &password);
bool matchesLogin(const QString &stored, const QString &typed);
}
