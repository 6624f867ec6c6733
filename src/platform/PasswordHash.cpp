/*
 * Makes and checks salted PBKDF2-SHA256 hashes, stored as four '$'-separated parts: scheme,
 * rounds, base64 salt and base64 32-byte key. roundsOf checks the form. matches takes the stored
 * salt and rounds, derives a key from the typed password and compares it in full. New hashes take
 * newRounds rounds, which a FixtureRounds replaces for as long as it lives.
 */
#include "platform/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int keyLength = 32;
int newRounds = PasswordHash::iterations;

QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, keyLength);
}

// Compares without an early exit, so the time taken tells nothing about the stored hash.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}
}

namespace PasswordHash {

QString make(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    // Sixteen bytes are filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    return QStringList{scheme, QString::number(newRounds), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(derive(password, salt, newRounds).toBase64())}
        .join(QLatin1Char('$'));
}

int roundsOf(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != scheme)
        return 0;
    bool ok = false;
    const int rounds = parts.at(1).toInt(&ok);
    return ok && rounds > 0 ? rounds : 0;
}

// A stored value not of this form has rounds 0, so it always counts as outdated.
bool isOutdated(const QString &stored) { return roundsOf(stored) < newRounds; }

bool matches(const QString &stored, const QString &typed)
{
    const int rounds = roundsOf(stored);
    if (rounds == 0)
        return false;
    const QStringList parts = stored.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts.at(3).toLatin1());
    // A salt or key part that decodes to nothing never matches.
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    return sameBytes(derive(typed, salt, rounds), expected);
}

QString makeLogin(const QString &password) { return make(password.toCaseFolded()); }

bool matchesLogin(const QString &stored, const QString &typed) { return matches(stored, typed.toCaseFolded()); }

// Each one restores the rounds in force when it was made, so nested ones must end in reverse order
// to bring back the default.
FixtureRounds::FixtureRounds(int rounds) : m_before(newRounds) { newRounds = rounds; }

FixtureRounds::~FixtureRounds() { newRounds = m_before; }
}
