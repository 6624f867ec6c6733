/*
 * Maps each WeightCapture box to its line edit so the capture rules can read and write the screen.
 * It holds a reference to the controls struct, which must outlive it.
 */
#include "screens/weighing/ScreenWeightBoxes.h"

#include <QLineEdit>

QString ScreenWeightBoxes::text(WeightCapture::Box box) const { return boxOf(box)->text(); }

void ScreenWeightBoxes::setText(WeightCapture::Box box, const QString &text) { boxOf(box)->setText(text); }

QLineEdit *ScreenWeightBoxes::boxOf(WeightCapture::Box box) const
{
    switch (box) {
    case WeightCapture::Box::Gross: return c.gross;
    case WeightCapture::Box::GrossMode: return c.grossMode;
    case WeightCapture::Box::GrossDate: return c.grossDate;
    case WeightCapture::Box::GrossTime: return c.grossTime;
    case WeightCapture::Box::Tare: return c.tare;
    case WeightCapture::Box::TareMode: return c.tareMode;
    case WeightCapture::Box::TareDate: return c.tareDate;
    case WeightCapture::Box::TareTime: return c.tareTime;
    }
    // Reached only for a value outside the eight cases, and falls back to the gross box.
    return c.gross;
}
