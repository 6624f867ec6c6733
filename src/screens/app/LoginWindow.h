#pragma once

#include <QDateTime>
#include <QWidget>

class QLabel;
class QTimer;

// What the two login screens share: a window without border or taskbar entry that stays in front,
// the clock labels that must show before a login is recorded, and the program end of their CLOSE
// buttons.
class LoginWindow : public QWidget
{
    Q_OBJECT
public:
    // Whether the clock has shown yet; a login is recorded at the moment it shows.
    bool clockShowing() const;
    QDateTime clockMoment() const { return m_moment; }

protected:
    LoginWindow(const QString &name, QWidget *parent);
    // Places the clock labels (twips, left and top).
    void placeClock(double timeLeft, double timeTop, double dateLeft, double dateTop);
    // Runs when the screen is shown and when it becomes active again after the main window was.
    virtual void activated() = 0;
    static void endProgram();

    void showEvent(QShowEvent *event) override;

    QLabel *lbltime;
    QLabel *lbldate;
    QTimer *Timer1;

private slots:
    void Timer1_Timer();

private:
    void focusWindowChanged(QWindow *window);

    QDateTime m_moment;
    bool m_mainWindowWasActive = false;
};
