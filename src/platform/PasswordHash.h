#pragma once

#include <QString>

// Passwords are kept as salted PBKDF2-SHA256 hashes: "pbkdf2-sha256$iterations$salt$hash".
namespace PasswordHash {
// The rounds of a new hash: current guidance for PBKDF2-HMAC-SHA256.
inline constexpr int iterations = 600000;

// Screen passwords (unlock, delete, control panel): as typed.
QString make(const QString &password);
bool matches(const QString &stored, const QString &typed);
// Login passwords match without regard to case, so they are folded before hashing.
QString makeLogin(const QString &password);
bool matchesLogin(const QString &stored, const QString &typed);
// The rounds a stored hash was made with; 0 when it is no hash of this form.
int roundsOf(const QString &stored);
// Whether a stored hash has fewer rounds than a new one gets, so that it is worth making anew.
bool isOutdated(const QString &stored);

// For test fixtures that make many users: while one lives, new hashes take `rounds` rounds, and only
// hashes with fewer are outdated. The station itself never makes one.
class FixtureRounds
{
public:
    explicit FixtureRounds(int rounds);
    ~FixtureRounds();
    FixtureRounds(const FixtureRounds &) = delete;
    FixtureRounds &operator=(const FixtureRounds &) = delete;

private:
    int m_before;
};
}
