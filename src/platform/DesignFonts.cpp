#include "platform/DesignFonts.h"

#include <QApplication>

namespace DesignFonts {

const QList<QPair<QString, QString>> &standIns()
{
    // Arial, Times New Roman and Calibri have metric-compatible stand-ins; MS Sans Serif has none, and
    // Arial's widths are the nearest to it. Lucida Console is monospaced at 0.6 em, as DejaVu Sans Mono is.
    static const QList<QPair<QString, QString>> fonts{
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Calibri"), QStringLiteral("Carlito")},
        {QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono")},
    };
    return fonts;
}

QFont standard()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

void install()
{
    for (const auto &[design, standIn] : standIns()) {
        if (!QFont::substitutes(design).contains(standIn))
            QFont::insertSubstitution(design, standIn);
    }
    QApplication::setFont(standard());
}
}
