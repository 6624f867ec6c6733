/*
 * Each new text clears steadiness and restarts the timer. When a full period passes, the reading
 * is marked steady and `steadied` is emitted, but only if WeightCapture would take it.
 * `steadyWeight` reports why a reading can't be taken before reporting that it is not steady.
 */
#include "domain/weighing/LiveReading.h"

#include "domain/weighing/WeightCapture.h"

LiveReading::LiveReading(QObject *parent) : QObject(parent)
{
    m_steadiness.setParent(this);
    m_steadiness.setInterval(steadyPeriodMs);
    connect(&m_steadiness, &QTimer::timeout, this, &LiveReading::periodPassed);
}

void LiveReading::change(const QString &text)
{
    m_text = text;
    m_steady = false;
    m_steadiness.start();
}

void LiveReading::periodPassed()
{
    if (!WeightCapture::takeable(m_text).ok())
        return;
    m_steady = true;
    emit steadied();
}

Result<double> LiveReading::steadyWeight() const
{
    Result<double> weight = WeightCapture::takeable(m_text);
    if (!weight.ok())
        return weight;
    if (!m_steady)
        return Failure{WeightCapture::notSteady};
    return weight;
}
