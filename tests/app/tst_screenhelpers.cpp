/*
 * Tests the screen helpers that colour a form's widgets, set their fonts, highlight text boxes and
 * combo boxes, and select a box's text. Each test builds a fresh Screen: a form with one widget of
 * each kind, and one label nested inside a group box. The tests then check which kinds of widget a
 * helper reaches and which keep their design values. The display-settings tests change the colour
 * table through a TestStation, then check both a stored row and rows, columns or a table that are
 * missing.
 */
#include "db/Sql.h"
#include "platform/ColorCode.h"
#include "platform/PictureBox.h"
#include "screens/app/ScreenHelpers.h"
#include "support/TestStation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Members are made in declaration order, so the form exists before the children given it as
// parent, and it deletes them when the Screen goes.
struct Screen
{
    QWidget form;
    QGroupBox *frame = new QGroupBox(&form);
    QLabel *labelInFrame = new QLabel(QStringLiteral("in frame"), frame);
    QLabel *label = new QLabel(QStringLiteral("label"), &form);
    PictureBox *picture = new PictureBox(&form);
    QCheckBox *check = new QCheckBox(&form);
    QPushButton *button = new QPushButton(&form);
    QLineEdit *text = new QLineEdit(&form);
    QComboBox *combo = new QComboBox(&form);
};

// The tests read a widget's background and text colour through these two palette roles.
QColor back(QWidget *w) { return w->palette().color(QPalette::Window); }
QColor fore(QWidget *w) { return w->palette().color(QPalette::WindowText); }
}

class ScreenHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void colourReachesLabelsButNotButtonsOrBoxes()
    {
        Screen s;
        // Taken before the change, so the comparisons after it show that these widgets' colours
        // were left alone.
        const QColor frameBack = back(s.frame);
        const QColor buttonFace = s.button->palette().color(QPalette::Button);
        const QColor textBase = s.text->palette().color(QPalette::Base);
        const QColor red(255, 0, 0);
        // The helper takes the colour code as a double.
        ApplyBackColor(&s.form, double(ColorCode::fromColor(red)));
        for (QWidget *w :
             {static_cast<QWidget *>(&s.form), static_cast<QWidget *>(s.labelInFrame), static_cast<QWidget *>(s.label),
              static_cast<QWidget *>(s.picture), static_cast<QWidget *>(s.check)})
            QCOMPARE(back(w), red);
        QCOMPARE(back(s.frame), frameBack);
        QCOMPARE(s.button->palette().color(QPalette::Button), buttonFace);
        QCOMPARE(s.text->palette().color(QPalette::Base), textBase);

        const QColor blue(0, 0, 255);
        ApplyForeColor(&s.form, double(ColorCode::fromColor(blue)));
        QCOMPARE(fore(s.frame), blue);
        QCOMPARE(fore(s.labelInFrame), blue);
        QCOMPARE(fore(s.check), blue);
        QCOMPARE(back(s.frame), frameBack);   // the frame takes the text colour only
    }

    void comboFontLeavesTextBoxes()
    {
        Screen s;
        const QFont design = s.text->font();
        ApplyComboFont(&s.form, QStringLiteral("Courier"), 14, true, false);
        // The text box keeps its design font, so the combo font reached only the combo box.
        QCOMPARE(s.text->font(), design);
        QCOMPARE(s.combo->font().pointSizeF(), 14.0);
        QVERIFY(s.combo->font().bold());
        ApplyInputFont(&s.form, QStringLiteral("Courier"), 12, false, true);
        QCOMPARE(s.text->font().pointSizeF(), 12.0);
        QVERIFY(s.text->font().italic());
        // A fresh widget's font stands for the default: neither font call touched the button.
        QCOMPARE(s.button->font(), QWidget().font());
    }

    void highlightFollowsFocus()
    {
        QLineEdit box;
        QPalette p = box.palette();
        p.setColor(QPalette::Base, Qt::green);
        box.setPalette(p);
        HighlightTextBox(&box);
        QCOMPARE(box.palette().color(QPalette::Base), QColor(Qt::yellow));
        UnhighlightTextBox(&box);
        // Unhighlighting does not bring back the green set before the highlight but sets the
        // window-background colour code.
        QCOMPARE(box.palette().color(QPalette::Base), ColorCode::toColor(ColorCode::windowBackground));
        QComboBox combo;
        HighlightComboBox(&combo);
        QCOMPARE(combo.palette().color(QPalette::Base), QColor(Qt::yellow));
        UnhighlightComboBox(&combo);
        QCOMPARE(combo.palette().color(QPalette::Base), ColorCode::toColor(ColorCode::windowBackground));
    }

    void selectAll()
    {
        QLineEdit box;
        SelectAllText(&box);
        // With no text there is nothing to select, and the call still returns normally.
        QCOMPARE(box.selectedText(), QString());
        box.setText(QStringLiteral("MH12AB1234"));
        SelectAllText(&box);
        QCOMPARE(box.selectionStart(), 0);
        QCOMPARE(box.selectedText(), QStringLiteral("MH12AB1234"));
    }

    void displaySettingsApplyStoredRow()
    {
        TestStation station;
        WB_SQL(QStringLiteral(
                   "update colour set color = ?, txtcol = ?, foname = 'Courier', fosize = 13, fobold = 1 where ID = 1"),
               ColorCode::fromColor(QColor(0, 128, 0)), ColorCode::fromColor(QColor(255, 255, 255)));
        Screen s;
        // With ComboBoxesOnly, the stored font size 13 reaches the combo box but not the text box.
        ApplyDisplaySettings(&s.form, InputFontScope::ComboBoxesOnly);
        QCOMPARE(back(s.label), QColor(0, 128, 0));
        QCOMPARE(fore(s.label), QColor(255, 255, 255));
        QCOMPARE(s.combo->font().pointSizeF(), 13.0);
        QVERIFY(s.text->font().pointSizeF() != 13.0);
    }

    void displaySettingsSurviveMissingValues_data()
    {
        QTest::addColumn<QString>("change");
        // Each row takes the stored settings away in a different way: the row, its values, or the
        // whole table.
        QTest::newRow("no row") << "delete from colour";
        QTest::newRow("Null columns") << "update colour set color = NULL, txtcol = NULL, foname = NULL, fosize = NULL";
        QTest::newRow("no table") << "drop table colour";
    }

    void displaySettingsSurviveMissingValues()
    {
        QFETCH(QString, change);
        TestStation station;
        WB_SQL(change);
        Screen s;
        const QColor before = back(s.label);
        ApplyDisplaySettings(&s.form);
        // A label's background stands for the whole form: with nothing usable stored, it keeps its
        // design colour.
        QCOMPARE(back(s.label), before);
    }
};

QTEST_MAIN(ScreenHelpersTest)
#include "tst_screenhelpers.moc"
