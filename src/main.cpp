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
    return QApplication::exec();
}
