#include "db/Database.h"
#include "platform/ScreenLook.h"
#include "screens/app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Weighbridge"));
    QApplication::setQuitOnLastWindowClosed(true);
    ScreenLook::install();
    if (Startup::Main() == Startup::Outcome::Ended)
        return 1;
    const int code = QApplication::exec();
    // The last connection on the file: closing it folds the write-ahead log into the file.
    Database::close();
    return code;
}
