#pragma once

#include <QDateTime>

// The station's time of day, local time. Tests install a clock they move by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    QDate today() const { return now().date(); }

    static Clock &instance();
    static void install(Clock *clock);   // nullptr restores the system clock
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
