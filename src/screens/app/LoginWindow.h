#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QWidget>
#include <memory>

class QLabel;
class QTimer;
class Speaker;

// What the two login screens share: a window without border or taskbar entry, in the middle of the
// screen, that stays in front, the clock labels that must show before a login is recorded, and the
// program end of their CLOSE buttons. A screen opened from a login screen is never under one: while
// it is open, a login screen keeps out of the way whenever the operator works in the main window, and
// the login that the setting asks for comes back in front when it closes.
class LoginWindow : public QWidget
{
    Q_OBJECT
public:
    // Whether the clock has shown yet; a login is recorded at the moment it shows.
    bool clockShowing() const;
    QDateTime clockMoment() const { return m_moment; }
    // Why the last unattended weighing stored nothing: shown whole under the screen's own controls,
    // and spoken when the voice is on, for whoever comes to the station next. No words, no line.
    void showUnsavedWords(const QString &words);

    ~LoginWindow() override;

protected:
    LoginWindow(const QString &name, QWidget *parent);
    // Sizes the window (twips) and places it in the middle of the screen.
    void setDesignSize(double width, double height);
    // Places the clock labels (twips, left and top).
    void placeClock(double timeLeft, double timeTop, double dateLeft, double dateTop);
    // Opens a screen by its name as a child of the main window, out of this window's way.
    void openScreen(const QString &screenName);
    // Runs when the screen is shown and when it becomes active again after the main window was.
    virtual void activated() = 0;
    // CLOSE's click. One that comes within the system's double-click interval of this window showing
    // or of a box closing may be the second click of a double click meant for what lay over CLOSE,
    // such as the logout box's OK: it does nothing.
    void closeClicked() const;

    void showEvent(QShowEvent *event) override;

    QLabel *lbltime;
    QLabel *lbldate;
    QTimer *Timer1;

private slots:
    void Timer1_Timer();

private:
    void focusWindowChanged(QWindow *window);
    void stepAside();
    static void openedScreenClosed();

    void placeInMiddle();

    QLabel *m_unsavedWords;
    QSize m_designSize;
    std::unique_ptr<Speaker> m_voice;
    QDateTime m_moment;
    QElapsedTimer m_sinceShown;
    bool m_mainWindowWasActive = false;
    bool m_active = false;
};
