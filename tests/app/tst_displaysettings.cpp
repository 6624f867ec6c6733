/*
 * Tests the display settings actions of the main window: the back colour (bkco), the text colour
 * (fcol) and the font (ftsycol). Each test logs in a station and queues the colour or font that
 * the scripted dialog will hand back. It then triggers the action and checks two things: the
 * colour table row read by colourRow, and the palette or font of widgets on the weighing screen.
 * cleanup deletes every window, so Screens::existing finds no screen left over from an earlier
 * test.
 */
#include "db/Sql.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/weighing/weightment.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Reads the six display fields of row ID 1 in a fixed order: color, txtcol, foname, fosize,
// fobold, foitalic. If the row is missing, value(0) yields an empty list, and every later value()
// on that list gives an invalid QVariant.
QVariantList colourRow()
{
    const SqlResult r = Sql::run(
        QStringLiteral("select color, txtcol, foname, fosize, fobold, foitalic from colour where ID = 1"));
    return r.rows.value(0);
}
}

class DisplaySettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    void coloursApplyAtOnceAndAreStored()
    {
        LoggedInStation station;
        // Checks first that no weighing screen exists, so the test proves that the back-colour
        // action itself creates it.
        QVERIFY(!Screens::existing<weightment>());
        station.dialogs.colors.enqueue(QColor(Qt::white));
        MDIForm1::instance()->bkco->trigger();   // opens the weighing screen first
        weightment *screen = Screens::existing<weightment>();
        QVERIFY(screen);
        // Colours are stored as red + 256*green + 65536*blue, so white is 255 + 256*255 +
        // 65536*255 = 16777215.
        QCOMPARE(colourRow().value(0).toLongLong(), 16777215);
        QCOMPARE(screen->palette().color(QPalette::Window), QColor(Qt::white));

        // This label exists before fcol fires, so the new text colour has to reach the screen's
        // current child widgets.
        auto *label = new QLabel(screen);
        station.dialogs.colors.enqueue(QColor(0x12, 0x34, 0x56));
        MDIForm1::instance()->fcol->trigger();
        // 18 + 256*52 + 65536*86 = 5649426.
        QCOMPARE(colourRow().value(1).toLongLong(), 0x12 + 256 * 0x34 + 65536 * 0x56);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x12, 0x34, 0x56));
        QCOMPARE(colourRow().value(0).toLongLong(), 16777215);   // the back colour stays
    }

    void aSettingThatIsNotStoredIsReported()
    {
        LoggedInStation station;
        // With the table empty there is no row to update, so the action reports a message instead
        // of storing anything.
        WB_SQL(QStringLiteral("delete from colour"));
        station.dialogs.colors.enqueue(QColor(Qt::white));
        MDIForm1::instance()->bkco->trigger();
        QCOMPARE(station.dialogs.texts(),
                 QStringList{
                     QStringLiteral("The display setting could not be stored: there is no display settings row.")});
        // Cleared so that the font action's report is counted on its own: exactly one box, with
        // the critical icon.
        station.dialogs.clear();
        station.dialogs.fonts.enqueue(QFont(QStringLiteral("Courier"), 12));
        MDIForm1::instance()->ftsycol->trigger();
        QCOMPARE(station.dialogs.shown.size(), 1);
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
    }

    void fontKeepsNameSizeBoldItalicOnly()
    {
        LoggedInStation station;
        weightment *screen = weightment::showInMainWindow();
        auto *box = new QLineEdit(screen);
        QFont picked(QStringLiteral("DejaVu Serif"));
        // A fractional size, so any rounding to whole points on the way to storage or to the
        // widget would fail the comparison.
        picked.setPointSizeF(9.75);
        picked.setBold(true);
        picked.setItalic(true);
        // Underline is set so the checks below can show that only name, size, bold and italic
        // carry over.
        picked.setUnderline(true);
        station.dialogs.fonts.enqueue(picked);
        MDIForm1::instance()->ftsycol->trigger();

        QCOMPARE(box->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(box->font().pointSizeF(), 9.75);
        QVERIFY(box->font().bold() && box->font().italic());
        QVERIFY(!box->font().underline());
        // mid(2) skips color and txtcol; bold and italic are stored as the integer 1.
        QCOMPARE(colourRow().mid(2), (QVariantList{QStringLiteral("DejaVu Serif"), 9.75, qint64(1), qint64(1)}));
    }

    // The finding: the station's own line under the live display, meant red, was painted with every
    // label in the text colour, black. The designed red labels take it as the display settings say.
    void theStationsWarningKeepsItsRed_data()
    {
        QTest::addColumn<bool>("fromTheMenu");
        QTest::newRow("stored, at the activation") << false;
        QTest::newRow("picked from the menu") << true;
    }

    void theStationsWarningKeepsItsRed()
    {
        QFETCH(bool, fromTheMenu);
        LoggedInStation station;
        // Creates ports/COM1 as a link so that the screen fails to open COM1, as the warning text
        // checked below confirms.
        QVERIFY(QDir(station.folder()).mkpath(QStringLiteral("ports")));
        QVERIFY(QFile::link(station.path(QStringLiteral("nothing")), station.path(QStringLiteral("ports/COM1"))));
        // The text colour reaches black by two routes: stored before the screen opens, or picked
        // while it is open. The warning must stay red either way.
        if (!fromTheMenu)
            WB_SQL("update colour set txtcol = 0 where ID = 1");
        weightment *screen = weightment::showInMainWindow();
        if (fromTheMenu) {
            station.dialogs.colors.enqueue(QColor(Qt::black));
            MDIForm1::instance()->fcol->trigger();
        }
        auto *warning = screen->findChild<QLabel *>(QStringLiteral("IndicatorProblem"));
        QVERIFY(warning->text().startsWith(QLatin1String("COM1 could not be opened: ")));
        QVERIFY(warning->isVisibleTo(screen));
        QCOMPARE(warning->palette().color(QPalette::WindowText), QColor(Qt::red));
        // The three designed labels must follow the text colour, black, while the warning keeps
        // its red.
        for (const char *designed : {"Label31", "Label44", "Label57"})
            QCOMPARE(screen->findChild<QLabel *>(QString::fromLatin1(designed))->palette().color(QPalette::WindowText),
                     QColor(Qt::black));
    }

    void cancelChangesNothing()
    {
        // Nothing is queued for any of the three dialogs. The stored row, the widget font and the
        // back colour must all stay as they were.
        LoggedInStation station;
        weightment *screen = weightment::showInMainWindow();
        auto *box = new QLineEdit(screen);
        const QFont before = box->font();
        const QColor back = screen->palette().color(QPalette::Window);
        const QVariantList stored = colourRow();
        MDIForm1::instance()->bkco->trigger();
        MDIForm1::instance()->fcol->trigger();
        MDIForm1::instance()->ftsycol->trigger();
        QCOMPARE(colourRow(), stored);
        QCOMPARE(box->font(), before);
        QCOMPARE(screen->palette().color(QPalette::Window), back);
    }
};

QTEST_MAIN(DisplaySettingsTest)
#include "tst_displaysettings.moc"
