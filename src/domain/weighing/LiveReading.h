#pragma once

#include "platform/Result.h"

#include <QObject>
#include <QString>
#include <QTimer>

// The live reading of the scale and whether the scale has held it steady. It is the one judge of a
// weight from the indicator: F1, F2, Enter, the pending list's pick, Add Axle and the card take only
// what it calls steady, and a weight box the indicator wrote is stored only once it has signalled that
// the scale held that weight. Steady means unchanged for a whole steady period, whatever a screen
// shows in which colour.
class LiveReading : public QObject
{
    Q_OBJECT
public:
    static constexpr int steadyPeriodMs = 4000;

    explicit LiveReading(QObject *parent = nullptr);

    // The period's timer; each change starts the period again.
    QTimer &steadiness() { return m_steadiness; }

    // The text the indicator shows now, as it arrives: empty when it shows no weight.
    void change(const QString &text);

    // A weight a weighing may take, unchanged for a whole period.
    bool steady() const { return m_steady; }
    // The indicator shows a reading the scale has not held: moving, below zero or beyond the ceiling.
    bool showsUnheldReading() const { return !m_steady && !m_text.trimmed().isEmpty(); }
    // The weight shown now as F1, F2, Enter, the pick, Add Axle and the card take it; otherwise
    // why not, in the station's words.
    Result<double> steadyWeight() const;

signals:
    // The reading has held still for a whole period and is a weight that may be taken.
    void steadied();

private:
    void periodPassed();

    QString m_text;
    QTimer m_steadiness;
    bool m_steady = false;
};
