#include "screens/app/LoginWindow.h"

#include "db/Settings.h"
#include "domain/app/UserLogin.h"
#include "platform/Clock.h"
#include "platform/ColorCode.h"
#include "platform/DateFormat.h"
#include "platform/Dialogs.h"
#include "platform/Speaker.h"
#include "platform/Twips.h"
#include "screens/app/LoginScreens.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/ScreenOpeners.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>

namespace {
QLabel *clockLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ColorCode::toColor(0x00404040));
    label->setPalette(p);
    return label;
}

// The main window's child that was opened from a login screen, while it is open.
QPointer<QMdiSubWindow> openedFromLogin;

bool openedScreenUp() { return openedFromLogin && openedFromLogin->isVisible(); }

// Runs its action when the window it watches is closed; a minimize is no closing.
class CloseWatch : public QObject
{
public:
    CloseWatch(QWidget *window, std::function<void()> action) : QObject(window), m_action(std::move(action))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && m_action)
            std::exchange(m_action, {})();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};
}

LoginWindow::LoginWindow(const QString &name, QWidget *parent)
    // In front of the main window, whose menus do nothing while nobody is logged in.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lbltime(clockLabel(this, "lbltime")), lbldate(clockLabel(this, "lbldate")), Timer1(new QTimer(this)),
      m_unsavedWords(new QLabel(this))
{
    m_unsavedWords->setObjectName(QStringLiteral("UnsavedWords"));
    m_unsavedWords->setWordWrap(true);
    QFont wordsFont(QStringLiteral("MS Sans Serif"));
    wordsFont.setPointSizeF(12);
    wordsFont.setBold(true);
    m_unsavedWords->setFont(wordsFont);
    QPalette red = m_unsavedWords->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_unsavedWords->setPalette(red);
    // The password login's activation gives its labels the display settings' text colour.
    KeepWarningColour(m_unsavedWords);
    m_unsavedWords->hide();
    setObjectName(name);
    setWindowTitle(QStringLiteral("LOGIN"));
    // A tool window does not count as a window of the program by default; this one keeps it running.
    setAttribute(Qt::WA_QuitOnClose, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &LoginWindow::Timer1_Timer);
    Timer1->start();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &LoginWindow::focusWindowChanged);
}

LoginWindow::~LoginWindow() = default;

bool LoginWindow::clockShowing() const { return !lbltime->text().isEmpty() || !lbldate->text().isEmpty(); }

void LoginWindow::setDesignSize(double width, double height)
{
    m_designSize = Twips::rect(0, 0, width, height).size();
    resize(m_designSize);
    placeInMiddle();
}

void LoginWindow::placeInMiddle()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void LoginWindow::showUnsavedWords(const QString &words)
{
    m_unsavedWords->setText(words);
    m_unsavedWords->setVisible(!words.isEmpty());
    QSize size = m_designSize;
    if (!words.isEmpty()) {
        const int margin = Twips::toPixels(120);
        const int width = m_designSize.width() - 2 * margin;
        const int height = m_unsavedWords->heightForWidth(width);
        m_unsavedWords->setGeometry(margin, m_designSize.height(), width, height);
        size.rheight() += height + margin;
    }
    resize(size);
    placeInMiddle();
    // A switch that cannot be read, or a station without a voice, shows the words silently.
    if (!words.isEmpty() && Settings::first<Settings::Other>().on(Settings::Other::useaudio)) {
        m_voice = Speaker::make();
        if (m_voice)
            m_voice->speak(words);
    }
}

void LoginWindow::placeClock(double timeLeft, double timeTop, double dateLeft, double dateTop)
{
    lbltime->move(Twips::toPixels(timeLeft), Twips::toPixels(timeTop));
    lbldate->move(Twips::toPixels(dateLeft), Twips::toPixels(dateTop));
}

void LoginWindow::openScreen(const QString &screenName)
{
    // Out of the way first: a box that the opening shows must not come up under this window.
    hide();
    ScreenOpeners::open(screenName);
    const MDIForm1 *main = MDIForm1::existing();
    QMdiSubWindow *opened = main ? main->area()->currentSubWindow() : nullptr;
    if (!opened || !opened->isVisible()) {
        show();
        return;
    }
    if (opened != openedFromLogin) {
        openedFromLogin = opened;
        new CloseWatch(opened, &LoginWindow::openedScreenClosed);
    }
    stepAside();
}

void LoginWindow::stepAside()
{
    // Hidden rather than lowered: a tool window is transient for the whole program, and window managers
    // keep such a window above the program's others.
    hide();
    if (MDIForm1 *main = MDIForm1::existing()) {
        main->raise();
        main->activateWindow();
    }
}

void LoginWindow::openedScreenClosed()
{
    openedFromLogin = nullptr;
    // A login meanwhile has closed the login screens already.
    if (UserLogin::loggedInUser())
        return;
    // That screen may have switched the card login on or off: the one the setting asks for, alone.
    QWidget *front = LoginScreens::show();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != front && qobject_cast<LoginWindow *>(window))
            window->close();
    }
}

void LoginWindow::closeClicked() const
{
    const bool justShown = m_sinceShown.isValid()
        && m_sinceShown.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (justShown || Dialogs::boxClosedWithinDoubleClick())
        return;
    QCoreApplication::exit(0);
}

void LoginWindow::showEvent(QShowEvent *event)
{
    m_sinceShown.start();
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_mainWindowWasActive = false;
    activated();
}

void LoginWindow::focusWindowChanged(QWindow *window)
{
    // Closing a box that this screen showed is no activation; coming back from the main window is.
    if (!window)
        return;
    const bool wasActive = std::exchange(m_active, window == windowHandle());
    const MDIForm1 *main = MDIForm1::existing();
    if (main && window == main->windowHandle()) {
        m_mainWindowWasActive = true;
        // Brought forward meanwhile, it goes again when the operator turns from it to the main window.
        if (wasActive && isVisible() && openedScreenUp())
            stepAside();
    } else if (window == windowHandle() && m_mainWindowWasActive) {
        m_mainWindowWasActive = false;
        activated();
    }
}

void LoginWindow::Timer1_Timer()
{
    m_moment = Clock::instance().now();
    lbltime->setText(DateText::time(m_moment.time()));
    lbltime->adjustSize();
    lbldate->setText(DateText::shown(m_moment.date()));
    lbldate->adjustSize();
}
