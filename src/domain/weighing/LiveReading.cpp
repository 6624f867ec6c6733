#include "domain/weighing/LiveReading.h"

#include "domain/weighing/WeightCapture.h"
#include "platform/Numbers.h"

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
    if (const Result<double> weight = WeightCapture::takeable(text); weight.ok()) {
        m_latestWeight = weight.value();
        m_latestHeld = false;
    }
    // A reading lost or out of bounds leaves the newest weight as it was: a capture keeps it.
    m_steadiness.start();
}

void LiveReading::periodPassed()
{
    if (!WeightCapture::takeable(m_text).ok())
        return;
    m_steady = true;
    m_latestHeld = true;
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

QString LiveReading::whyCaptureUnheld(const WeightCapture::Capture &capture) const
{
    if (!capture.running())
        return {};
    const QString saveLater = QStringLiteral("Save again once the display shows a steady weight.");
    // Begun on a moving scale (a pending slip picked), the capture still waits for a weight.
    if (!capture.hasTakenReading())
        return WeightCapture::takeable(m_text).ok() && !m_steady
            ? QStringLiteral("The scale has not held the weight steady yet: nothing was stored. ") + saveLater
            : QString();
    if (m_latestHeld || !m_latestWeight)
        return {};
    return QStringLiteral("The weight %1 has not been held steady by the scale: nothing was stored. ")
               .arg(Numbers::format(*m_latestWeight))
        + saveLater;
}
