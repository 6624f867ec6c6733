/*
 * Swaps a slip's gross and tare when the tare is heavier. `apply` wraps the texts in `TextBoxes`,
 * which maps each capture box to one WeighingTexts field, so that WeightCapture's own rule does
 * the move. After a swap, the dates and times are written again in the station's formats.
 */
#include "domain/weighing/HeavierIsGross.h"

#include "domain/weighing/WeightCapture.h"
#include "platform/DateFormat.h"

namespace {
QString dateAgain(const QString &text)
{
    const QDate d = DateText::fromShown(text);
    // A text that does not parse as a date is kept as it was rather than blanked.
    return d.isValid() ? DateText::shown(d) : text;
}

QString timeAgain(const QString &text)
{
    const QTime t = DateText::fromTime(text);
    return t.isValid() ? DateText::time(t) : text;
}

// Each of the eight boxes maps to one field; the final return only satisfies the compiler.
QString &field(WeighingTexts &w, WeightCapture::Box box)
{
    switch (box) {
    case WeightCapture::Box::Gross: return w.gross;
    case WeightCapture::Box::GrossDate: return w.grossDate;
    case WeightCapture::Box::GrossTime: return w.grossTime;
    case WeightCapture::Box::GrossMode: return w.grossMode;
    case WeightCapture::Box::Tare: return w.tare;
    case WeightCapture::Box::TareDate: return w.tareDate;
    case WeightCapture::Box::TareTime: return w.tareTime;
    case WeightCapture::Box::TareMode: return w.tareMode;
    }
    return w.gross;
}

// The pending pick's weighings as the capture's boxes, so that one rule moves them.
class TextBoxes : public WeightCapture::Boxes
{
public:
    explicit TextBoxes(WeighingTexts &w) : m_w(w) {}
    QString text(WeightCapture::Box box) const override { return field(m_w, box); }
    void setText(WeightCapture::Box box, const QString &text) override { field(m_w, box) = text; }

private:
    // Holds a reference, so it lives only as long as the texts it wraps, here within apply.
    WeighingTexts &m_w;
};
}

namespace HeavierIsGross {
bool apply(WeighingTexts &w)
{
    TextBoxes boxes(w);
    // When no swap happens, the texts are left exactly as they came in.
    if (!WeightCapture::moveHeavierToGross(boxes))
        return false;
    w.grossDate = dateAgain(w.grossDate);
    w.tareDate = dateAgain(w.tareDate);
    w.grossTime = timeAgain(w.grossTime);
    w.tareTime = timeAgain(w.tareTime);
    return true;
}
}
