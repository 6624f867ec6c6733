/*
 * Handles the three Display Setting choices. Each one opens a colour or font dialog that starts
 * from the last pick, which is kept as a property of the weighing screen. Only after a pick and a
 * passing rights check does it apply the choice to that screen and write it through a Settings
 * change on the Colour columns. weighingScreen opens the weighing screen when none exists.
 * reportIfNotStored turns a failed write, or one that changed no row, into an error box.
 */
#include "screens/app/DisplaySettingsMenu.h"

#include "db/Settings.h"
#include "domain/app/UserLogin.h"
#include "platform/ColorCode.h"
#include "platform/Dialogs.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"

#include <QColor>
#include <QFont>

namespace {
// The dialogs belong to the weighing screen: they remember the last pick while it stays open.
const char *const lastColour = "wbDialogColour";
// These are Qt dynamic properties on the weighing screen widget, so a newly opened weighing screen
// starts again from black or from its own font.
const char *const lastFont = "wbDialogFont";

// The new look is on the screen already; a store that did not take effect must not pass for kept.
void reportIfNotStored(const SqlResult &stored)
{
    // A query that succeeded but touched no rows still counts as not stored and is reported as a
    // missing settings row.
    if (stored.ok && stored.rowsAffected > 0)
        return;
    boxes().message(QStringLiteral("The display setting could not be stored: %1")
                        .arg(stored.ok ? QStringLiteral("there is no display settings row.") : stored.error),
                    Dialogs::Icon::Critical);
}

QWidget *weighingScreen()
{
    if (QWidget *screen = Screens::existing("weightment"))
        return screen;
    ScreenOpeners::open(QStringLiteral("weightment"));
    // When no weighing screen exists, it is opened by name and then looked up again.
    return Screens::existing("weightment");
}

void chooseColour(void (*apply)(QWidget *, double), Settings::Colour column)
{
    QWidget *screen = weighingScreen();
    const QVariant last = screen->property(lastColour);
    // Without an earlier pick the dialog starts from black.
    const std::optional<QColor> picked = boxes().chooseColor(last.isValid() ? last.value<QColor>() : QColor(Qt::black));
    // The right is checked after the dialog. A user without it can pick, but nothing is applied,
    // remembered or stored.
    if (!picked || !UserLogin::allowedNow(&UserRights::allowdisplaysett))
        return;
    screen->setProperty(lastColour, *picked);
    // The colour becomes its integer code. The same code is applied to the screen, passed as a
    // double, and written to the column.
    const qint64 code = ColorCode::fromColor(*picked);
    apply(screen, double(code));
    Settings::Change change = Settings::Change::of<Settings::Colour>();
    change.set(column, code);
    reportIfNotStored(change.run(1));
}
}

namespace DisplaySettingsMenu {

// The back colour goes to the color column and, below, the text colour goes to txtcol.
void chooseBackColor() { chooseColour(&ApplyBackColor, Settings::Colour::color); }

void chooseTextColor() { chooseColour(&ApplyForeColor, Settings::Colour::txtcol); }

void chooseInputFont()
{
    QWidget *screen = weighingScreen();
    const QVariant last = screen->property(lastFont);
    const std::optional<QFont> picked = boxes().chooseFont(last.isValid() ? last.value<QFont>() : screen->font());
    if (!picked || !UserLogin::allowedNow(&UserRights::allowdisplaysett))
        return;
    screen->setProperty(lastFont, *picked);
    const QString name = picked->family();
    const double size = picked->pointSizeF();
    const bool bold = picked->bold();
    const bool italic = picked->italic();
    // Family, size, bold and italic are applied together, then each goes to its own column in one
    // change.
    ApplyInputFont(screen, name, size, bold, italic);
    using Settings::Colour;
    Settings::Change change = Settings::Change::of<Colour>();
    change.set(Colour::foname, name);
    change.set(Colour::fosize, size);
    change.set(Colour::fobold, bold);
    change.set(Colour::foitalic, italic);
    reportIfNotStored(change.run(1));
}
}
