#include "platform/DesignFonts.h"
#include "platform/LockableComboBox.h"
#include "platform/ScreenLook.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// A screen's key handler that takes Enter on the watched control before the control sees it.
class TakesEnter : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return;
    }
};

// The colour a box shows a little inside its left edge, clear of any text.
QColor shownBack(QWidget *box)
{
    const QImage picture = box->grab().toImage();
    return picture.pixelColor(4, picture.height() / 2);
}

// Rows of the picture that hold dark (text) pixels right of the check mark.
int inkedRows(QWidget *w)
{
    const QImage picture = w->grab().toImage();
    int rows = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 24; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y).lightness() < 100) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}
}

class ScreenLookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ScreenLook::install(); }

    // A missing font package shows here as a fall-back family.
    void designFontsHaveTheirStandIns()
    {
        for (const auto &[design, standIn] : DesignFonts::standIns()) {
            QFont font(design);
            font.setPointSizeF(8.25);
            QCOMPARE(QFontInfo(font).family(), standIn);
        }
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QApplication::font().pointSizeF(), 8.25);
    }

    // Run at 96 dpi and again at 120 dpi without Qt's own scaling: an inch of twips is an inch of points.
    void twipsFollowTheFontsAtAnyDpi()
    {
        QWidget screen;
        QFont inch = screen.font();
        inch.setPointSizeF(72);
        QWidget control(&screen);
        Twips::place(&control, 0, 0, 1440, 1440);
        QCOMPARE(control.width(), QFontInfo(inch).pixelSize());
        QCOMPARE(control.height(), QFontInfo(inch).pixelSize());
    }

    // Edges are rounded, so controls that touch in twips never overlap on the screen.
    void neighboursInTwipsTouchInPixels()
    {
        QWidget screen;
        QWidget left(&screen), right(&screen);
        Twips::place(&left, 1510, 1510, 1510, 1510);
        Twips::place(&right, 3020, 1510, 1510, 1510);
        QCOMPARE(left.geometry().right() + 1, right.x());
        QCOMPARE(Twips::design(&right), QRectF(3020, 1510, 1510, 1510));
        QVERIFY(Twips::design(&screen).isNull());
    }

    void enterOnAFocusedButtonPressesIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("screenTakesEnter");
        QTest::addColumn<int>("presses");
        QTest::newRow("Return") << int(Qt::Key_Return) << false << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false << 1;
        QTest::newRow("the screen's own handler comes first") << int(Qt::Key_Return) << true << 0;
    }

    void enterOnAFocusedButtonPressesIt()
    {
        QFETCH(int, key);
        QFETCH(bool, screenTakesEnter);
        QFETCH(int, presses);
        QWidget screen;
        auto *box = new QLineEdit(&screen);
        auto *button = new QPushButton(QStringLiteral("Ok"), &screen);
        button->move(0, 40);
        TakesEnter handler;
        if (screenTakesEnter)
            button->installEventFilter(&handler);
        QSignalSpy clicked(button, &QPushButton::clicked);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));

        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);   // only the button that has the focus
        button->setFocus();
        QTest::keyClick(button, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(clicked.count(), presses);
    }

    void boxesThatCannotBeTypedIntoLookReadOnly()
    {
        QWidget screen;
        auto *editable = new QLineEdit(&screen);
        auto *readOnly = new QLineEdit(&screen);
        readOnly->setReadOnly(true);
        auto *coloured = new QLineEdit(&screen);   // a back colour of the screen's own wins
        coloured->setReadOnly(true);
        QPalette yellow = coloured->palette();
        yellow.setColor(QPalette::Base, Qt::yellow);
        coloured->setPalette(yellow);
        auto *open = new LockableComboBox(&screen);
        open->setEditable(true);
        auto *locked = new LockableComboBox(&screen);
        locked->setEditable(true);
        locked->setLocked(true);
        const QColor base = screen.palette().color(QPalette::Base);
        const QColor face = screen.palette().color(QPalette::Button);
        QVERIFY(base != face);

        QCOMPARE(shownBack(editable), base);
        QCOMPARE(shownBack(readOnly), face);
        QCOMPARE(shownBack(coloured), QColor(Qt::yellow));
        QCOMPARE(shownBack(open), base);
        QCOMPARE(shownBack(locked), face);
        readOnly->setReadOnly(false);
        QCOMPARE(shownBack(readOnly), base);
    }

    // A caption wider than its box goes on as many lines as the box is tall enough for.
    void longCheckBoxCaptionsWrap()
    {
        QWidget screen;
        const QString caption = QStringLiteral("USE SOFTWARE IN AXLE WEIGHING SYSTEM");
        auto *wide = new QCheckBox(caption, &screen);
        wide->setGeometry(0, 0, 400, 32);
        auto *narrow = new QCheckBox(caption, &screen);
        narrow->setGeometry(0, 40, 200, 32);
        const int line = narrow->fontMetrics().height();
        QVERIFY(inkedRows(wide) <= line);
        QVERIFY(inkedRows(narrow) > line);
    }
};

QTEST_MAIN(ScreenLookTest)
#include "tst_screenlook.moc"
