#include "screens/app/LoginWindow.h"

#include "platform/Clock.h"
#include "platform/ColorCode.h"
#include "platform/DateFormat.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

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
}

LoginWindow::LoginWindow(const QString &name, QWidget *parent)
    // In front of the main window, whose menus do nothing while nobody is logged in.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lbltime(clockLabel(this, "lbltime")), lbldate(clockLabel(this, "lbldate")), Timer1(new QTimer(this))
{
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

bool LoginWindow::clockShowing() const { return !lbltime->text().isEmpty() || !lbldate->text().isEmpty(); }

void LoginWindow::placeClock(double timeLeft, double timeTop, double dateLeft, double dateTop)
{
    lbltime->move(Twips::toPixels(timeLeft), Twips::toPixels(timeTop));
    lbldate->move(Twips::toPixels(dateLeft), Twips::toPixels(dateTop));
}

void LoginWindow::endProgram() { QCoreApplication::exit(0); }

void LoginWindow::showEvent(QShowEvent *event)
{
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
    const MDIForm1 *main = MDIForm1::existing();
    if (main && window == main->windowHandle()) {
        m_mainWindowWasActive = true;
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
