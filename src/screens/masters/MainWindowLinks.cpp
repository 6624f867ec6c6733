#include "screens/masters/MainWindowLinks.h"

#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"

#include <QAction>
#include <QMdiSubWindow>

namespace MainWindowLinks {

void closeWeighingScreen()
{
    if (QWidget *weighing = Screens::existing("weightment"))
        MDIForm1::closeScreen(weighing);
}

void bringBackWeighingScreen()
{
    // Closed with all the others (a logout, the main window's close): nothing comes back.
    if (MDIForm1 *main = MDIForm1::existing(); main && main->closingScreens())
        return;
    if (QWidget *weighing = Screens::existing("weightment")) {
        weighing->update();
        return;
    }
    ScreenOpeners::open(QStringLiteral("weightment"));
}

std::optional<QString> menuCaption(const QString &menuItem)
{
    MDIForm1 *main = MDIForm1::existing();
    const QAction *item = main ? main->findChild<QAction *>(menuItem) : nullptr;
    if (!item)
        return std::nullopt;
    // The "&" of a menu caption marks its access key; a title shows the caption without it.
    QString caption = item->text();
    caption.replace(QLatin1String("&&"), QString(QChar(1)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(1), QLatin1Char('&'));
    return caption;
}

void showMaximised(QWidget *screen)
{
    QMdiSubWindow *window = MDIForm1::instance()->showChild(screen);
    window->showMaximized();
}

void unload(QWidget *screen) { MDIForm1::closeScreen(screen); }
}
