#pragma once

#include "platform/Result.h"

#include <QObject>

class LiveReading;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Axle-by-axle weighing on the weighing screen: Add Axle takes the live reading, once the scale holds
// it steady, as the next axle of the slip shown; Enter in the axle grid deletes one; the grid and the
// total follow the stored axles.
class WeighingAxles : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        QPushButton *addAxle;   // Command7
        QTableWidget *grid;   // MSHFlexGrid3
        QLineEdit *total;   // Text32
        const QLineEdit *slip;   // Text1
        const QLineEdit *bridge;   // Text23
    };
    WeighingAxles(const Controls &controls, const LiveReading &liveReading, QObject *parent);

    // The axles of the slip shown into the grid and their sum into the total; a slip without axles
    // empties both. Fails when a read fails.
    Result<void> show();

private slots:
    void Command7_Click();

private:
    bool MSHFlexGrid3_KeyPress(QKeyEvent *event);
    // Shows the axles, or says why they could not be read.
    void showOrSay();

    Controls c;
    const LiveReading &liveReading;
};
