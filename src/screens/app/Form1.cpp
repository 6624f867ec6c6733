/*
 * Builds the fixed Usage Instruction screen: six labels, all bold 12-point MS Sans Serif and
 * placed in twips, list the weighing screen's function keys and three working rules. Activation
 * only applies the display settings.
 */
#include "screens/app/Form1.h"

#include "platform/Twips.h"
#include "screens/app/ScreenHelpers.h"

#include <QLabel>

namespace {
QLabel *label(QWidget *screen, const char *name, const QString &text, double left, double top, double width,
              double height)
{
    auto *l = new QLabel(text, screen);
    l->setObjectName(QString::fromLatin1(name));
    // Every label gets the same font; only the name, text, position and size differ.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(12);
    font.setBold(true);
    l->setFont(font);
    Twips::place(l, left, top, width, height);
    return l;
}
}

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Usage Instruction"));
    Label1 = label(this, "Label1", QStringLiteral("Key board Shortcuts:"), 240, 240, 2655, 375);
    Label2 = label(this, "Label2",
                   QStringLiteral("New Slip: F3       Cancel: F4      Find: F5       Pending List:F6      Exit:F7"),
                   1440, 720, 12015, 375);
    Label4 = label(this, "Label4", QStringLiteral("Features:"), 240, 1200, 2655, 375);
    Label3 = label(this, "Label3",
                   QStringLiteral("1) For NEW or PASSING Vehicle type NEW-TRUCK in Vehcile no. so it will not "
                                  "displays in pending list."),
                   240, 1560, 12375, 375);
    Label5 = label(this, "Label5",
                   QStringLiteral("2) For pending vehicles which are 3 days older in pending list system will "
                                  "display message @ 12:00PM to remove press ok to remove from pending list."),
                   240, 2040, 12015, 615);
    // Label5 alone wraps, and its 615-twip height, against 375 for the others, leaves room for a
    // second line.
    Label5->setWordWrap(true);
    Label6 = label(this, "Label6", QStringLiteral("3) In party master keep GENERAL as default"), 240, 2760, 12015, 375);
}

// Uses ApplyDisplaySettings with its default scope.
void Form1::Form_Activate() { ApplyDisplaySettings(this); }
