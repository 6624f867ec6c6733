#pragma once

#include <QObject>
#include <functional>

// Hands the events of a screen's controls to the screen's handlers. A hook made before the screen
// installs its key preview runs after it, so the preview still sees every key first.
class EventHook : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool(QObject *control, QEvent *event)>;   // true: the event is used up

    EventHook(QObject *owner, Handler handler) : QObject(owner), m_handler(std::move(handler)) {}
    void watch(QObject *control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return m_handler(watched, event); }

private:
    Handler m_handler;
};
