#include "screens/app/Startup.h"

#include "db/Database.h"
#include "db/Settings.h"
#include "db/StationFiles.h"
#include "platform/AppPaths.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"
#include "screens/app/LeftoverFiles.h"
#include "screens/app/LoginScreens.h"

#include <QDir>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace {
std::unique_ptr<SingleInstance> instanceGuard;
QPointer<QWidget> loginScreen;

Startup::Outcome ended(const QString &text)
{
    instanceGuard.reset();
    // Nothing of a refused start is written into the file: not even the log it found beside it.
    if (Database::isOpen())
        Database::closeLeavingFile();
    boxes().message(text, Dialogs::Icon::Critical);
    return Startup::Outcome::Ended;
}

}

namespace Startup {

Outcome Main()
{
    const QString lockFile = StationFiles::lockFile();
    const QString shownLock = QDir::toNativeSeparators(lockFile);
    instanceGuard = std::make_unique<SingleInstance>(lockFile);
    // Before the database is opened: a second station leaves the files of the running one as they are.
    if (instanceGuard->state() == SingleInstance::State::OtherRunning)
        return ended(QStringLiteral("Application is already running"));
    if (!instanceGuard->isFirst()) {
        const QString disk =
            Database::diskProblem(AppPaths::databaseFile(), instanceGuard->systemCode(),
                                  QStringLiteral("the station could not make its lock file '%1' there").arg(shownLock));
        if (!disk.isEmpty())
            return ended(disk);
    }
    if (const Result<void> opened = Database::open(AppPaths::databaseFile()); !opened.ok())
        return ended(opened.error());
    if (!instanceGuard->isFirst())
        return ended(QStringLiteral("The station could not make its lock file '%1': %2. It needs that file to make "
                                    "sure that it runs only once on its folder.")
                         .arg(shownLock, instanceGuard->problem()));
    // Only now: the check reads the whole file, which would hold up the saves of a station that
    // already runs on it.
    // The check of the whole file takes a second on a large database, with no window to show for it yet.
    if (const Result<void> checked = BusyCursor::during([] { return Database::checkWhole(); }); !checked.ok())
        return ended(checked.error());
    LeftoverFiles::remove();
    loginScreen = LoginScreens::show();
    return Outcome::Running;
}

QWidget *shownLogin() { return loginScreen; }

bool rfidLoginWanted()
{
    // No row, a Null or a failing read: the password login.
    return Settings::first<Settings::Other>().on(Settings::Other::rfid);
}
}
