#pragma once

#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

// The main window: every screen opened after login is one of its child windows.
// A child whose screen has a Form_Activate slot gets it called each time it becomes the active child
// coming from another one; closing a box or dialog it showed is no activation.
class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    static MDIForm1 *instance();   // made on first use
    static MDIForm1 *existing();   // nullptr when not made

    QMdiArea *area() const { return m_area; }
    // Shows the screen as a child window, or brings its window to the front if it is one already.
    QMdiSubWindow *showChild(QWidget *screen);
    QMdiSubWindow *windowOf(const QWidget *screen) const;
    QWidget *activeScreen() const;

signals:
    void screenActivated(QWidget *screen);

private:
    explicit MDIForm1(QWidget *parent = nullptr);
    void subWindowActivated(QMdiSubWindow *window);

    QMdiArea *m_area;
    QPointer<QMdiSubWindow> m_lastActive;
};
