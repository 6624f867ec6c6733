/*
 * Sets up the look every screen shares, once a widget application exists. install adds the design
 * fonts, an application-wide event filter that makes each push button auto-default, and a proxy
 * style over the current one. That style asks looksReadOnly whether to paint a line edit or a
 * LockableComboBox with the button colour as its base. It asks fitsOnOneLine whether a check box
 * or option button caption must be drawn wrapped. install can run again safely: the static pointer
 * and the dynamic_cast check keep to one filter and one DesignStyle.
 */
#include "platform/ScreenLook.h"

#include "platform/DesignFonts.h"
#include "platform/LockableComboBox.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>

namespace {

// A push button presses on Enter while it has the focus once it is auto-default. The screens' own key
// handlers still see the key first and may take it, as the design's key preview does.
class EnterPressesButton : public QObject
{
public:
    using QObject::QObject;

protected:
    // Sees the events of every object in the application, but touches only push buttons, on their
    // polish or on a key press, so buttons made after install are caught too. It always returns
    // false, so each event still reaches its target.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::KeyPress) {
            if (auto *button = qobject_cast<QPushButton *>(watched); button && !button->autoDefault())
                button->setAutoDefault(true);
        }
        return false;
    }
};

// Two habits of the design's desktop: a box that cannot be typed into takes the button face as its back
// colour, and a check box or option button whose caption is wider than the box wraps it at blanks.
class DesignStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // Only a caption without an icon that is too wide is drawn here, left-aligned and wrapped
        // over the whole option rect. Everything else is drawn by the base style.
        if (element == CE_CheckBoxLabel || element == CE_RadioButtonLabel) {
            const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
            if (button && button->icon.isNull()
                && !ScreenLook::fitsOnOneLine(button->fontMetrics, button->text, button->rect.width())) {
                int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
                // When the style does not underline shortcuts, the marker is hidden rather than
                // drawn as an underline.
                if (!proxy()->styleHint(SH_UnderlineShortcut, button, widget))
                    flags |= Qt::TextHideMnemonic;
                proxy()->drawItemText(painter, button->rect, flags, button->palette, button->state & State_Enabled,
                                      button->text, QPalette::WindowText);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        // A copy of the option is drawn with Base swapped for Button, so the widget's own palette
        // is never changed.
        if (element == PE_PanelLineEdit && ScreenLook::looksReadOnly(widget)) {
            if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
                QStyleOptionFrame shown(*frame);
                greyed(shown.palette);
                QProxyStyle::drawPrimitive(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        // The same swap as for line edits, made on a copy of the combo box option.
        if (control == CC_ComboBox && ScreenLook::looksReadOnly(widget)) {
            if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
                QStyleOptionComboBox shown(*combo);
                greyed(shown.palette);
                QProxyStyle::drawComplexControl(control, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    static void greyed(QPalette &palette) { palette.setBrush(QPalette::Base, palette.brush(QPalette::Button)); }
};

// A Base brush a screen set explicitly for the Active group. looksReadOnly leaves such boxes
// looking as the screen chose.
bool ownBackColour(const QWidget *w) { return w->palette().isBrushSet(QPalette::Active, QPalette::Base); }
}

namespace ScreenLook {

bool fitsOnOneLine(const QFontMetrics &metrics, const QString &caption, int width)
{
    // Measured with the shortcut marker handled as it is when drawn. A caption exactly as wide as
    // the box still counts as fitting.
    return metrics.size(Qt::TextShowMnemonic, caption).width() <= width;
}

bool looksReadOnly(const QWidget *box)
{
    // Disabled boxes keep the disabled look, and boxes with their own back colour keep it. Of the
    // rest, only read-only line edits and locked LockableComboBoxes are greyed.
    if (!box || !box->isEnabled() || ownBackColour(box))
        return false;
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->isReadOnly();
    if (const auto *combo = qobject_cast<const LockableComboBox *>(box))
        return combo->isLocked();
    return false;
}

void install()
{
    // Without a QApplication there is no qApp to filter and no style to set, so nothing is
    // installed, fonts included.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;   // no screens without a widget application
    DesignFonts::install();
    // The QPointer turns null if the filter is deleted along with qApp, so an install in a later
    // application makes a fresh one.
    static QPointer<EnterPressesButton> enter;
    if (!enter) {
        enter = new EnterPressesButton(qApp);
        qApp->installEventFilter(enter);
    }
    // Wraps the current style by its name only once. QProxyStyle owns the base style it creates
    // from the name, and setStyle takes the proxy.
    if (!dynamic_cast<DesignStyle *>(QApplication::style()))
        QApplication::setStyle(new DesignStyle(QApplication::style()->name()));
}
}
