#pragma once

#include <QString>

class SqlResult;

// Texts that every master shows alike, and how a master reports a statement that failed.
namespace MasterMessages {
inline const QString alreadyExists = QStringLiteral("Record Already Exists Cannot add Again");
inline const QString saved = QStringLiteral("Saved successfully");
inline const QString updated = QStringLiteral("Record Updated");
inline const QString deleted = QStringLiteral("Record Deleted");
// An update or delete that found no row to change is no success.
inline const QString notFound = QStringLiteral("Record Not Found");
inline const QString notNumeric = QStringLiteral("Enter Numeric Values");

inline const QString notSaved = QStringLiteral("Record Not Saved");
inline const QString notUpdated = QStringLiteral("Record Not Updated");
inline const QString notDeleted = QStringLiteral("Record Not Deleted");
inline const QString notRead = QStringLiteral("Records Could Not Be Read");

// A plain box with the program's title.
void say(const QString &text);
// "<what>" and the reason the database gave; a duplicate key reads as such.
void reportFailure(const QString &what, const QString &error);
void reportFailure(const QString &what, const SqlResult &result);
// False, after saying so, when the rows could not be read.
bool wasRead(const SqlResult &result);
// Says whether an insert stored its row.
bool reportSaved(const SqlResult &inserted);
// Says whether an update or delete changed a row: its failure, no row found, or the success text.
bool reportChange(const SqlResult &changed, const QString &failure, const QString &success);
}
