/*
 * Replaces each control character and each line or paragraph separator with a space, one for one,
 * so the length stays the same.
 */
#include "platform/PlainText.h"

namespace {
bool breaksTheLine(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph;
}
}

namespace PlainText {
QString oneLine(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (breaksTheLine(c))
            c = QLatin1Char(' ');
    return out;
}
}
