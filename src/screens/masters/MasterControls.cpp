/*
 * Builds the controls of the master screens and styles them. Each factory creates its widget with
 * the given screen as parent, so the widget is deleted with that screen, and gives it the object
 * name the caller passes. The styling helpers change a label after it exists, and detailsTitle
 * chains label creation with framing. Callers then place, order and connect what these return.
 */
#include "screens/masters/MasterControls.h"

#include "screens/masters/MasterGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace MasterControls {

QFont sansSerif(double points, bool bold)
{
    // When this family is not installed, Qt's font matching uses a substitute family; the size and
    // weight still apply.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel *label(QWidget *screen, const QString &name, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, screen);
    label->setObjectName(name);
    label->setFont(font);
    return label;
}

void frame(QLabel *label)
{
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
}

void paintRed(QLabel *label)
{
    QPalette p = label->palette();
    // WindowText is the palette role a QLabel draws its text with, so the caption turns red.
    p.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(p);
}

QLabel *detailsTitle(QWidget *screen, const QString &text)
{
    // Unlike sansSerif, the title uses its own family at a fixed 15.75 points, bold.
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    QLabel *title = label(screen, QStringLiteral("Label1"), text, font);
    frame(title);
    return title;
}

QLineEdit *box(QWidget *screen, const QString &name)
{
    auto *box = new QLineEdit(screen);
    box->setObjectName(name);
    return box;
}

QLineEdit *whiteBox(QWidget *screen, const QString &name)
{
    QLineEdit *white = box(screen, name);
    QPalette p = white->palette();
    // Base is the role a QLineEdit fills its editing area with, so the box stays white whatever
    // palette the screen gives it.
    p.setColor(QPalette::Base, Qt::white);
    white->setPalette(p);
    return white;
}

QPushButton *button(QWidget *screen, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, screen);
    button->setObjectName(name);
    return button;
}

MasterGrid *grid(QWidget *screen)
{
    auto *grid = new MasterGrid(screen);
    // Every grid made here gets the same object name, whatever screen holds it.
    grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    return grid;
}
}
