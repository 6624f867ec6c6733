#pragma once

#include "domain/weighing/WeightCapture.h"

class QLineEdit;

// The weighing screen's two weighings: weight, mode, date and time of the gross and of the tare.
struct WeightBoxControls
{
    QLineEdit *gross;   // Text3
    QLineEdit *grossMode;   // Text6
    QLineEdit *grossDate;   // Text9
    QLineEdit *grossTime;   // Text12
    QLineEdit *tare;   // Text4
    QLineEdit *tareMode;   // Text7
    QLineEdit *tareDate;   // Text10
    QLineEdit *tareTime;   // Text13
};

// Those boxes as the capture rules see them; writing one runs its change handling at once.
class ScreenWeightBoxes : public WeightCapture::Boxes
{
public:
    explicit ScreenWeightBoxes(const WeightBoxControls &c) : c(c) {}
    QString text(WeightCapture::Box box) const override;
    void setText(WeightCapture::Box box, const QString &text) override;

private:
    QLineEdit *boxOf(WeightCapture::Box box) const;

    const WeightBoxControls &c;
};
