/*
 * Exercises the two ticket layout designers, Form6 for plain paper and Form13 for pre-printed
 * stationery, each showing one PictureBox per layout item at places read from its ticket or
 * preticket row. Helpers switch every optional item on, fill the layout row with a grid of
 * fractional twip places, open a designer in the main MDI window and drag boxes with real mouse
 * events sent through the window. The tests check where boxes stand and which are hidden, captions
 * from user field names, that a drag writes back only the dragged box's two columns, the messages
 * when the row is missing or an update fails, menu opening, and that a printed ticket uses the new
 * place. cleanup deletes every window so each test opens fresh screens.
 */
#include "TicketFixture.h"
#include "db/LayoutColumns.h"
#include "db/Sql.h"
#include "domain/ticket/PlainPaperTicket.h"
#include "domain/ticket/PreprintedTicket.h"
#include "platform/PictureBox.h"
#include "platform/Twips.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/ticket/TicketDesigner.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWindow>

namespace {
// Columns of the other table that switch optional items on or off; multiweigh lives in the multiwe
// table and is added separately.
const QStringList itemSwitches{"vehtyp",    "bags",     "usecharge",   "usetot",   "royalty",  "inout",    "challan",
                               "transport", "source",   "destination", "adfield1", "adfield2", "adfield3", "adfield4",
                               "adfield5",  "adfield6", "barcode",     "camimg",   "axle"};

// Form6 is the plain-paper designer; any other name here is treated as pre-printed.
bool isPlain(const QString &designer) { return designer == QLatin1String("Form6"); }
QString tableOf(const QString &designer)
{
    return isPlain(designer) ? QStringLiteral("ticket") : QStringLiteral("preticket");
}

void setSwitch(const QString &name, const QVariant &value)
{
    // multiweigh alone is stored in multiwe; every other switch updates the other table.
    const bool multi = name == QLatin1String("multiweigh");
    const SqlResult r = Sql::run(QStringLiteral("update %1 set %2 = ?").arg(multi ? "multiwe" : "other", name),
                                 {value});
    // rowsAffected > 0 also fails the test when the table has no row to update, not only on an SQL
    // error.
    QVERIFY2(r.ok && r.rowsAffected > 0, qPrintable(r.error));
}

void switchEverythingOn()
{
    for (const QString &s : itemSwitches + QStringList{QStringLiteral("multiweigh")})
        setSwitch(s, 1);
}

// Each box of the layout gets its own cell of a grid that fits the screen, in fractional twips:
// pair k of the column list at left 100.3 + (k % 6) * 1800, top 1200.1 + (k / 6) * 520.
void fillGrid(const QString &table)
{
    const QStringList columns = table == QLatin1String("ticket") ? LayoutColumns::plainTicket()
                                                                 : LayoutColumns::preprintedTicket();
    QStringList sets;
    QVariantList values;
    // Columns come in pairs, six pairs to a grid row; the even column of each pair gets the top
    // and the odd one the left. For k = 7: row 1, top 1200.1 + 520 = 1720.1, left 100.3 + 1800 =
    // 1900.3.
    for (qsizetype k = 0; 2 * k < columns.size(); ++k) {
        sets << columns.at(2 * k) + QStringLiteral(" = ?") << columns.at(2 * k + 1) + QStringLiteral(" = ?");
        const qsizetype row = k / 6;
        values << 1200.1 + row * 520.0 << 100.3 + (k % 6) * 1800.0;
    }
    // Exactly the row with ID 1 must change.
    const SqlResult r = Sql::run(QStringLiteral("update %1 set %2 where ID = 1").arg(table, sets.join(", ")), values);
    QVERIFY2(r.ok && r.rowsAffected == 1, qPrintable(r.error));
}

QHash<QString, QVariant> layoutRow(const QString &table)
{
    QHash<QString, QVariant> row;
    const SqlResult r = Sql::run(QStringLiteral("select * from %1 where ID = 1").arg(table));
    // Column names are lower-cased to match the names the tests look up; an empty result leaves
    // the hash empty.
    for (int c = 0; c < r.columns.size() && !r.isEmpty(); ++c)
        row.insert(r.columns.at(c).toLower(), r.value(0, c));
    return row;
}

// A missing column or a null value reads as 0.
double stored(const QString &table, const QString &column) { return layoutRow(table).value(column).toDouble(); }

TicketDesigner *open(const QString &designer)
{
    MDIForm1::instance()->resize(1100, 800);   // room for every box of the layouts below
    ScreenOpeners::open(designer);
    // Yields null when the active screen is not a TicketDesigner, which callers check.
    return qobject_cast<TicketDesigner *>(MDIForm1::instance()->activeScreen());
}

// Another child window becomes active, then the designer again.
void activateAgain(TicketDesigner *designer)
{
    // The new child takes activation away, so showing the designer again runs its activation
    // handling anew.
    MDIForm1::instance()->showChild(new QWidget);
    MDIForm1::instance()->showChild(designer);
}

void closeDesigner(TicketDesigner *designer)
{
    MDIForm1::instance()->windowOf(designer)->close();
    // Delivers pending deferred deletions, so a closed window scheduled for deletion is gone
    // before the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPointF placeOf(TicketDesigner *designer, int index)
{
    // The place held in the designer's layout model, in twips with fractions, not the widget's
    // pixel position.
    const DesignerLayout::Box &b = designer->layout().box(index);
    return {b.left, b.top};
}

// The operator grabs a box below its caption, moves the pointer by `by` pixels and lets go; the
// events go through the main window as the windowing system sends them.
void drag(TicketDesigner *designer, int index, QPoint by, Qt::MouseButton button = Qt::LeftButton)
{
    PictureBox *box = designer->box(index);
    box->raise();   // the one on top where boxes overlap
    QWidget *window = box->window();
    // Point 6,28 lies below the box's caption label, so the press lands on the box itself, as the
    // check after it confirms.
    const QPoint at = box->mapTo(window, QPoint(6, 28));
    QCOMPARE(window->childAt(at), box);
    // Sent to the window handle so the events pass through Qt's normal dispatch and reach
    // whichever child lies under the point.
    QTest::mousePress(window->windowHandle(), button, {}, at);
    QTest::mouseMove(window->windowHandle(), at + by);
    QTest::mouseRelease(window->windowHandle(), button, {}, at + by);
}
}

class TicketDesignersTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test opens windows; deleting them all keeps one test's designers from affecting the
    // next.
    void cleanup() { deleteAllWindows(); }

    void boxesStandWhereTheRowSays_data()
    {
        // Each row pairs a designer and box index with the row columns holding that box's top and
        // left.
        QTest::addColumn<QString>("designer");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::newRow("plain slip caption") << "Form6" << 0 << "sliptop" << "slipleft";
        QTest::newRow("plain slip value") << "Form6" << 1 << "slipdatatop" << "slipdataleft";
        QTest::newRow("plain bags value") << "Form6" << 13 << "bagdatatop" << "bagdataleft";
        QTest::newRow("plain destination caption") << "Form6" << 38 << "destitop" << "destileft";
        QTest::newRow("plain field 1 value") << "Form6" << 41 << "field1datatop" << "field1dataleft";
        QTest::newRow("plain operator value") << "Form6" << 61 << "opdatatop" << "opdataleft";
        QTest::newRow("plain signature") << "Form6" << 62 << "signtop" << "signleft";
        QTest::newRow("plain camera") << "Form6" << 64 << "camtop" << "camleft";
        QTest::newRow("plain weighbridge name") << "Form6" << 65 << "weightop" << "weighleft";
        QTest::newRow("plain address") << "Form6" << 66 << "addrtop" << "addrleft";
        QTest::newRow("plain weighbridge caption") << "Form6" << 67 << "wbtop" << "wbleft";
        QTest::newRow("plain weighbridge value") << "Form6" << 68 << "wbdatatop" << "wbdataleft";
        QTest::newRow("plain axle table") << "Form6" << 69 << "axledatatop" << "axledataleft";
        QTest::newRow("pre slip") << "Form13" << 1 << "slipdatatop" << "slipdataleft";
        QTest::newRow("pre destination") << "Form13" << 39 << "destidatatop" << "destidataleft";
        QTest::newRow("pre field 6") << "Form13" << 51 << "field6datatop" << "field6dataleft";
        QTest::newRow("pre operator") << "Form13" << 61 << "opdatatop" << "opdataleft";
        QTest::newRow("pre barcode") << "Form13" << 63 << "barcodetop" << "barcodeleft";
        QTest::newRow("pre camera") << "Form13" << 65 << "camtop" << "camleft";
        QTest::newRow("pre weighbridge") << "Form13" << 67 << "wbdatatop" << "wbdataleft";
        QTest::newRow("pre axle table") << "Form13" << 69 << "axledatatop" << "axledataleft";
    }

    void boxesStandWhereTheRowSays()
    {
        QFETCH(QString, designer);
        QFETCH(int, box);
        QFETCH(QString, top);
        QFETCH(QString, left);
        LoggedInStation station;
        switchEverythingOn();
        fillGrid(tableOf(designer));
        TicketDesigner *screen = open(designer);
        QVERIFY(screen);

        const double storedTop = stored(tableOf(designer), top);
        const double storedLeft = stored(tableOf(designer), left);
        QCOMPARE(placeOf(screen, box), QPointF(storedLeft, storedTop));   // as stored, fractions kept
        // The widget stands at the stored place converted to whole pixels.
        QCOMPARE(screen->box(box)->pos(), QPoint(Twips::toPixels(storedLeft), Twips::toPixels(storedTop)));
        const QList<PictureBox *> boxes = screen->findChildren<PictureBox *>();
        // With every switch on, the plain designer has 70 boxes and the pre-printed 35, none
        // hidden.
        QCOMPARE(boxes.size(), isPlain(designer) ? 70 : 35);
        for (PictureBox *b : boxes)
            QVERIFY2(!b->isHidden(), qPrintable(b->objectName()));
        // Opening with a full row shows no message.
        QVERIFY(station.dialogs.shown.isEmpty());
    }

    // The delivered layouts keep to the screen's own instruction: every box inside the red lines, the
    // weighbridge name and address above the top one.
    void theDeliveredLayoutKeepsToTheRedLines_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::newRow("plain paper") << "Form6";
        QTest::newRow("pre-printed") << "Form13";
    }

    void theDeliveredLayoutKeepsToTheRedLines()
    {
        QFETCH(QString, designer);
        LoggedInStation station;
        switchEverythingOn();
        TicketDesigner *screen = open(designer);
        QVERIFY(screen);
        // Line2 is the top red line and Line1 the right one.
        const QRect top = screen->findChild<QWidget *>(QStringLiteral("Line2"))->geometry();
        const QRect right = screen->findChild<QWidget *>(QStringLiteral("Line1"))->geometry();
        QStringList astray;
        for (const PictureBox *b : screen->findChildren<PictureBox *>()) {
            const QString name = b->objectName();
            // Only the plain designer's boxes 65 and 66, name and address, must lie wholly above
            // the top line; every other box must lie wholly below it, and all left of the right
            // line.
            const bool heading = isPlain(designer)
                && (name == QLatin1String("Picture1_65") || name == QLatin1String("Picture1_66"));
            const QRect r = b->geometry();
            if ((heading ? r.bottom() >= top.top() : r.top() <= top.bottom()) || r.right() >= right.left())
                astray << name;
        }
        QVERIFY2(astray.isEmpty(), qPrintable(astray.join(QLatin1String(", "))));
    }

    void switchedOffItemsAreHidden_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QPointF>("designPlace");   // of the first hidden box
        QTest::newRow("plain amounts off")
            << "Form6" << "usetot" << QVariant(0) << QList<int>{22, 23, 24, 25} << QPointF(1920, 8640);
        // A null switch hides its items just as 0 does, here and for field 6 below.
        QTest::newRow("plain royalty Null")
            << "Form6" << "royalty" << QVariant() << QList<int>{26, 27, 28, 29} << QPointF(5640, 1800);
        // Turning multiweigh off hides the weighbridge caption and value boxes.
        QTest::newRow("plain one weighbridge")
            << "Form6" << "multiweigh" << QVariant(0) << QList<int>{67, 68} << QPointF(9360, 6840);
        QTest::newRow("plain no axles") << "Form6" << "axle" << QVariant(0) << QList<int>{69} << QPointF(9360, 7800);
        QTest::newRow("pre amounts off") << "Form13" << "usetot" << QVariant(0) << QList<int>{23, 25}
                                         << QPointF(3720, 8640);
        QTest::newRow("pre field 6 Null")
            << "Form13" << "adfield6" << QVariant() << QList<int>{51} << QPointF(7560, 9240);
        QTest::newRow("pre one weighbridge")
            << "Form13" << "multiweigh" << QVariant(0) << QList<int>{67} << QPointF(9480, 6600);
    }

    // Each row switches one setting off after the grid fill, so the hidden boxes show whether the
    // design place or the row's place is kept.
    void switchedOffItemsAreHidden()
    {
        QFETCH(QString, designer);
        QFETCH(QString, setting);
        QFETCH(QVariant, value);
        QFETCH(QList<int>, hidden);
        QFETCH(QPointF, designPlace);
        LoggedInStation station;
        switchEverythingOn();
        fillGrid(tableOf(designer));
        setSwitch(setting, value);
        TicketDesigner *screen = open(designer);

        for (PictureBox *b : screen->findChildren<PictureBox *>()) {
            // The box index is the part of its object name after the underscore.
            const int index = b->objectName().section(QLatin1Char('_'), 1).toInt();
            QCOMPARE(b->isHidden(), hidden.contains(index));
        }
        // A hidden box keeps its design place; the supplier is no royalty item.
        QCOMPARE(placeOf(screen, hidden.first()), designPlace);
        QVERIFY(!screen->box(7)->isHidden());
    }

    // A box hidden at opening stays hidden on reactivation even after its switch is turned on, and
    // one switched off while open is hidden at the next activation; only reopening the screen
    // shows a switched-on box again.
    void aBoxHiddenOnceStaysHiddenUntilTheScreenCloses()
    {
        LoggedInStation station;
        switchEverythingOn();
        fillGrid(QStringLiteral("ticket"));
        setSwitch(QStringLiteral("bags"), 0);
        TicketDesigner *screen = open(QStringLiteral("Form6"));
        QVERIFY(screen->box(13)->isHidden());

        // Switched on while open: placed from the row at the next activation, but not shown.
        setSwitch(QStringLiteral("bags"), 1);
        setSwitch(QStringLiteral("inout"), 0);
        activateAgain(screen);
        QVERIFY(screen->box(13)->isHidden());
        // Though still hidden, box 13 moves to the place in the row.
        QCOMPARE(placeOf(screen, 13),
                 QPointF(stored("ticket", QStringLiteral("bagdataleft")),
                         stored("ticket", QStringLiteral("bagdatatop"))));
        // Switched off while open: hidden where it stood.
        QVERIFY(screen->box(31)->isHidden());
        QCOMPARE(placeOf(screen, 31),
                 QPointF(stored("ticket", QStringLiteral("inoutdataleft")),
                         stored("ticket", QStringLiteral("inoutdatatop"))));

        // Reopening reads the switches anew: bags shows again and inout stays hidden.
        closeDesigner(screen);
        screen = open(QStringLiteral("Form6"));
        QVERIFY(!screen->box(13)->isHidden());
        QVERIFY(screen->box(31)->isHidden());
    }

    // Field captions come from the fld table: boxes 40 and 41 use ID 12, 42 and 43 ID 13, 44 and
    // 45 ID 14. A null name shows "1", an empty one nothing, and each value box appends "Data".
    void userFieldBoxesTakeTheFieldNames()
    {
        LoggedInStation station;
        WB_SQL("update fld set fieldname = 'DRIVER' where ID = 12");
        WB_SQL("update fld set fieldname = NULL where ID = 13");
        WB_SQL("update fld set fieldname = '' where ID = 14");
        WB_SQL("update other set adfield1 = 0");   // captioned all the same
        TicketDesigner *plain = open(QStringLiteral("Form6"));
        const auto caption = [](TicketDesigner *d, int box) { return d->boxLabel(box)->text(); };
        QCOMPARE(caption(plain, 40), QStringLiteral("DRIVER"));
        QCOMPARE(caption(plain, 41), QStringLiteral("DRIVERData"));
        QCOMPARE(caption(plain, 42), QStringLiteral("1"));
        QCOMPARE(caption(plain, 43), QStringLiteral("1Data"));
        QCOMPARE(caption(plain, 44), QString());
        QCOMPARE(caption(plain, 45), QStringLiteral("Data"));
        // The label named Label1_52 also carries field 1's value caption.
        QCOMPARE(plain->findChild<QLabel *>(QStringLiteral("Label1_52"))->text(), QStringLiteral("DRIVERData"));
        // Fixed captions are untouched by the field names.
        QCOMPARE(caption(plain, 2), QStringLiteral("Vehicle/Truck No."));

        // In the pre-printed designer the field boxes are 41 and 43 and carry the bare name
        // without "Data"; the weighbridge box has its own fixed caption.
        TicketDesigner *pre = open(QStringLiteral("Form13"));
        QCOMPARE(caption(pre, 41), QStringLiteral("DRIVER"));
        QCOMPARE(caption(pre, 43), QStringLiteral("1"));
        QCOMPARE(caption(pre, 67), QStringLiteral("WB(Weighbridge No.)"));
    }

    void aDragStoresThatBoxAndLeavesEveryOtherPlace_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<int>("box");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::newRow("plain gross value") << "Form6" << 15 << QPoint(9, 4) << int(Qt::LeftButton) << "grossdatatop"
                                           << "grossdataleft";
        // The right button drags as well as the left.
        QTest::newRow("plain name, right button")
            << "Form6" << 65 << QPoint(-3, 7) << int(Qt::RightButton) << "weightop" << "weighleft";
        // A press and release without movement must leave every column as it was.
        QTest::newRow("plain click") << "Form6" << 15 << QPoint(0, 0) << int(Qt::LeftButton) << "grossdatatop"
                                     << "grossdataleft";
        // The place is not held at the edge: the stored value follows the pointer, as the exact
        // expectation below requires.
        QTest::newRow("plain past the top-left edge")
            << "Form6" << 1 << QPoint(-150, -100) << int(Qt::LeftButton) << "slipdatatop" << "slipdataleft";
        QTest::newRow("pre field 1") << "Form13" << 41 << QPoint(12, -5) << int(Qt::LeftButton) << "field1datatop"
                                     << "field1dataleft";
        QTest::newRow("pre axle table, right button")
            << "Form13" << 69 << QPoint(2, 2) << int(Qt::RightButton) << "axledatatop" << "axledataleft";
        QTest::newRow("pre click") << "Form13" << 61 << QPoint(0, 0) << int(Qt::LeftButton) << "opdatatop"
                                   << "opdataleft";
    }

    void aDragStoresThatBoxAndLeavesEveryOtherPlace()
    {
        QFETCH(QString, designer);
        QFETCH(int, box);
        QFETCH(QPoint, by);
        QFETCH(int, button);
        QFETCH(QString, top);
        QFETCH(QString, left);
        LoggedInStation station;
        const QString table = tableOf(designer);
        switchEverythingOn();
        fillGrid(table);
        setSwitch(QStringLiteral("bags"), 0);   // box 13 hidden
        WB_SQL(QStringLiteral("update %1 set vehnodatatop = NULL").arg(table));   // box 3 unreadable
        const QHash<QString, QVariant> before = layoutRow(table);
        TicketDesigner *screen = open(designer);
        QCOMPARE(placeOf(screen, 3), QPointF(3720, 2520));   // left at its design place

        drag(screen, box, by, Qt::MouseButton(button));

        // Only the dragged box's two columns should change, by the pixel move times
        // Twips::perPixel(); with 15 twips per pixel, as a 10 pixel move giving 150 in
        // aFailingSecondUpdateUndoesTheFirst shows, 9 pixels right add 135 to the left.
        QHash<QString, QVariant> expected = before;
        expected[top] = before.value(top).toDouble() + by.y() * Twips::perPixel();
        expected[left] = before.value(left).toDouble() + by.x() * Twips::perPixel();
        const QHash<QString, QVariant> after = layoutRow(table);
        // Every column, the hidden box 13's included, is compared, so a drag that writes any other
        // column fails with its name and old and new values.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(),
                     qPrintable(
                         QStringLiteral("%1: %2, was %3")
                             .arg(it.key(), after.value(it.key()).toString(), before.value(it.key()).toString())));
        // Box 3's null top stays null; its design place is not written back.
        QVERIFY(after.value(QStringLiteral("vehnodatatop")).isNull());
        QVERIFY(station.dialogs.shown.isEmpty());
        // The release ends the drag.
        QVERIFY(!screen->layout().dragging());

        // The next activation shows the box where it was dropped, a negative place too.
        activateAgain(screen);
        QCOMPARE(placeOf(screen, box), QPointF(expected.value(left).toDouble(), expected.value(top).toDouble()));
    }

    // A press on a box's caption label starts no drag, so the box keeps its place.
    void aPressOnACaptionDragsNothing()
    {
        LoggedInStation station;
        fillGrid(QStringLiteral("ticket"));
        TicketDesigner *screen = open(QStringLiteral("Form6"));
        const QPointF place = placeOf(screen, 15);
        QLabel *caption = screen->boxLabel(15);
        QWidget *window = screen->window();
        // Raised so the caption is the topmost widget at the press point, as the check below makes
        // sure.
        screen->box(15)->raise();
        const QPoint at = caption->mapTo(window, QPoint(5, 5));
        QCOMPARE(window->childAt(at), caption);
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseMove(window->windowHandle(), at + QPoint(20, 20));
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at + QPoint(20, 20));
        QCOMPARE(placeOf(screen, 15), place);
        QVERIFY(!screen->layout().dragging());
    }

    void aMissingLayoutRowIsReportedAndNotMade_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::newRow("plain") << "Form6";
        QTest::newRow("pre-printed") << "Form13";
    }

    // With no layout row, boxes stand at their design places, and a drag shows one critical
    // message instead of making a row.
    void aMissingLayoutRowIsReportedAndNotMade()
    {
        QFETCH(QString, designer);
        LoggedInStation station;
        WB_SQL(QStringLiteral("delete from %1").arg(tableOf(designer)));
        TicketDesigner *screen = open(designer);
        QCOMPARE(placeOf(screen, 15), QPointF(3720, 6240));   // the design place
        drag(screen, 15, QPoint(5, 5));
        QCOMPARE(station.dialogs.texts(),
                 QStringList{
                     QStringLiteral("The ticket layout could not be stored: The ticket layout row is missing.")});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        // The table stays empty: storing a place never inserts a row.
        QCOMPARE(Sql::run(QStringLiteral("select count(*) from %1").arg(tableOf(designer))).scalar().toInt(), 0);
    }

    // The trigger refuses any update touching gdatetop, so storing box 15 fails part way; the test
    // expects the message with the database error and the gross left column back at its old value.
    void aFailingSecondUpdateUndoesTheFirst()
    {
        LoggedInStation station;
        fillGrid(QStringLiteral("ticket"));
        WB_SQL("create trigger refuse before update of gdatetop on ticket begin select raise(abort, 'refused'); end");
        const double grossLeft = stored(QStringLiteral("ticket"), QStringLiteral("grossdataleft"));
        TicketDesigner *screen = open(QStringLiteral("Form6"));
        drag(screen, 15, QPoint(10, 0));
        QCOMPARE(station.dialogs.shown.size(), 1);
        QVERIFY(station.dialogs.lastText().contains(QLatin1String("refused")));
        QCOMPARE(stored(QStringLiteral("ticket"), QStringLiteral("grossdataleft")), grossLeft);

        // The box stays where it was dropped; the next release stores it.
        WB_SQL("drop trigger refuse");
        // A release with no move stores the place the box kept from the failed drag, 10 pixels or
        // 150 twips right of the original.
        drag(screen, 15, QPoint(0, 0));
        QCOMPARE(stored(QStringLiteral("ticket"), QStringLiteral("grossdataleft")), grossLeft + 150);
    }

    // Each menu action opens its designer once; triggering pts again activates the Form6 window
    // already open, so only two subwindows exist, and that one is maximized.
    void theMenuItemsOpenEachDesignerOnce()
    {
        LoggedInStation station;
        MDIForm1 *main = MDIForm1::instance();
        main->pts->trigger();
        QWidget *plain = main->activeScreen();
        QCOMPARE(plain->objectName(), QStringLiteral("Form6"));
        main->preticket->trigger();
        QCOMPARE(main->activeScreen()->objectName(), QStringLiteral("Form13"));
        main->pts->trigger();
        QCOMPARE(main->activeScreen(), plain);
        QCOMPARE(main->area()->subWindowList().size(), 2);
        QVERIFY(main->windowOf(plain)->isMaximized());
    }

    void aTicketPrintedAfterADragPrintsTheItemAtItsNewPlace_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::newRow("plain paper") << "Form6";
        QTest::newRow("pre-printed") << "Form13";
    }

    void aTicketPrintedAfterADragPrintsTheItemAtItsNewPlace()
    {
        QFETCH(QString, designer);
        LoggedInStation station;
        TicketFixture::setStation();
        switchEverythingOn();
        TicketDesigner *screen = open(designer);
        drag(screen, 15, QPoint(10, 4));   // the gross weight, at 2800, 3280

        // Printed with the designer still open, right after the drag, so the stored row is what
        // the ticket reads.
        RecordingPrinter printer;
        station.dialogs.inputs << QStringLiteral("1");
        const TicketOutcome printed = isPlain(designer)
            ? PlainPaperTicket().print([] { return TicketFixture::completeView(); })
            : PreprintedTicket().print([] { return TicketFixture::completeView(); });
        QCOMPARE(printed.printed, 1);
        const QStringList lines = TicketFixture::placed(printer.jobs.first());
        // A 10 by 4 pixel move puts the value 150 twips right and 60 down: 2800 + 150 = 2950, 3280
        // + 60 = 3340.
        QVERIFY(lines.contains(QStringLiteral("2950,3340 24560")));
        QVERIFY(!lines.contains(QStringLiteral("2800,3280 24560")));
        QVERIFY(lines.contains(QStringLiteral("2800,3560 8320")));   // the tare where it was
    }
};

QTEST_MAIN(TicketDesignersTest)
#include "tst_ticketdesigners.moc"
