#include "screens/app/Screens.h"

#include "platform/Dialogs.h"
#include "screens/app/MDIForm1.h"

#include <QApplication>
#include <QCloseEvent>

namespace {
QHash<QByteArray, QPointer<QWidget>> &registry()
{
    static QHash<QByteArray, QPointer<QWidget>> screens;
    return screens;
}

// Whatever closes a window (its window's close box, Ctrl+W, closing every screen, the logout, the main
// window's close, the window itself) reaches it as a close event: one that comes while a box is up
// is put off, and asked again, as its window, once nothing waits.
class CloseAfterWaits : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !Dialogs::waiting())
            return false;
        event->ignore();
        auto *window = static_cast<QWidget *>(watched);
        m_putOff.removeAll(nullptr);
        if (!m_putOff.contains(window)) {
            m_putOff << window;
            Dialogs::afterWaiting(window, [this, window] {
                m_putOff.removeAll(window);
                MDIForm1::closeScreen(window);
            });
        }
        return true;
    }

private:
    QList<QPointer<QWidget>> m_putOff;
};
}

namespace Screens {
QWidget *find(const char *className) { return registry().value(QByteArray(className)); }

QWidget *existing(const char *className)
{
    QWidget *screen = find(className);
    return screen && screen->inherits(className) ? screen : nullptr;
}

void remember(const char *className, QWidget *screen)
{
    registry().insert(QByteArray(className), screen);
    closeAfterWaits(screen);
}

void closeAfterWaits(QWidget *window)
{
    static auto *guard = new CloseAfterWaits(qApp);
    window->installEventFilter(guard);
}
}
