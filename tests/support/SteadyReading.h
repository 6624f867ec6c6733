#pragma once

#include <QColor>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

// The weighing screen's live display showing a reading that has held still for a whole steady
// period (green), as F1, F2 and Enter need it; the period is made short for the test.
inline void showSteady(QLineEdit *live, QTimer *steadiness, const QString &reading)
{
    steadiness->setInterval(50);
    live->setText(reading);
    QTRY_COMPARE(live->palette().color(QPalette::Text), QColor(0, 128, 0));
}
