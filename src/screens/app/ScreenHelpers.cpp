/*
 * Applies the stored display settings to a screen's widgets and gives text and combo boxes a
 * yellow highlight. Colours arrive as doubles, are rounded half to even and turned into QColors by
 * ColorCode, and are set on palettes. Labels, picture boxes, check boxes and option buttons take
 * the colours, while group boxes first fix their own back colour. The widget properties
 * wbKeepsBack and wbKeepsFore mark widgets the colour passes leave alone. ApplyDisplaySettings
 * reads colour row 1 and runs the colour, then the font steps.
 */
#include "screens/app/ScreenHelpers.h"

#include "db/Settings.h"
#include "domain/devices/ComPort.h"
#include "platform/ColorCode.h"
#include "platform/Numbers.h"
#include "platform/PictureBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {

bool takesBackColor(QWidget *w)
{
    return qobject_cast<QLabel *>(w) || qobject_cast<PictureBox *>(w) || qobject_cast<QCheckBox *>(w)
        || qobject_cast<QRadioButton *>(w);
}

bool takesForeColor(QWidget *w)
{
    // Group boxes take the text colour though not the back colour; a widget marked by
    // KeepWarningColour is skipped.
    return (takesBackColor(w) || qobject_cast<QGroupBox *>(w)) && !w->property("wbKeepsFore").toBool();
}

void setRole(QWidget *w, QPalette::ColorRole role, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(role, color);
    w->setPalette(p);
}

// Palettes pass down to children in Qt; a frame fixes its own back colour first so that the screen's
// does not reach it.
void keepDesignBackColor(QWidget *w)
{
    // The mark makes later calls keep the colour captured on the first one.
    if (w->property("wbKeepsBack").toBool())
        return;
    w->setProperty("wbKeepsBack", true);
    // Setting Window to its current value makes it explicit in the frame's palette, so the
    // screen's Window colour no longer passes down to it.
    setRole(w, QPalette::Window, w->palette().color(QPalette::Window));
    w->setAutoFillBackground(true);
}

// Half to even before the integer colour code: 2.5 gives 2, 3.5 gives 4.
QColor colourOf(double colour) { return ColorCode::toColor(qint64(Numbers::roundHalfEven(colour))); }

QFont inputFont(const QFont &base, const QString &name, double size, bool bold, bool italic)
{
    QFont f = base;
    f.setFamily(name);
    // A size of zero or less keeps the widget's own size; family, bold and italic are always set.
    if (size > 0)
        f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void setBack(QWidget *w, const QColor &color) { setRole(w, QPalette::Base, color); }

// The box gives up a back colour of its own and shows the window colour again, or the read-only look
// while it cannot be typed into.
void clearBack(QWidget *w)
{
    // A palette with only Base set is used to get the Base bit of a resolve mask.
    QPalette baseOnly;
    baseOnly.setBrush(QPalette::Base, Qt::black);
    QPalette p = w->palette();
    // Clearing only that bit makes Base inherit again from parent and style, while the box keeps
    // any other roles it set.
    p.setResolveMask(p.resolveMask() & ~baseOnly.resolveMask());
    w->setPalette(p);
}
}

void ApplyBackColor(QWidget *screen, double colour)
{
    const QColor c = colourOf(colour);
    // Frames are fixed before the screen's colour changes; done after, they would capture the new
    // colour instead of the design one.
    for (QGroupBox *frame : screen->findChildren<QGroupBox *>())
        keepDesignBackColor(frame);
    setRole(screen, QPalette::Window, c);
    screen->setAutoFillBackground(true);
    // findChildren is recursive, so labels inside frames take the colour too, though the frame
    // itself does not.
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (takesBackColor(w)) {
            setRole(w, QPalette::Window, c);
            w->setAutoFillBackground(true);
        }
    }
}

void ApplyForeColor(QWidget *screen, double colour)
{
    const QColor c = colourOf(colour);
    // The screen's WindowText passes down to children that do not set their own, such as the
    // frames.
    setRole(screen, QPalette::WindowText, c);
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (takesForeColor(w))
            setRole(w, QPalette::WindowText, c);
    }
}

void KeepWarningColour(QWidget *warning) { warning->setProperty("wbKeepsFore", true); }

void ApplyInputFont(QWidget *screen, const QString &name, double size, bool bold, bool italic)
{
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        // The line edit inside a combo box is skipped here; combo boxes get the font from
        // ApplyComboFont.
        if (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()))
            w->setFont(inputFont(w->font(), name, size, bold, italic));
    }
    ApplyComboFont(screen, name, size, bold, italic);
}

void ApplyComboFont(QWidget *screen, const QString &name, double size, bool bold, bool italic)
{
    for (QComboBox *box : screen->findChildren<QComboBox *>())
        box->setFont(inputFont(box->font(), name, size, bold, italic));
}

void HighlightTextBox(QLineEdit *box) { setBack(box, ColorCode::toColor(ColorCode::yellow)); }

void UnhighlightTextBox(QLineEdit *box) { clearBack(box); }

void HighlightComboBox(QComboBox *box) { setBack(box, ColorCode::toColor(ColorCode::yellow)); }

void UnhighlightComboBox(QComboBox *box) { clearBack(box); }

void SelectAllText(QLineEdit *box)
{
    // The whole text is selected, with the cursor at its end.
    box->setSelection(0, int(box->text().size()));
    // Clicking into a box places the cursor after focus-in; select again once the click is done.
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus())
            box->selectAll();
    });
}

bool ComPortExists(int port) { return ComPort::exists(port); }

void ApplyDisplaySettings(QWidget *screen, InputFontScope scope)
{
    // A missing row or a Null column leaves that part of the look as designed.
    using Settings::Colour;
    // Only row 1 of the colour settings is read.
    const Settings::Values colour = Settings::row<Colour>(1);
    if (!colour.ok())
        return;
    if (!colour.isNull(Colour::color))
        ApplyBackColor(screen, colour.number(Colour::color));
    if (!colour.isNull(Colour::txtcol))
        ApplyForeColor(screen, colour.number(Colour::txtcol));
    const QString name = colour.text(Colour::foname);
    // With no font name the colours apply but the fonts stay as designed.
    if (name.isEmpty())
        return;
    const double size = colour.number(Colour::fosize);
    const bool bold = colour.on(Colour::fobold);
    const bool italic = colour.on(Colour::foitalic);
    // ComboBoxesOnly leaves the line edits' fonts as they are.
    if (scope == InputFontScope::ComboBoxesOnly)
        ApplyComboFont(screen, name, size, bold, italic);
    else
        ApplyInputFont(screen, name, size, bold, italic);
}
